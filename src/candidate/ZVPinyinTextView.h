#pragma once

#include "AttributedString.h"
#include "Color.h"
#include "Font.h"
#include "View.h"
#include "ZVCandidateDataSourceProtocol.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// The composition line of the candidate window: the pinyin typed so far, with a one-point
// caret at the cursor position. Text and caret come from the data source, font and colour from
// the layout engines. The data source is not owned; once it is destroyed the view sees
// none.
class ZVPinyinTextView : public View
{
    Q_OBJECT
public:
    explicit ZVPinyinTextView(const Rect &frame = Rect());

    ZVCandidateDataSourceProtocol *dataSource() const { return m_dataSource; }
    void setDataSource(ZVCandidateDataSourceProtocol *dataSource);
    // setText() with the data source's pinyin text.
    void updatePinyinText();
    // The caret goes where the data source's cursor is.
    void updateCursorLocation();

    // Each of these rebuilds the attributed text.
    void setText(const QString &text);
    void setFont(const Font &font);
    void setTextColor(const Color &color);
    // The text with the attributes; none without text. With type() 1 the character at
    // tempPointIndex() (when it lies in the text) is drawn in the foreground colour at alpha 0.5.
    void updateAttributeString();

    // (0, 0, ceil(text width + 4), ceil(text height)) in single precision; without text the
    // width is 0 and the height the font's point size. Kept as the last layout.
    Rect layoutRect();
    Rect lastLayoutRect() const { return m_layoutRect; }

    // The text in the bounds, then the caret at trunc(width of the text before the cursor) +
    // 0.5, over the whole height, in the foreground colour; also at 0.5 without text.
    void drawRect(const Rect &dirtyRect) override;

    // Plain accessors: setting them does not rebuild the attributed text.
    QString str() const { return m_str; }
    QVariantMap strAttr() const { return m_strAttr; }
    void setStrAttr(const QVariantMap &attributes) { m_strAttr = attributes; }
    std::optional<AttributedString> attrStr() const { return m_attrStr; }
    void setAttrStr(const std::optional<AttributedString> &text) { m_attrStr = text; }
    // Characters before the caret; a position past the text counts as its end.
    qint64 cursorLocation() const { return m_cursorLocation; }
    void setCursorLocation(qint64 location);
    qint64 type() const { return m_type; }
    void setType(qint64 type) { m_type = type; }
    qint64 tempPointIndex() const { return m_tempPointIndex; }
    void setTempPointIndex(qint64 index) { m_tempPointIndex = index; }

private:
    void setup();

    QString m_str;
    QVariantMap m_strAttr;
    std::optional<AttributedString> m_attrStr;
    qint64 m_tempPointIndex = -1;
    qint64 m_type = 0;
    Rect m_layoutRect;
    qint64 m_cursorLocation = 0;
    GuardedPointer<ZVCandidateDataSourceProtocol> m_dataSource;
};
