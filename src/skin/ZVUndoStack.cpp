/*
 * Keeps undo elements in one list and works out the dirty flag by counting. Pushing or popping a
 * record changes the record count, setNeedSave(false) remembers the current count as the clean
 * one, and updateNeedSave reports modified when the two differ or an unrecorded change is pending.
 */
#include "ZVUndoStack.h"

#include "Value.h"
#include "ZVSegObj.h"

ZVUndoStack *ZVUndoStack::sharedInstance()
{
    static ZVUndoStack *stack = new ZVUndoStack;
    return stack;
}

bool ZVUndoStack::isRecord(const QVariant &element)
{
    return value::isDictionary(element);
}

bool ZVUndoStack::isMarker(const QVariant &element)
{
    return element.metaType() == QMetaType::fromType<QSharedPointer<ZVSegObj>>();
}

void ZVUndoStack::push(const QVariant &element)
{
    m_array.append(element);
    if (isRecord(element)) {
        ++m_records;
        updateNeedSave();
    }
}

QVariant ZVUndoStack::pop()
{
    const QVariant element = m_array.isEmpty() ? QVariant() : m_array.takeLast();
    if (isRecord(element)) {
        // Saved with 3 records and undone to 2, the clean count turns -1. A record count is not
        // negative, so a different third record does not make the document look saved.
        --m_records;
        // Below the saved state: it is gone (undo has no way forward again).
        if (m_records < m_cleanRecords)
            m_cleanRecords = -1;
    }
    setLastPopObj(element);
    updateNeedSave();
    return element;
}

QVariant ZVUndoStack::topElem() const
{
    return m_array.isEmpty() ? QVariant() : m_array.last();
}

QVariant ZVUndoStack::elementFromTop(qsizetype depth) const
{
    return depth >= 0 && depth < m_array.size() ? m_array.at(m_array.size() - 1 - depth) : QVariant();
}

void ZVUndoStack::clear()
{
    m_array.clear();
    // Goes before setNeedSave(false), which copies this count into the clean one.
    m_records = 0;
    setNeedSave(false);
}

void ZVUndoStack::setNeedSave(bool value)
{
    if (value) {
        m_unrecordedChange = true;
    } else {
        m_cleanRecords = m_records;
        m_unrecordedChange = false;
    }
    updateNeedSave();
}

void ZVUndoStack::updateNeedSave()
{
    assign("needSave", m_needSave, m_unrecordedChange || m_records != m_cleanRecords);
}

void ZVUndoStack::setLastPopObj(const QVariant &value)
{
    assign("lastPopObj", m_lastPopObj, value);
}
