/*
 * Passes each reported model change through a chain of early returns, and what survives is pushed
 * on the shared undo stack as a dictionary of key path, new value, old value and object. The
 * helpers decide which objects get records and which changes merely mirror the last undo step.
 */
#include "ZVSkinDataObserver.h"

#include "KeyValueCoding.h"
#include "Value.h"
#include "ZVImageLayerNode.h"
#include "ZVImageNode.h"
#include "ZVSkinData.h"
#include "ZVUndoManager.h"
#include "ZVUndoStack.h"

namespace {

bool isRecordedClass(const QObject *object)
{
    // Compares addresses of meta-objects, so an instance of a subclass with its own Q_OBJECT does
    // not match, as it would with qobject_cast.
    const QMetaObject *meta = object->metaObject();
    return meta == &ZVSkinData::staticMetaObject || meta == &ZVImageLayerNode::staticMetaObject
           || meta == &ZVImageNode::staticMetaObject;
}

// The change exactly reverses the value record popped last.
bool reversesLastPop(const QVariantMap &record, const QVariant &lastPop)
{
    if (!value::isDictionary(lastPop))
        return false;
    const QVariantMap last = lastPop.toMap();
    // Old and new are compared crosswise: after a popped record with old 3 and new 5, a change of
    // the same key from 5 to 3 matches.
    return last.contains(undorecord::kKeyPath)
           && kvc::objectFromVariant(last.value(undorecord::kObject))
                  == kvc::objectFromVariant(record.value(undorecord::kObject))
           && last.value(undorecord::kKeyPath).toString() == record.value(undorecord::kKeyPath).toString()
           && value::isEqual(last.value(undorecord::kNew), record.value(undorecord::kOld))
           && value::isEqual(last.value(undorecord::kOld), record.value(undorecord::kNew));
}

} // namespace

void ZVSkinDataObserver::observeValueForKeyPath(const QString &keyPath, QObject *object,
                                                const KVChange &change, void *)
{
    if (ZVUndoManager::sharedUndoManager()->locking())
        return;
    if (value::isEqual(change.newValue, change.oldValue))
        return;
    ZVUndoStack *stack = ZVUndoStack::sharedInstance();
    const QSharedPointer<ZVModelObject> owner = ZVModelObject::sharedObject(object);
    // A record needs a shared pointer to its object, so a change without an owner only sets
    // needSave, even for a recorded class.
    if (!isRecordedClass(object) || !owner) {
        stack->setNeedSave(true);
        return;
    }
    const QVariantMap record{{undorecord::kKeyPath, keyPath},
                             {undorecord::kNew, change.newValue},
                             {undorecord::kOld, change.oldValue},
                             {undorecord::kObject, QVariant::fromValue(owner)}};
    if (reversesLastPop(record, stack->lastPopObj()))
        return;
    stack->push(record);
}
