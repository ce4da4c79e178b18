#pragma once

#include "Font.h"
#include "View.h"

#include <QVariantMap>

class PushButton;
class TextField;

// The help block shown in place of candidates when the V-mode or the U-mode starts without a
// candidate: a multi-line explanation, a short line and a link-like button on the row of the
// last explanation line. The owner hooks the button's action and sets the offset before each
// layout.
class ZVModeTipView : public View
{
    Q_OBJECT
public:
    explicit ZVModeTipView(const Rect &frame = Rect());

    // The same face at the tip's own size (12) in all three styles; the given size is not used.
    void setFont(const Font &font);

    // Lay the subviews out for one mode and answer the block's rect (this view's coordinates).
    // May lower the stored offset's y by the button's padding.
    Rect layoutVModeTipView();
    Rect layoutUmodeTipView();

    PushButton *formulaListBtn() const { return m_formulaListBtn; }
    TextField *longTipView() const { return m_longTipView; }
    TextField *shortTipView() const { return m_shortTipView; }

    // Ordinary text: grey and the tip font.
    QVariantMap candsAttr() const { return m_candsAttr; }
    void setCandsAttr(const QVariantMap &attributes) { m_candsAttr = attributes; }
    // The button title: orange and the tip font.
    QVariantMap onSelectedCandsAttr() const { return m_onSelectedCandsAttr; }
    void setOnSelectedCandsAttr(const QVariantMap &attributes) { m_onSelectedCandsAttr = attributes; }
    // Faint text: grey at half alpha and the tip font.
    QVariantMap transCandsAttr() const { return m_transCandsAttr; }
    void setTransCandsAttr(const QVariantMap &attributes) { m_transCandsAttr = attributes; }
    // Left and bottom offset of the block; (3, 0) at first.
    Point offset() const { return m_offset; }
    void setOffset(Point offset) { m_offset = offset; }

private:
    struct ModeTexts;
    void setup();
    Rect layout(const ModeTexts &texts);

    PushButton *m_formulaListBtn = nullptr;
    TextField *m_longTipView = nullptr;
    TextField *m_shortTipView = nullptr;
    Point m_offset;
    QVariantMap m_candsAttr;
    QVariantMap m_onSelectedCandsAttr;
    QVariantMap m_transCandsAttr;
    float m_fontSize = 12;
};
