/*
 * Holds one element-list entry and orders entries by drawing level alone, so two different
 * elements on the same level compare as 0.
 */
#include "ZVFacadeViewLevelObj.h"

ZVFacadeViewLevelObj::ZVFacadeViewLevelObj(qint64 level, const QString &name, qint64 type, qint64 charIndex,
                                           QObject *parent)
    : QObject(parent), m_level(level), m_name(name), m_type(type), m_charIndex(charIndex)
{
}

int ZVFacadeViewLevelObj::compare(const ZVFacadeViewLevelObj &other) const
{
    if (m_level > other.m_level)
        return 1;
    return m_level == other.m_level ? 0 : -1;
}
