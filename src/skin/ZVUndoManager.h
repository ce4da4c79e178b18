#pragma once

#include "KVObject.h"
#include "ZVSKinEditorSkinObject.h"
#include "ZVSegObj.h"

#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

struct Notification;
class ZVSkinDataObserver;

// Names of the notifications around undo. The two "AdoringView" notifications are posted by
// the canvas when the user adds or deletes a decorative picture (user info "node", and "view"
// for an addition) and by the undo manager, as their object, when an undo brings one back or
// takes one away (user info the undo record {"node", "opt"}).
namespace undonotification {
inline const QString kStartAutoUndo = QStringLiteral("kUndoMangerStartAutoUndo");
inline const QString kFinishAutoUndo = QStringLiteral("kUndoMangerFinishAutoUndo");
inline const QString kAddObserver = QStringLiteral("kUndoMangerAddObserver");
inline const QString kAddedAdoringView = QStringLiteral("kEditorViewAddedAdoringView");
inline const QString kRemovedAdoringView = QStringLiteral("kEditorViewRemovedAdoringView");
} // namespace undonotification

// Makes the open skin undoable by observing it: on startObserver() it observes every key path
// of the skin model that it derives from the declared properties of the model classes, and
// ZVSkinDataObserver turns each change into an undo record. Pages group the changes of one
// gesture between startSegTagObj() and endSegTagObj(); undo() takes back one step.
//
// Every other write to the model marks the document modified without an undo step: the
// notification states and the banner (also those put in place after the load), the author and
// additional information (every key, also keys added later), the default notification and the
// text-hidden switches.
class ZVUndoManager : public KVObject
{
    Q_OBJECT
    Q_PROPERTY(QSharedPointer<ZVSKinEditorSkinObject> skinObj READ skinObj WRITE setSkinObj)
    Q_PROPERTY(QSharedPointer<ZVSkinData> defaultSkinData READ defaultSkinData WRITE setDefaultSkinData)
public:
    static ZVUndoManager *sharedUndoManager();
    ~ZVUndoManager() override;

    QSharedPointer<ZVSKinEditorSkinObject> skinObj() const { return m_skinObj; }
    // A different skin object ends the observation of the held one; observing the new one
    // starts with startObserver().
    void setSkinObj(const QSharedPointer<ZVSKinEditorSkinObject> &value);
    // The skin as first loaded (an independent reading), for the reset buttons of the
    // notification pages.
    QSharedPointer<ZVSkinData> defaultSkinData() const { return m_defaultSkinData; }
    void setDefaultSkinData(const QSharedPointer<ZVSkinData> &value);

    void startObserver();
    // Ends every observation of that skin object's model (decorative pictures held only by
    // records included); nothing for a skin object that is not observed.
    void removeObserver(const QSharedPointer<ZVSKinEditorSkinObject> &skinObject);

    void startSegTagObj(QObject *tag);
    void endSegTagObj(QObject *tag);
    // The tag of the segment being undone, or null: pages recognise changes made by undo.
    QObject *segTagObj() const;

    // Takes back one step: a record, a whole segment, or the records of one picture
    // replacement (the 1x, "@2x" and drawn names written for one slot).
    void undo();
    // True while undo() restores values.
    bool locking() const { return m_locking; }

    // The values of the skin as first loaded for a notification node: type 1 the positions
    // (a growl state's textPos; a humming state's textPos and cursorOffset; the banner's
    // titlePos), type 0 the text attributes (a state's textAttrDict; the banner's title and
    // content attributes). Empty when there is nothing to reset.
    QVariantList revertWithNode(QObject *node, int type) const;

private:
    ZVUndoManager();

    void registerPaths(QObject *target, const QStringList &keyPaths);
    void observeDecorativeNode(const QSharedPointer<ZVImageLayerNode> &node);
    // Observes the states, the banner and the two dictionaries of the skin that are not
    // observed yet; run at the start and whenever one of them is put in place.
    void observeNotificationsAndInfo(const ZVSkinData &skinData);
    bool observesNode(const QObject *node) const;
    void markModified();
    void addNode(const Notification &notification);
    void deleateNode(const Notification &notification);

    // One pass of undo(); true when the step goes on with the next element.
    bool undoElement();
    void takeBackPictureReplacement(const QVariantMap &record);
    void restoreDataByObj(const QVariant &element);
    void restoreValue(const QVariantMap &record);

    QSharedPointer<ZVSKinEditorSkinObject> m_skinObj;
    QSharedPointer<ZVSkinData> m_defaultSkinData;
    // The skin object whose model is observed, or null.
    QSharedPointer<ZVSKinEditorSkinObject> m_observedSkinObj;
    std::unique_ptr<ZVSkinDataObserver> m_dataObserver;
    // What only marks the document modified: whole-property writes of the skin data, and the
    // dictionaries' changes of any key.
    std::vector<KVObservation> m_dataPropertyObservations;
    QList<QMetaObject::Connection> m_dictionaryConnections;
    // The states, banner and dictionaries observed so far.
    QList<QPointer<QObject>> m_observedNodes;
    QSharedPointer<ZVSegObj> m_segObj;
    bool m_locking = false;
};
