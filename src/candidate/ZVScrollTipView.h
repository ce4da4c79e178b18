#pragma once

#include "AttributedString.h"
#include "Color.h"
#include "Image.h"
#include "View.h"

#include <QPointer>
#include <QVariantMap>

class PushButton;
class ZVCandTextView;

// The one-line tip under the candidate rows in scroll mode: "卷轴模式，全新翻页体验" and two
// picture buttons, "关闭卷轴" (back to paging) and "我知道了" (keep the scroll mode), whose
// clicks go to the candidate text view. 30 points high.
class ZVScrollTipView : public View
{
    Q_OBJECT
public:
    explicit ZVScrollTipView(const Rect &frame = Rect());

    // Sizes and shows the tip at the y position `height` (truncated) and the left offset
    // `offsetX` (truncated) and answers its width; `width` only goes to the run log.
    float calcMaxWidthWithWidth(float width, float height, float offsetX);

    void drawRect(const Rect &dirtyRect) override;

    // The button actions: passed on to the delegate.
    void useOldVersion();
    void useScrollMode();

    // Whether the button pictures have two pixels per point; fixed when the view is made.
    bool isRetina() const { return m_isRetina; }

    QVariantMap tipAttr() const { return m_tipAttr; }
    void setTipAttr(const QVariantMap &attributes) { m_tipAttr = attributes; }
    Color skinColor() const { return m_skinColor; }
    void setSkinColor(const Color &color);
    Image oldVerCGImg() const { return m_oldVerCGImg; }
    void setOldVerCGImg(const Image &image) { m_oldVerCGImg = image; }
    Image newVerCGImg() const { return m_newVerCGImg; }
    void setNewVerCGImg(const Image &image) { m_newVerCGImg = image; }
    // Not owned.
    ZVCandTextView *delegate() const { return m_delegate; }
    void setDelegate(ZVCandTextView *delegate) { m_delegate = delegate; }

    PushButton *oldVerButton() const { return m_oldVerBtn; }
    PushButton *newVerButton() const { return m_newVerBtn; }

private:
    void setup();
    // The button pictures' size in points: their pixel size, halved on a Retina screen.
    Size buttonSize() const;
    QVariantMap labelAttributes(const Color &color) const;
    Color selectedColor() const;

    QVariantMap m_tipAttr;
    AttributedString m_tipStr;
    PushButton *m_oldVerBtn = nullptr;
    PushButton *m_newVerBtn = nullptr;
    Color m_skinColor;
    float m_offsetX = 0;
    Image m_oldVerCGImg;
    Image m_newVerCGImg;
    QPointer<ZVCandTextView> m_delegate;
    bool m_isRetina = false;
};
