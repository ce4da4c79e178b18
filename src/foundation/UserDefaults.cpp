/*
 * Keeps settings in one ini-format QSettings object owned by the process-wide instance. The
 * constructor opens the user's file, so the accessors find a store in place; a later open() swaps
 * it for another file.
 */
#include "UserDefaults.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

QString defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Zorvi/SkinEditor.conf");
}

} // namespace

UserDefaults::UserDefaults()
{
    open(QString());
}

UserDefaults::~UserDefaults() = default;

UserDefaults &UserDefaults::standard()
{
    static UserDefaults defaults;
    return defaults;
}

void UserDefaults::open(const QString &iniPath)
{
    // Pending changes go to the old file before its QSettings object is replaced; on the first
    // call, from the constructor, there is none yet.
    if (m_settings)
        m_settings->sync();
    m_settings = std::make_unique<QSettings>(iniPath.isEmpty() ? defaultFile() : iniPath,
                                             QSettings::IniFormat);
}

QVariant UserDefaults::value(const QString &key) const
{
    return m_settings->value(key);
}

void UserDefaults::setValue(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value);
}

void UserDefaults::remove(const QString &key)
{
    m_settings->remove(key);
}

bool UserDefaults::contains(const QString &key) const
{
    return m_settings->contains(key);
}

void UserDefaults::synchronize()
{
    m_settings->sync();
}

void UserDefaults::useFileForTesting(const QString &iniPath)
{
    standard().open(iniPath);
}
