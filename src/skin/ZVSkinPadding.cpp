/*
 * Converts a padding between four integers and the text "top,right,bottom,left". The text
 * constructor fills the fields once; later changes go through assign under the property's name,
 * and dStr is formatted from the fields on each call. Text given to setDStr is only stored, so it
 * never reaches the fields.
 */
#include "ZVSkinPadding.h"

#include "CFormat.h"
#include "KeyValueObserving.h"
#include "NumberText.h"
#include "Value.h"
#include "ZVSkinValueParts.h"

ZVSkinPadding::ZVSkinPadding() = default;

ZVSkinPadding::ZVSkinPadding(const QVariant &dataStr)
{
    if (!value::isString(dataStr))
        return;
    const QString text = dataStr.toString();
    // The parts are views into text, so text must stay alive and unchanged until the last one is
    // parsed.
    std::array<QStringView, 4> parts;
    if (skinvalue::splitParts(text, u',', parts) != 4)
        return;
    m_topPadding = numtext::integerValue(parts[0]);
    m_rightPadding = numtext::integerValue(parts[1]);
    m_bottomPadding = numtext::integerValue(parts[2]);
    m_leftPadding = numtext::integerValue(parts[3]);
}

QSharedPointer<ZVSkinPadding> ZVSkinPadding::fromEntry(const QVariant &entry)
{
    return value::isString(entry) ? QSharedPointer<ZVSkinPadding>::create(entry) : nullptr;
}

// Takes left, right, top, bottom, which is not the order of the text form: (1, 2, 3, 4) prints as
// "3,2,4,1".
QSharedPointer<ZVSkinPadding> ZVSkinPadding::skinPaddingWithLeft(qint64 left, qint64 right, qint64 top,
                                                                 qint64 bottom)
{
    auto padding = QSharedPointer<ZVSkinPadding>::create();
    padding->m_leftPadding = left;
    padding->m_rightPadding = right;
    padding->m_topPadding = top;
    padding->m_bottomPadding = bottom;
    return padding;
}

void ZVSkinPadding::setTopPadding(qint64 value)
{
    assign("topPadding", m_topPadding, value);
}

void ZVSkinPadding::setRightPadding(qint64 value)
{
    assign("rightPadding", m_rightPadding, value);
}

void ZVSkinPadding::setBottomPadding(qint64 value)
{
    assign("bottomPadding", m_bottomPadding, value);
}

void ZVSkinPadding::setLeftPadding(qint64 value)
{
    assign("leftPadding", m_leftPadding, value);
}

QString ZVSkinPadding::dStr() const
{
    return cformat("%lld,%lld,%lld,%lld", m_topPadding, m_rightPadding, m_bottomPadding, m_leftPadding);
}

void ZVSkinPadding::setDStr(const QString &text)
{
    // What observers see is the getter's value, which the assigned text does not change.
    const QString before = dStr();
    m_assignedText = text;
    kvo::didChangeValueForKey(this, QStringLiteral("dStr"), before, dStr());
}

QSharedPointer<ZVSkinPadding> ZVSkinPadding::copy() const
{
    // The factory and the line below write the new object's fields directly, so copying sends no
    // change notice.
    auto padding = skinPaddingWithLeft(m_leftPadding, m_rightPadding, m_topPadding, m_bottomPadding);
    padding->m_assignedText = m_assignedText;
    return padding;
}
