#pragma once

#include "GeometryPrinting.h"
#include "Color.h"
#include "Geometry.h"
#include "Value.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <ostream>

// Readable failure messages for the values these tests compare.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QVariant &v, std::ostream *out)
{
    const char *type = v.metaType().name();
    *out << (type ? type : "none") << ' ' << value::describe(v).toStdString();
}

inline void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

inline void PrintTo(const Color &c, std::ostream *out)
{
    *out << "rgba(" << c.redComponent() << ", " << c.greenComponent() << ", " << c.blueComponent() << ", "
         << c.alphaComponent() << ")";
}

namespace skintest {

// Creates empty files of these names in the folder.
void touch(const QString &folder, const QStringList &names);

// Points the process-wide skin path helper at a folder for the life of the object.
class SkinFolder
{
public:
    explicit SkinFolder(const QStringList &files = {});
    ~SkinFolder();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace skintest

namespace skintest {

// The key paths at which two property-list values differ ("SkinInfo.PageUpInfo.Level",
// "Component[2]"); empty when they are equal.
QStringList plistDifferences(const QVariant &a, const QVariant &b, const QString &path = {});

// The property paths at which two model trees differ, comparing every declared property of
// every node and of the nodes in their lists ("candViewNode.charNodesArr[1].level").
QStringList modelDifferences(const QObject *a, const QObject *b, const QString &path = {});

} // namespace skintest
