#pragma once

#include "ZVCheckCandDataSource.h"

// The font check's candidates: the check pages' sample for "ping'guo" in the skin's own font,
// with a long sentence as the first candidate when `forLongSentence`, and the page buttons
// active as `canPageUp` and `canPageDown` say (both at first).
class ZVCheckFontCandDataSource : public ZVCheckCandDataSource
{
public:
    bool forLongSentence() const { return m_forLongSentence; }
    void setForLongSentence(bool on) { m_forLongSentence = on; }
    bool canPageUp() const { return m_canPageUp; }
    void setCanPageUp(bool on) { m_canPageUp = on; }
    bool canPageDown() const { return m_canPageDown; }
    void setCanPageDown(bool on) { m_canPageDown = on; }

    QStringList candidates() override;
    QString pinyinText() override;
    Font userPreferedFont() override { return Font(); }
    bool pageUp() override { return m_canPageUp; }
    bool pageDown() override { return m_canPageDown; }

private:
    bool m_forLongSentence = false;
    bool m_canPageUp = true;
    bool m_canPageDown = true;
};
