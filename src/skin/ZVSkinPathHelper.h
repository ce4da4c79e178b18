#pragma once

#include <QSet>
#include <QString>

// Names the folder of the skin now loaded, so that picture nodes can tell which of their file
// names exist there. One per process.
class ZVSkinPathHelper
{
public:
    static ZVSkinPathHelper &defaultHelper();

    // The folder, or empty when none is set.
    QString pathToSkin() const { return m_pathToSkin; }
    void setPathToSkin(const QString &path) { m_pathToSkin = path; }

    // True when the folder holds an entry of that name. Only a plain file name (no path
    // separator, not "." or "..", not absolute) is looked up: a name from a skin file never
    // reaches outside the skin's folder.
    bool fileExistInSkin(const QString &name) const;

    // Points the helper at another folder while it lives, then back at the folder it named
    // before: a skin folder read beside the open one (a copy being rendered) has its picture
    // names resolved against its own folder, and the open skin keeps its own.
    class Scope
    {
    public:
        explicit Scope(const QString &path);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        QString m_previous;
    };

    // While a Listing lives, fileExistInSkin() answers from one reading of the folder made
    // when the first Listing began, instead of asking the file system for every name: a
    // skin's model asks for two names per picture. Nested listings share the reading.
    class Listing
    {
    public:
        Listing();
        ~Listing();
        Listing(const Listing &) = delete;
        Listing &operator=(const Listing &) = delete;
    };

private:
    ZVSkinPathHelper() = default;
    QString m_pathToSkin;
    int m_listingDepth = 0;
    QString m_listedPath;
    QSet<QString> m_listedNames;
};
