#include "NibLoading.h"

#include <QList>
#include <QMetaMethod>
#include <QPointer>

namespace nib {

namespace {

const char *const kAwoken = "_nib_awoken";

void awakeTree(QObject *object)
{
    // Children may be added by an awakeFromNib (a linked view replacing itself): walk a copy.
    QList<QPointer<QObject>> children;
    for (QObject *child : object->children())
        children.append(child);
    for (const QPointer<QObject> &child : children) {
        if (child)
            awakeTree(child);
    }
    if (object->property(kAwoken).toBool())
        return;
    const int index = object->metaObject()->indexOfMethod("awakeFromNib()");
    if (index < 0)
        return;
    object->setProperty(kAwoken, true);
    object->metaObject()->method(index).invoke(object, Qt::DirectConnection);
}

} // namespace

void awake(QObject *root)
{
    if (root)
        awakeTree(root);
}

} // namespace nib
