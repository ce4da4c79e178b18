#pragma once

#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

// The user's defaults, kept in an ini file (QSettings): "Zorvi/SkinEditor.conf" in the user's
// configuration folder, or in the test folder that QStandardPaths' test mode gives. The ini file
// keeps texts as texts; numbers and flags come back as texts too, so read them with the number
// helpers. For the main thread.
class UserDefaults
{
public:
    ~UserDefaults();
    UserDefaults(const UserDefaults &) = delete;
    UserDefaults &operator=(const UserDefaults &) = delete;

    static UserDefaults &standard();

    // None when absent.
    QVariant value(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    bool contains(const QString &key) const;
    // Writes pending changes to the file now (they are written later by themselves otherwise).
    void synchronize();

    // From now on the standard defaults live in `iniPath`; an empty path goes back to the
    // user's file.
    static void useFileForTesting(const QString &iniPath);

private:
    UserDefaults();
    void open(const QString &iniPath);

    std::unique_ptr<QSettings> m_settings;
};
