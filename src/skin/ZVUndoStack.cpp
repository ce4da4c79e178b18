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
    if (isRecord(element))
        setNeedSave(true);
}

QVariant ZVUndoStack::pop()
{
    const QVariant element = m_array.isEmpty() ? QVariant() : m_array.takeLast();
    if (isRecord(element))
        setNeedSave(true);
    setLastPopObj(element);
    if (m_array.isEmpty())
        setNeedSave(false);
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
    setNeedSave(false);
}

void ZVUndoStack::setNeedSave(bool value)
{
    assign("needSave", m_needSave, value);
}

void ZVUndoStack::setLastPopObj(const QVariant &value)
{
    assign("lastPopObj", m_lastPopObj, value);
}
