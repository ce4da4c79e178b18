/*
 * Turns edits of an open skin into undo steps and plays them back. startObserver() walks the
 * declared properties of the model and registers m_dataObserver for the resulting key paths, while
 * added and deleted decorative pictures arrive as notifications and are pushed as node records.
 * undo() pops elements from the shared ZVUndoStack until undoElement() reports the end of the
 * step, so a segment is entered through its end marker and left through its start marker.
 * m_locking is set during each pass, m_segObj while a segment is being undone. The skin object and
 * its skin data must be in place before startObserver() runs.
 */
#include "ZVUndoManager.h"

#include "CFormat.h"
#include "KVDictionary.h"
#include "KeyValueCoding.h"
#include "NotificationCenter.h"
#include "Value.h"
#include "ZVSkinDataObserver.h"
#include "ZVUndoStack.h"

#include <QLoggingCategory>
#include <QMetaProperty>
#include <QSequentialIterable>

#include <algorithm>

// The "pop" trace of every restored record is a debug message, off unless enabled by logging rules.
Q_LOGGING_CATEGORY(lcUndo, "skin.undo", QtInfoMsg)

namespace {

const QString kImgName = QStringLiteral("imgName");
const QString kSeNormalImageName = QStringLiteral("seNormalImageName");
const QString kSeRetinaImageName = QStringLiteral("seRetinaImageName");

// A null class counts as root, so a caller can pass superClass() without testing it first.
bool isRootClass(const QMetaObject *meta)
{
    return !meta || meta == &ZVModelObject::staticMetaObject || meta == &KVObject::staticMetaObject
           || meta == &QObject::staticMetaObject;
}

// The class's own declared properties and, when it declares any, those of its direct base
// class (one level, unless that is the root class).
QStringList declaredProperties(const QMetaObject *meta)
{
    // A class that declares nothing itself gives an empty list even if its base class has
    // properties, and its objects are then treated as leaves. With C derived from B and B from A,
    // each declaring one property, C gives its own name and that of B, but not that of A.
    QStringList names = kvc::ownPropertyNames(meta);
    if (!names.isEmpty() && !isRootClass(meta->superClass()))
        names += kvc::ownPropertyNames(meta->superClass());
    return names;
}

// Decides whether a path goes on inside the object. Null gives false, so an absent child ends the
// path at its own property.
bool declaresProperties(const QObject *object)
{
    return object && !declaredProperties(object->metaObject()).isEmpty();
}

bool isArrayValue(const QVariant &value)
{
    // The second test makes typed containers count as arrays too, provided that their type can be
    // viewed as a QSequentialIterable.
    return value::isArray(value) || QMetaType::canView(value.metaType(), QMetaType::fromType<QSequentialIterable>());
}

// Every leaf path below `object`, depth first; model objects are followed into, everything
// else (and an absent object) is a leaf.
void appendLeafPaths(QObject *object, const QString &prefix, const QStringList &skipped, QStringList &out)
{
    // The object must not be null. The recursion has no depth limit, so it relies on model objects
    // not referring back to an object further up the path; a direct reference to itself is skipped
    // below.
    for (const QString &name : declaredProperties(object->metaObject())) {
        // The skip list holds for this level alone: the recursive call passes an empty one, so a
        // property of the same name deeper down is still listed.
        if (skipped.contains(name))
            continue;
        QObject *child = kvc::objectFromVariant(kvc::valueForKey(object, name));
        if (child == object)
            continue;
        if (declaresProperties(child))
            appendLeafPaths(child, prefix + name + QLatin1Char('.'), {}, out);
        else
            out.append(prefix + name);
    }
}

// The object's properties by plain name, model objects one level deep; arrays are left out.
QStringList oneLevelPaths(QObject *object)
{
    QStringList out;
    for (const QString &name : declaredProperties(object->metaObject())) {
        const QVariant value = kvc::valueForKey(object, name);
        // Elements of an array cannot be reached by a plain path from here;
        // observeDecorativeNode() registers the picture it needs separately.
        if (isArrayValue(value))
            continue;
        QObject *child = kvc::objectFromVariant(value);
        if (child == object)
            continue;
        if (!declaresProperties(child)) {
            out.append(name);
            continue;
        }
        // The child's properties are end points whatever they hold, arrays and further objects
        // included. A child "a" declaring "b" and "c" gives "a.b" and "a.c".
        for (const QString &childName : declaredProperties(child->metaObject()))
            out.append(name + QLatin1Char('.') + childName);
    }
    return out;
}

QString lastKey(const QString &keyPath)
{
    // Without a dot lastIndexOf() gives -1, so the part starts at 0 and the whole path is the key.
    return keyPath.mid(keyPath.lastIndexOf(QLatin1Char('.')) + 1);
}

QString parentPath(const QString &keyPath)
{
    const qsizetype dot = keyPath.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : keyPath.left(dot);
}

bool isPictureNameKey(const QString &keyPath)
{
    // Matching by suffix works for a bare key as well as for a full path that ends in one.
    return keyPath.endsWith(kImgName) || keyPath.endsWith(kSeRetinaImageName) || keyPath.endsWith(kSeNormalImageName);
}

bool isValueRecord(const QVariant &element)
{
    // Records of added or deleted pictures are dictionaries as well, but carry no key path.
    return value::isDictionary(element) && element.toMap().contains(undorecord::kKeyPath);
}

// A name record of the same picture slot (same object, same path up to the name key).
bool isSameSlot(const QVariant &element, const QVariantMap &record)
{
    if (!isValueRecord(element))
        return false;
    const QVariantMap other = element.toMap();
    const QString keyPath = other.value(undorecord::kKeyPath).toString();
    const QString recordPath = record.value(undorecord::kKeyPath).toString();
    const QString key = lastKey(keyPath);
    // Two records without an object compare as equal here, which fits restoreValue(), where both
    // mean the skin data. The paths "x.imgName" and "x.seNormalImageName" share the parent "x" and
    // so belong to one slot; "y.imgName" does not.
    return kvc::objectFromVariant(other.value(undorecord::kObject))
               == kvc::objectFromVariant(record.value(undorecord::kObject))
           && parentPath(keyPath) == parentPath(recordPath)
           && (key == kImgName || key == kSeNormalImageName || key == kSeRetinaImageName);
}

// The record that started a picture replacement: the one that wrote the drawn name's value
// (for "imgName") or the twin 1x / "@2x" name (for the two others).
bool startsReplacement(const QVariantMap &element, const QString &keyPath, const QVariant &name)
{
    const QString elementPath = element.value(undorecord::kKeyPath).toString();
    if (!value::isEqual(element.value(undorecord::kNew), name))
        return false;
    if (keyPath.endsWith(kImgName))
        return true;
    if (keyPath.endsWith(kSeNormalImageName))
        return elementPath.endsWith(kSeRetinaImageName);
    return keyPath.endsWith(kSeRetinaImageName) && elementPath.endsWith(kSeNormalImageName);
}

// Whether a property can hold "no value": texts, objects and containers can, numbers,
// flags and structures (points, colours, ...) cannot.
bool acceptsNone(QObject *target, const QString &keyPath)
{
    // The type is looked up on the object that directly owns the last key, so every step before it
    // has to lead to an existing object; otherwise the answer is no.
    const QString parent = parentPath(keyPath);
    QObject *owner = parent.isEmpty() ? target : kvc::objectFromVariant(kvc::valueForKeyPath(target, parent));
    if (!owner)
        return false;
    // A dictionary has no declared type per key, so any key of it may go back to no value.
    if (qobject_cast<KVDictionary *>(owner))
        return true;
    const int index = owner->metaObject()->indexOfProperty(lastKey(keyPath).toLatin1().constData());
    if (index < 0)
        return false;
    const QMetaType type = owner->metaObject()->property(index).metaType();
    if (type.flags() & (QMetaType::PointerToQObject | QMetaType::SharedPointerToQObject | QMetaType::IsPointer))
        return true;
    return type == QMetaType::fromType<QString>() || type == QMetaType::fromType<QVariantMap>()
           || QMetaType::canView(type, QMetaType::fromType<QSequentialIterable>());
}

} // namespace

ZVUndoManager *ZVUndoManager::sharedUndoManager()
{
    // Created at the first call and held by a plain static pointer, so it is not destroyed when
    // the program ends.
    static ZVUndoManager *manager = new ZVUndoManager;
    return manager;
}

ZVUndoManager::ZVUndoManager()
    : m_dataObserver(std::make_unique<ZVSkinDataObserver>())
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // Undo posts these two notifications as well, with this manager as their object; addNode() and
    // deleateNode() drop those by comparing the sender.
    center.addObserver(this, undonotification::kAddedAdoringView, nullptr,
                       [this](const Notification &notification) { addNode(notification); });
    center.addObserver(this, undonotification::kRemovedAdoringView, nullptr,
                       [this](const Notification &notification) { deleateNode(notification); });
}

ZVUndoManager::~ZVUndoManager() = default;

void ZVUndoManager::setSkinObj(const QSharedPointer<ZVSKinEditorSkinObject> &value)
{
    if (value == m_skinObj)
        return;
    // This has to come before the assignment, while m_skinObj still names the old skin;
    // removeObserver() does nothing if that skin is not the observed one.
    removeObserver(m_skinObj);
    assign("skinObj", m_skinObj, value);
}

void ZVUndoManager::setDefaultSkinData(const QSharedPointer<ZVSkinData> &value)
{
    assign("defaultSkinData", m_defaultSkinData, value);
}

void ZVUndoManager::registerPaths(QObject *target, const QStringList &keyPaths)
{
    // Every registration made here hangs on the current m_dataObserver and ends when
    // removeObserver() replaces it.
    for (const QString &keyPath : keyPaths)
        kvo::addObserver(target, m_dataObserver.get(), keyPath, KVONew | KVOOld);
}

void ZVUndoManager::observeDecorativeNode(const QSharedPointer<ZVImageLayerNode> &node)
{
    registerPaths(node.data(), oneLevelPaths(node.data()));
    // The paths above leave out arrays, so the picture inside the node is registered on its own.
    // Only the first one is, and an empty list or a null first entry is accepted.
    const auto pictures = node->imageNodes();
    if (!pictures.isEmpty() && pictures.first())
        registerPaths(pictures.first().data(), declaredProperties(pictures.first()->metaObject()));
}

void ZVUndoManager::startObserver()
{
    if (!m_skinObj || m_observedSkinObj == m_skinObj)
        return;
    // The old observation must end before anything is registered, because this call replaces the
    // observer that registerPaths() uses.
    removeObserver(m_observedSkinObj);
    // Set before the skin data is checked: a skin object without data counts as observed, and a
    // second startObserver() for it returns at once.
    m_observedSkinObj = m_skinObj;
    registerPaths(m_skinObj.data(), {QStringLiteral("growlTextHidden"), QStringLiteral("hummingTextHidden")});
    const QSharedPointer<ZVSkinData> skinData = m_skinObj->skinData();
    if (!skinData)
        return;

    // The paths are relative to the skin data, hence the prefix. "charNodesArr" is skipped because
    // additions and deletions of its pictures are recorded through notifications and each node is
    // observed separately below. Without a candidate view the property itself is observed instead.
    const QSharedPointer<ZVCandViewNode> candView = skinData->candViewNode();
    QStringList dataPaths;
    if (candView)
        appendLeafPaths(candView.data(), QStringLiteral("candViewNode."), {QStringLiteral("charNodesArr")}, dataPaths);
    else
        dataPaths.append(QStringLiteral("candViewNode"));
    registerPaths(skinData.data(), dataPaths);

    if (candView) {
        // A leaf path stops at the button's picture list, so the pictures in it are registered one
        // by one. Unlike for decorative nodes, every picture is taken, not just the first.
        for (const auto &button : {candView->pageUpNode(), candView->pageDownNode()}) {
            if (!button)
                continue;
            for (const auto &picture : button->imageNodes()) {
                if (picture)
                    registerPaths(picture.data(), declaredProperties(picture->metaObject()));
            }
        }
        for (const auto &node : candView->charNodesArr()) {
            if (node)
                observeDecorativeNode(node);
        }
    }

    // Writes of whole properties of the skin data: the default notification, and states,
    // the banner or dictionaries put in place, which are observed from then on.
    for (const char *key : {"defaultNotification", "growlArr", "hummingArr", "bannerNode", "additInfo", "authorInfo"}) {
        m_dataPropertyObservations.push_back(kvo::observe(
            skinData.data(), QString::fromLatin1(key), KVONew | KVOOld, [this, data = skinData.data()](const KVChange &change) {
                // Writing the same value again neither marks the skin modified nor looks for new
                // nodes.
                if (value::isEqual(change.newValue, change.oldValue))
                    return;
                markModified();
                observeNotificationsAndInfo(*data);
            }));
    }
    observeNotificationsAndInfo(*skinData);
}

bool ZVUndoManager::observesNode(const QObject *node) const
{
    // A QPointer turns null when its object is destroyed, so a new node at a reused address is not
    // mistaken for an observed one. The node passed in must not be null, or it would match such an
    // emptied entry.
    return std::any_of(m_observedNodes.cbegin(), m_observedNodes.cend(),
                       [node](const QPointer<QObject> &observed) { return observed == node; });
}

void ZVUndoManager::observeNotificationsAndInfo(const ZVSkinData &skinData)
{
    // Each state by its own properties (a humming state's include "cursorOffset"), one level
    // deep as for the banner; none of it is undoable, every change marks the skin modified.
    QList<QObject *> nodes;
    if (const auto banner = skinData.bannerNode())
        nodes.append(banner.data());
    for (int slot = 0; slot < ZVSkinData::kStateSlots; ++slot) {
        if (const auto growl = skinData.growlState(slot))
            nodes.append(growl.data());
        if (const auto humming = skinData.hummingState(slot))
            nodes.append(humming.data());
    }
    for (QObject *node : nodes) {
        // This makes repeated runs harmless: nodes registered earlier are passed over and only
        // newly placed ones are added. A node found in two slots is registered once, since it is
        // noted before the next one is tested.
        if (observesNode(node))
            continue;
        m_observedNodes.append(node);
        registerPaths(node, oneLevelPaths(node));
    }
    for (const auto &dictionary : {skinData.additInfo(), skinData.authorInfo()}) {
        if (!dictionary || observesNode(dictionary.data()))
            continue;
        m_observedNodes.append(dictionary.data());
        // The signal covers changes of any key, which key paths fixed at this moment could not.
        // The connection is kept so that removeObserver() can cut it.
        m_dictionaryConnections.append(
            connect(dictionary.data(), &KVDictionary::valueChanged, this, [this] { markModified(); }));
    }
}

void ZVUndoManager::markModified()
{
    // Changes that undo() itself causes do not mark the document here, as m_locking is set while
    // it restores.
    if (!m_locking)
        ZVUndoStack::sharedInstance()->setNeedSave(true);
}

void ZVUndoManager::removeObserver(const QSharedPointer<ZVSKinEditorSkinObject> &skinObject)
{
    if (!skinObject || skinObject != m_observedSkinObj)
        return;
    // The observer's end takes every registration of it along, also those on decorative
    // pictures that only undo records still hold.
    m_dataObserver = std::make_unique<ZVSkinDataObserver>();
    m_dataPropertyObservations.clear();
    for (const QMetaObject::Connection &connection : m_dictionaryConnections)
        disconnect(connection);
    m_dictionaryConnections.clear();
    m_observedNodes.clear();
    // startObserver() passes this very member by reference, so the argument is empty after the
    // reset and must not be used beyond this point.
    m_observedSkinObj.reset();
}

void ZVUndoManager::startSegTagObj(QObject *tag)
{
    // Type 0 opens a segment and must be paired with a later endSegTagObj(). Undo meets it last
    // and stops there; without it, undo would run on into the older steps below.
    auto marker = QSharedPointer<ZVSegObj>::create();
    marker->setObj(tag);
    marker->setType(0);
    ZVUndoStack::sharedInstance()->push(QVariant::fromValue(marker));
}

void ZVUndoManager::endSegTagObj(QObject *tag)
{
    // Type 1 closes a segment, and is the marker that undo meets first. Its tag is what
    // segTagObj() returns until the start marker is reached.
    auto marker = QSharedPointer<ZVSegObj>::create();
    marker->setObj(tag);
    marker->setType(1);
    ZVUndoStack::sharedInstance()->push(QVariant::fromValue(marker));
}

QObject *ZVUndoManager::segTagObj() const
{
    return m_segObj ? m_segObj->obj() : nullptr;
}

void ZVUndoManager::undo()
{
    // A segment is undone element by element; each pass restores with locking set.
    bool goOn = true;
    // Each pass takes one element, or a whole picture replacement. For a start marker, two records
    // and an end marker the loop runs four times.
    while (goOn) {
        m_locking = true;
        goOn = undoElement();
        m_locking = false;
    }
}

bool ZVUndoManager::undoElement()
{
    ZVUndoStack *stack = ZVUndoStack::sharedInstance();
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // Read before pop(), so that it still names the element taken before this one; the start
    // marker below needs it to tell whether its segment held anything.
    const QVariant previous = stack->lastPopObj();
    const QVariant element = stack->pop();

    if (ZVUndoStack::isRecord(element)) {
        const QVariantMap record = element.toMap();
        const QString keyPath = record.value(undorecord::kKeyPath).toString();
        center.post(undonotification::kStartAutoUndo);
        restoreDataByObj(element);
        // Inside a segment the remaining names are restored by the following passes anyway, so the
        // search for a replacement is left to single records. The count is tested because that
        // search looks at the top element.
        const bool pictureName = stack->count() > 0 && !m_segObj && isPictureNameKey(keyPath);
        if (pictureName)
            takeBackPictureReplacement(record);
        center.post(undonotification::kFinishAutoUndo);
        // A single record ends the step, whereas inside a segment the loop goes on to the start
        // marker.
        return !pictureName && m_segObj;
    }
    if (ZVUndoStack::isMarker(element)) {
        const auto marker = element.value<QSharedPointer<ZVSegObj>>();
        if (marker->type() == 1) {
            m_segObj = marker;
            center.post(undonotification::kStartAutoUndo);
            return true;
        }
        m_segObj.reset();
        // With a record A below an empty segment, one undo() pops the end marker, then the start
        // marker, sees that the element before was no record, and goes on to restore A.
        if (ZVUndoStack::isRecord(previous)) {
            center.post(undonotification::kFinishAutoUndo);
            return false;
        }
        // The segment was empty: it must not cost the user a step.
        return true;
    }
    // Neither a record nor a marker, as when nothing is left to take back: the loop in undo()
    // ends.
    return false;
}

void ZVUndoManager::takeBackPictureReplacement(const QVariantMap &record)
{
    ZVUndoStack *stack = ZVUndoStack::sharedInstance();
    const QString keyPath = record.value(undorecord::kKeyPath).toString();
    const QVariant top = stack->topElem();
    // A marker on top belongs to a neighbouring segment, which is a step of its own and must stay
    // whole.
    if (ZVUndoStack::isMarker(top))
        return;
    const bool drawnName = keyPath.endsWith(kImgName);
    // For the drawn name the search looks for the record that wrote the same value. For the other
    // two names it uses the value just restored, which the next record must also have written.
    const QVariant name = record.value(drawnName ? undorecord::kNew : undorecord::kOld);
    if (!drawnName && !value::isEqual(top.toMap().value(undorecord::kNew), name))
        return;
    // Only the records written for the same slot belong to this replacement; without the one
    // that started it, nothing below is taken back.
    for (qsizetype depth = 0; depth < stack->count(); ++depth) {
        const QVariant element = stack->elementFromTop(depth);
        if (!isSameSlot(element, record))
            return;
        if (!startsReplacement(element.toMap(), keyPath, name))
            continue;
        // Newest first, so that if a path was written twice, its oldest value is the one that
        // remains.
        for (qsizetype i = 0; i <= depth; ++i)
            restoreDataByObj(stack->pop());
        return;
    }
}

void ZVUndoManager::restoreDataByObj(const QVariant &element)
{
    if (!ZVUndoStack::isRecord(element))
        return;
    qCDebug(lcUndo).noquote() << cformat("pop >>>>>>> %@", element);
    const QVariantMap record = element.toMap();
    // The key path tells the two kinds of record apart: with it a value goes back, without it a
    // picture is added or removed.
    if (record.contains(undorecord::kKeyPath)) {
        restoreValue(record);
        return;
    }
    const auto node = ZVModelObject::sharedObject<ZVImageLayerNode>(record.value(undorecord::kNode));
    const QSharedPointer<ZVSkinData> skinData = m_skinObj ? m_skinObj->skinData() : nullptr;
    const QSharedPointer<ZVCandViewNode> candView = skinData ? skinData->candViewNode() : nullptr;
    if (!node || !candView)
        return;
    NotificationCenter &center = NotificationCenter::defaultCenter();
    const QString option = record.value(undorecord::kOpt).toString();
    // The record names what the user did, so undo does the opposite: an added picture is removed,
    // a deleted one is put back.
    if (option == undorecord::kAdd) {
        candView->removeCharNode(node);
        // Posted with this manager as the object, so that deleateNode() ignores it and undo does
        // not push a new record.
        center.post(undonotification::kRemovedAdoringView, this, record);
    } else if (option == undorecord::kDel) {
        candView->addCharNode(node);
        center.post(undonotification::kAddedAdoringView, this, record);
    }
}

void ZVUndoManager::restoreValue(const QVariantMap &record)
{
    QObject *target = kvc::objectFromVariant(record.value(undorecord::kObject));
    const QSharedPointer<ZVSkinData> skinData = m_skinObj ? m_skinObj->skinData() : nullptr;
    // A record without a usable object is applied to the skin data of the current skin object, to
    // which its path is then relative.
    if (!target)
        target = skinData.data();
    if (!target)
        return;
    const QString keyPath = record.value(undorecord::kKeyPath).toString();
    QVariant old = record.value(undorecord::kOld);
    if (value::isNull(old) || value::isNone(old)) {
        // "No value" goes back as an empty value, never as the null object; a number, flag or
        // structure has no empty value and stays as it is.
        if (!acceptsNone(target, keyPath)) {
            qCWarning(lcUndo).noquote() << "cannot restore no value at" << keyPath;
            return;
        }
        old = QVariant();
    }
    kvc::setValueForKeyPath(target, keyPath, old);
}

void ZVUndoManager::addNode(const Notification &notification)
{
    // Posted by restoreDataByObj() while undoing a deletion; recording it would make the next
    // undo() remove the picture again.
    if (notification.object == this)
        return;
    const QVariant nodeValue = notification.userInfo.value(undorecord::kNode);
    // Observed before the record is pushed, so later changes to the picture become undoable. A
    // value that is no picture node is not observed, but its record is still pushed.
    if (const auto node = ZVModelObject::sharedObject<ZVImageLayerNode>(nodeValue))
        observeDecorativeNode(node);
    NotificationCenter::defaultCenter().post(undonotification::kAddObserver, nullptr, notification.userInfo);
    ZVUndoStack::sharedInstance()->push(QVariantMap{{undorecord::kNode, nodeValue}, {undorecord::kOpt, undorecord::kAdd}});
}

void ZVUndoManager::deleateNode(const Notification &notification)
{
    if (notification.object == this)
        return;
    // The node's registrations are left in place, so a picture brought back by undo is still
    // observed without registering it again. The record holds the node value that undo needs to
    // put it back.
    ZVUndoStack::sharedInstance()->push(QVariantMap{{undorecord::kNode, notification.userInfo.value(undorecord::kNode)},
                                                    {undorecord::kOpt, undorecord::kDel}});
}

QVariantList ZVUndoManager::revertWithNode(QObject *node, int type) const
{
    if (!m_defaultSkinData || !node)
        return {};
    const QMetaObject *meta = node->metaObject();
    QVariant attributes;
    QVariantList positions;
    QVariantList bannerAttributes;
    // Classes are compared exactly, which makes the casts below valid; a node of a derived class
    // matches no branch and gives an empty list. The node only supplies its type, while the values
    // come from the state of that type in the default skin.
    if (meta == &ZVGrowlStateNode::staticMetaObject) {
        const auto state = m_defaultSkinData->growlState(int(static_cast<ZVGrowlStateNode *>(node)->type()));
        if (!state)
            return {};
        attributes = state->textAttrDict();
        positions = {QVariant::fromValue(state->textPos())};
    } else if (meta == &ZVHummingStateNode::staticMetaObject) {
        const auto state = m_defaultSkinData->hummingState(int(static_cast<ZVHummingStateNode *>(node)->type()));
        if (!state)
            return {};
        attributes = state->textAttrDict();
        positions = {QVariant::fromValue(state->textPos()), QVariant::fromValue(state->cursorOffset())};
    } else if (meta == &ZVBannerNode::staticMetaObject) {
        const auto banner = m_defaultSkinData->bannerNode();
        if (!banner)
            return {};
        bannerAttributes = {banner->titleAttrDict(), banner->contentAttrDict()};
        positions = {QVariant::fromValue(banner->titlePos())};
    } else {
        return {};
    }
    if (type == 1)
        return positions;
    // Only the banner fills bannerAttributes, so an empty list here means a state, whose single
    // attribute value is wrapped in a list.
    if (type == 0)
        return bannerAttributes.isEmpty() ? QVariantList{attributes} : bannerAttributes;
    return {};
}
