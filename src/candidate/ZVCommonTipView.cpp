/*
 * Creates two picture buttons at construction and afterwards changes only their backgrounds,
 * colours, titles and places. The setters mostly store a value and ask for a redraw;
 * layoutRectWithWidth() is where the title's colour, the button titles and the positions are
 * worked out together. Set the title, the button titles and the selected colour before calling it.
 * A click comes back through buttonClick(), which turns the button into a number for the delegate.
 */
#include "ZVCommonTipView.h"

#include "AttributedString.h"
#include "GraphicsContext.h"
#include "TextAttributes.h"
#include "ZVAppImages.h"
#include "ZVCandidateDelegateProtocol.h"
#include "ZVCandidateRunLog.h"
#include "ZVCandidateTexts.h"
#include "ZVCommonTipButton.h"

#include <cmath>

namespace {
constexpr qint64 kLog = 28;
constexpr double kTitleFontSize = 13;
constexpr double kButtonGap = 10;
} // namespace

ZVCommonTipView::ZVCommonTipView(const Rect &frame)
    : View(frame)
{
    initSetting();
}

void ZVCommonTipView::initSetting()
{
    ZVCAND_LOG_BEG(kLog);
    m_title = QString();
    m_selfH = kHeight;
    m_titleAttrDict = {
        {TextAttributes::foregroundColor, QVariant::fromValue(Color::calibratedRGB(0, 0, 0, 1))},
        {TextAttributes::font, QVariant::fromValue(candtext::tipFont(kTitleFontSize))},
    };
    // This position holds only until the first layout, which computes its own.
    m_titlePos = Point{64, 0};

    // The picture is stored before its button exists, so the setter leaves the background alone
    // and makeButton() supplies it. No tint colour is set yet, so the first backgrounds are the
    // plain pictures.
    const Image other = imageByName(QStringLiteral("oldVer"));
    setOtherImg(other);
    m_otherButton = makeButton(other);
    const Image action = imageByName(QStringLiteral("newVer"));
    setActionImg(action);
    m_actionButton = makeButton(action);
}

ZVCommonTipButton *ZVCommonTipView::makeButton(const Image &picture)
{
    // The button's frame comes from this first picture. Later pictures replace the background
    // only, and the layout goes on reading the size from this frame.
    auto *button = new ZVCommonTipButton(Rect(Point(), picture.size()));
    // The button passes itself as the sender, because buttonClick() tells the two buttons apart by
    // pointer.
    button->setAction([this, button] { buttonClick(button); });
    Image background = copyByImage(picture);
    background.setSize(picture.size());
    button->setBgImg(background);
    addSubview(button);
    return button;
}

void ZVCommonTipView::setDelegate(ZVCandidateDelegateProtocol *delegate)
{
    ZVCAND_LOG_BEG(kLog);
    m_delegate = delegate;
}

// Only a redraw is asked for. The buttons and the bar's width depend on the title's width, so they
// follow at the next layoutRectWithWidth().
void ZVCommonTipView::setTitle(const QString &title)
{
    ZVCAND_LOG_VALUE(kLog, "text", title);
    m_title = title;
    setNeedsDisplay();
}

void ZVCommonTipView::setTitleAttrDict(const QVariantMap &attributes)
{
    m_titleAttrDict = attributes;
    setNeedsDisplay();
}

void ZVCommonTipView::setTitlePos(Point position)
{
    m_titlePos = position;
    setNeedsDisplay();
}

void ZVCommonTipView::setTipType(qint64 type)
{
    ZVCAND_LOG_VALUE(kLog, "type", type);
    m_tipType = type;
}

void ZVCommonTipView::setSkinColor(const std::optional<Color> &color)
{
    ZVCAND_LOG_BEG(kLog);
    // An equal colour ends the call early. Changing to none is stored but leaves the action
    // button's text in its last colour.
    if (color == m_skinColor)
        return;
    m_skinColor = color;
    if (color)
        m_actionButton->setTextColor(*color);
}

// The buttons change at once, while the bar's own title takes the new colour only when the next
// layout rebuilds its attributes.
void ZVCommonTipView::setSelectedCandiColor(const std::optional<Color> &color)
{
    ZVCAND_LOG_BEG(kLog);
    if (color == m_selectedCandiColor)
        return;
    // This must be stored before the loop below, since copyByImage() reads the tint from it. With
    // none, the loop puts the untinted pictures back.
    m_selectedCandiColor = color;
    if (color)
        m_otherButton->setTextColor(*color);
    // Both pictures are tinted with the new colour.
    for (const auto &[button, picture] : {std::pair{m_otherButton, m_otherImg}, std::pair{m_actionButton, m_actionImg}}) {
        // A button without a picture keeps the background it has.
        if (picture.isNull())
            continue;
        Image background = copyByImage(picture);
        background.setSize(picture.size());
        button->setBgImg(background);
    }
}

void ZVCommonTipView::setOtherImg(const Image &image)
{
    ZVCAND_LOG_BEG(kLog);
    if (image == m_otherImg)
        return;
    m_otherImg = image;
    // The button is null only while initSetting() runs. Later calls tint the new picture before it
    // is shown, and m_otherImg keeps the untinted one so that another colour can be applied from
    // it.
    if (m_otherButton) {
        Image background = copyByImage(image);
        background.setSize(image.size());
        m_otherButton->setBgImg(background);
    }
}

void ZVCommonTipView::setActionImg(const Image &image)
{
    ZVCAND_LOG_BEG(kLog);
    if (image == m_actionImg)
        return;
    m_actionImg = image;
    if (m_actionButton) {
        Image background = copyByImage(image);
        background.setSize(image.size());
        m_actionButton->setBgImg(background);
    }
}

Rect ZVCommonTipView::layoutRectWithWidth(float width, float offsetX)
{
    ZVCAND_LOG_VALUE(kLog, "width", width);
    ZVCAND_LOG_VALUE(kLog, "offsetX", offsetX);
    // The title takes the selected-candidate colour; without one it has no attributes of its
    // own and is measured and drawn in the defaults.
    const QVariant font = m_titleAttrDict.value(TextAttributes::font);
    QVariantMap attributes;
    if (m_selectedCandiColor) {
        attributes.insert(TextAttributes::foregroundColor, QVariant::fromValue(*m_selectedCandiColor));
        if (font.isValid())
            attributes.insert(TextAttributes::font, font);
    }
    // The stored dictionary is replaced, not merged: keys other than colour and font go, and a
    // font left out here is also absent at the next layout unless setTitleAttrDict() supplies it
    // again.
    m_titleAttrDict = attributes;
    const Font titleFont = attributes.contains(TextAttributes::font) ? font.value<Font>() : Font();
    // A null font is passed on as no font attribute, so the measured size matches what drawRect()
    // draws with the same dictionary.
    const Size titleSize = getTextVisibleSize(m_title, titleFont);

    m_offsetX = std::trunc(offsetX);
    // A title 18 high in a bar of 30 gets y = (30 - 18) * 0.5 = 6, or 7 in the tip font.
    double titleY = (m_selfH - titleSize.height) * 0.5;
    if (!titleFont.isNull() && titleFont.fontName() == candtext::kTipFontName)
        titleY += 1;
    m_titlePos = Point{m_offsetX, titleY};

    for (const auto &[button, title] : {std::pair{m_otherButton, m_otherButtonTitle},
                                        std::pair{m_actionButton, m_actionButtonTitle}}) {
        if (title && title->isEmpty()) {
            // A hidden button keeps its previous title text, because setTitleStr() is skipped for
            // it.
            button->setHidden(true);
        } else {
            button->setTitleStr(title);
            button->setHidden(false);
        }
    }

    // The buttons start from the untruncated offset, unlike the title. With offsetX 12.5, a title
    // 50 wide and buttons 40 wide, the title is at 12, the other button at 72.5 and the action
    // button at 122.5. The bar's width is then 122.5 + 40 + 12 + 5 = 179.5.
    double x = double(offsetX) + titleSize.width + kButtonGap;
    const Size otherSize = m_otherButton->frame().size;
    m_otherButton->setFrameOrigin(Point{x, (m_selfH - otherSize.height) * 0.5});
    m_otherButton->setNeedsDisplay();
    x += otherSize.width + kButtonGap;
    const Size actionSize = m_actionButton->frame().size;
    m_actionButton->setFrameOrigin(Point{x, (m_selfH - actionSize.height) * 0.5});
    m_actionButton->setNeedsDisplay();
    x += actionSize.width + m_offsetX + 5;

    setFrame(Rect(0, 0, x, m_selfH));
    setHidden(false);
    setNeedsDisplay();
    return frame();
}

void ZVCommonTipView::buttonClick(const View *sender)
{
    ZVCAND_LOG_BEG(kLog);
    // An unknown or null sender keeps 0, and that 0 is still sent to the delegate.
    qint64 number = 0;
    if (sender && sender == m_actionButton)
        number = kActionButton;
    else if (sender && sender == m_otherButton)
        number = kOtherButton;
    // The method is optional for a delegate, so it is asked first whether it answers.
    if (m_delegate && m_delegate->respondsTo(ZVCandidateDelegateProtocol::Optional::buttonInTipViewClick))
        m_delegate->buttonInTipViewClick(number);
}

void ZVCommonTipView::drawRect(const Rect &)
{
    GraphicsContext *gc = GraphicsContext::current();
    if (!gc || m_title.isEmpty())
        return;
    // The position is the one left by the last layout or setTitlePos(); nothing is measured while
    // drawing.
    AttributedString(m_title, m_titleAttrDict).drawAtPoint(*gc, m_titlePos);
}

Size ZVCommonTipView::getTextVisibleSize(const QString &text, const Font &font)
{
    QVariantMap attributes;
    if (!font.isNull())
        attributes.insert(TextAttributes::font, QVariant::fromValue(font));
    return AttributedString(text, attributes).size();
}

Image ZVCommonTipView::imageByName(const QString &name)
{
    ZVCAND_LOG_VALUE(kLog, "name", name);
    return ZVAppImages::imageByName(name);
}

Image ZVCommonTipView::copyByImage(const Image &image) const
{
    // Without a picture or a colour there is nothing to tint, and the argument itself is returned.
    if (image.isNull() || !m_selectedCandiColor)
        return image;
    return copyFilterCGImage(image, *m_selectedCandiColor);
}

Image ZVCommonTipView::copyFilterCGImage(const Image &image, const Color &color)
{
    return ZVAppImages::copyFilterCGImage(image, color);
}
