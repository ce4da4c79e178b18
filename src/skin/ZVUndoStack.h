#pragma once

#include "KVObject.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Keys and values of the undo records.
namespace undorecord {
inline const QString kKeyPath = QStringLiteral("keyPath");
inline const QString kNew = QStringLiteral("new");
inline const QString kOld = QStringLiteral("old");
inline const QString kObject = QStringLiteral("object");
inline const QString kNode = QStringLiteral("node");
inline const QString kOpt = QStringLiteral("opt");
inline const QString kAdd = QStringLiteral("add");
inline const QString kDel = QStringLiteral("del");
} // namespace undorecord

// The process-wide stack of undo elements, bottom first, with the document's dirty flag.
// Elements are value records {"keyPath", "new", "old", "object"}, decorative-picture records
// {"node", "opt": "add" or "del"} (both QVariantMap) and segment markers
// (QSharedPointer<ZVSegObj>).
//
// The document is clean when the stack holds the records it held at the last load or save and
// nothing else changed the model since: undoing back to that point makes it clean again,
// undoing past it leaves it modified for good (the saved state cannot come back, there is no
// redo). A change that is not undoable (setNeedSave(true)) keeps it modified until the next
// save or load.
class ZVUndoStack : public KVObject
{
    Q_OBJECT
    Q_PROPERTY(bool needSave READ needSave WRITE setNeedSave)
    Q_PROPERTY(QVariant lastPopObj READ lastPopObj WRITE setLastPopObj)
public:
    static ZVUndoStack *sharedInstance();

    // A record marks the document modified; a marker does not.
    void push(const QVariant &element);
    // The top element, or none on an empty stack. It becomes lastPopObj; the document is then
    // clean only when the records left are those of the last load or save.
    QVariant pop();
    QVariant topElem() const;
    // The element `depth` places below the top (0 is the top), or none.
    QVariant elementFromTop(qsizetype depth) const;
    // Removes every element and marks the document clean (lastPopObj stays): a skin was loaded.
    void clear();
    qsizetype count() const { return m_array.size(); }

    // The document is modified since it was loaded or saved. Every write is reported.
    bool needSave() const { return m_needSave; }
    // True: a change that undo cannot take back. False: the document was saved as it is now.
    void setNeedSave(bool value);
    // The element that pop() took off last, or none.
    QVariant lastPopObj() const { return m_lastPopObj; }
    void setLastPopObj(const QVariant &value);

    static bool isRecord(const QVariant &element);
    static bool isMarker(const QVariant &element);

private:
    ZVUndoStack() = default;

    void updateNeedSave();

    QList<QVariant> m_array;
    bool m_needSave = false;
    QVariant m_lastPopObj;
    // Records on the stack; records at the last load or save, -1 once undo went below them.
    qsizetype m_records = 0;
    qsizetype m_cleanRecords = 0;
    bool m_unrecordedChange = false;
};
