/*
 * Answers with either the base class's sample or one led by a long sentence, for testing wide
 * candidate windows.
 */
#include "ZVCheckFontCandDataSource.h"

QStringList ZVCheckFontCandDataSource::candidates()
{
    if (!m_forLongSentence)
        return ZVCheckCandDataSource::candidates();
    return {QStringLiteral("赵客缦胡缨吴钩霜雪明银鞍照白马飒沓如流星"), QString(), QStringLiteral("赵"),
            QStringLiteral("照"), QStringLiteral("兆")};
}

QString ZVCheckFontCandDataSource::pinyinText()
{
    return QStringLiteral("ping'guo");
}
