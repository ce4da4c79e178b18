/*
 * Builds throwaway skin folders and compares property lists or model trees, giving back the paths
 * at which they differ instead of a plain yes or no. modelDifferences walks the properties of two
 * nodes and hands each pair to valueDifferences, which sorts it into dictionary, node, list or
 * plain value. Dictionaries go on to plistDifferences and nodes back to modelDifferences, each
 * time with a longer path, so an empty result means no difference was found.
 */
#include "SkinTestSupport.h"

#include "KVDictionary.h"
#include "KeyValueCoding.h"
#include "ZVModelObject.h"
#include "ZVSkinPathHelper.h"

#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QSequentialIterable>

namespace skintest {

void touch(const QString &folder, const QStringList &names)
{
    for (const QString &name : names) {
        QFile file(QDir(folder).filePath(name));
        // Opening for writing creates the file, or cuts an existing one to zero length; the QFile
        // destructor closes it.
        file.open(QIODevice::WriteOnly);
    }
}

SkinFolder::SkinFolder(const QStringList &files)
{
    touch(m_dir.path(), files);
    ZVSkinPathHelper::defaultHelper().setPathToSkin(m_dir.path());
}

SkinFolder::~SkinFolder()
{
    // Runs before m_dir deletes the folder. The path becomes empty, not what it was earlier, so
    // nested SkinFolder objects do not restore each other.
    ZVSkinPathHelper::defaultHelper().setPathToSkin(QString());
}


namespace {

QString join(const QString &path, const QString &key)
{
    // At the root there is no leading dot: an empty path and "level" give "level".
    return path.isEmpty() ? key : path + QLatin1Char('.') + key;
}

QVariantList listOf(const QVariant &v)
{
    QVariantList out;
    if (value::isArray(v))
        return v.toList();
    // Typed containers that are not plain arrays are read through the iterable view, so their
    // elements arrive as variants too.
    if (QMetaType::canView(v.metaType(), QMetaType::fromType<QSequentialIterable>())) {
        const QSequentialIterable iterable = v.value<QSequentialIterable>();
        for (const QVariant &item : iterable)
            out.append(item);
    }
    return out;
}

bool isList(const QVariant &v)
{
    return value::isArray(v) || QMetaType::canView(v.metaType(), QMetaType::fromType<QSequentialIterable>());
}

QStringList valueDifferences(const QVariant &a, const QVariant &b, const QString &path)
{
    QObject *oa = kvc::objectFromVariant(a);
    QObject *ob = kvc::objectFromVariant(b);
    if (auto *da = qobject_cast<KVDictionary *>(oa)) {
        auto *db = qobject_cast<KVDictionary *>(ob);
        return db ? plistDifferences(da->toMap(), db->toMap(), path) : QStringList{path};
    }
    // A node on one side is enough to enter here, so a node against nothing is a difference at
    // this path.
    if (qobject_cast<ZVModelObject *>(oa) || qobject_cast<ZVModelObject *>(ob)) {
        if (!oa || !ob)
            return oa == ob ? QStringList{} : QStringList{path};
        return modelDifferences(oa, ob, path);
    }
    if (isList(a) && isList(b)) {
        const QVariantList la = listOf(a);
        const QVariantList lb = listOf(b);
        // Lists of unequal length yield only their own path; pairing by index would report each
        // element after an inserted one.
        if (la.size() != lb.size())
            return {path};
        QStringList out;
        for (qsizetype i = 0; i < la.size(); ++i)
            out += valueDifferences(la.at(i), lb.at(i), path + QStringLiteral("[%1]").arg(i));
        return out;
    }
    return value::isEqual(a, b) ? QStringList{} : QStringList{path};
}

} // namespace

QStringList plistDifferences(const QVariant &a, const QVariant &b, const QString &path)
{
    if (value::isDictionary(a) && value::isDictionary(b)) {
        const QVariantMap ma = a.toMap();
        const QVariantMap mb = b.toMap();
        // Takes keys from both sides, so a key missing on either is found, and sorts them for a
        // stable order.
        QStringList keys = ma.keys() + mb.keys();
        keys.removeDuplicates();
        keys.sort();
        QStringList out;
        for (const QString &key : keys) {
            if (!ma.contains(key) || !mb.contains(key))
                out.append(join(path, key));
            else
                out += plistDifferences(ma.value(key), mb.value(key), join(path, key));
        }
        return out;
    }
    if (value::isArray(a) && value::isArray(b)) {
        const QVariantList la = a.toList();
        const QVariantList lb = b.toList();
        if (la.size() != lb.size())
            return {path};
        QStringList out;
        for (qsizetype i = 0; i < la.size(); ++i)
            out += plistDifferences(la.at(i), lb.at(i), path + QStringLiteral("[%1]").arg(i));
        return out;
    }
    return value::isEqual(a, b) ? QStringList{} : QStringList{path};
}

QStringList modelDifferences(const QObject *a, const QObject *b, const QString &path)
{
    // From here on both objects have the same class, so one property index means the same property
    // on both.
    if (a->metaObject() != b->metaObject())
        return {path};
    QStringList out;
    const QMetaObject *meta = a->metaObject();
    // Skips the properties of ZVModelObject and its bases, such as objectName, and keeps those of
    // the classes derived from it.
    for (int i = ZVModelObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        out += valueDifferences(property.read(a), property.read(b), join(path, QString::fromLatin1(property.name())));
    }
    return out;
}

} // namespace skintest
