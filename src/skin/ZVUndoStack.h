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
class ZVUndoStack : public KVObject
{
    Q_OBJECT
    Q_PROPERTY(bool needSave READ needSave WRITE setNeedSave)
    Q_PROPERTY(QVariant lastPopObj READ lastPopObj WRITE setLastPopObj)
public:
    static ZVUndoStack *sharedInstance();

    // A record marks the document modified; a marker does not.
    void push(const QVariant &element);
    // The top element, or none on an empty stack. It becomes lastPopObj; a popped record marks
    // the document modified, an emptied stack clean.
    QVariant pop();
    QVariant topElem() const;
    // The element `depth` places below the top (0 is the top), or none.
    QVariant elementFromTop(qsizetype depth) const;
    // Removes every element and marks the document clean (lastPopObj stays).
    void clear();
    qsizetype count() const { return m_array.size(); }

    // The document is modified since it was loaded or saved. Every write is reported.
    bool needSave() const { return m_needSave; }
    void setNeedSave(bool value);
    // The element that pop() took off last, or none.
    QVariant lastPopObj() const { return m_lastPopObj; }
    void setLastPopObj(const QVariant &value);

    static bool isRecord(const QVariant &element);
    static bool isMarker(const QVariant &element);

private:
    ZVUndoStack() = default;

    QList<QVariant> m_array;
    bool m_needSave = false;
    QVariant m_lastPopObj;
};
