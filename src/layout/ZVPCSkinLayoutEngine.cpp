/*
 * Turns a skin setting and its picture source into the look of the candidate window: background,
 * fonts, colours, page buttons and the skin's extra buttons. setSkin drops what the former skin
 * left, stores the new source and setting, and runs initEverything, which picks one of two schemes
 * and hands it to the init methods in a fixed order. Those methods share the display mode, the
 * colours and the button pointers, so a later step relies on what an earlier one stored. Pictures
 * are looked up by name through framesNamed, which gives null when there is none.
 */
#include "ZVPCSkinLayoutEngine.h"

#include "AnimationFrames.h"
#include "Image.h"
#include "ScreenScale.h"
#include "ZVAnimBackgroundView.h"
#include "ZVCandTextView.h"
#include "ZVDrawingUtils.h"
#include "ZVImageUtil.h"
#include "ZVPinyinTextView.h"
#include "ZVShadowView.h"
#include "ZVSkinLayoutBasicCandiViewProtocol.h"
#include "ZVTextUtil.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <cmath>
#include <cstring>

namespace {

// A name of the setting as text: the bytes up to the terminator (never past the field, even
// in a setting made without one); null when they are no UTF-8, like a missing name.
QString textOf(const char *bytes)
{
    const std::size_t length = strnlen(bytes, kZVSkinTextBytes);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(QByteArrayView(bytes, qsizetype(length)));
    return utf8.hasError() ? QString() : text;
}

bool hasText(const char *bytes)
{
    // Looks at the first byte alone, so a name that is present but not valid UTF-8 counts as text
    // here, while framesNamed finds no picture for it.
    return bytes[0] != '\0';
}

// The width is three quarters of the font size, rounded up: a size of 14 gives 10.5 and so a
// picture 11 wide and 14 high.
Image arrowPicture(bool left, float fontSize, const Color &color)
{
    const Size size{double(std::ceil(fontSize * 3.0f / 4.0f)), double(fontSize)};
    return Image::drawn(size, ScreenScale::shared().pictureScale(), [&](GraphicsContext &) {
        const Rect rect(Point(), size);
        if (left)
            ZVFillLeftArrowTriangle(color, rect);
        else
            ZVFillRightArrowTriangle(color, rect);
    });
}

Color opaque(const _ZVColor &c)
{
    return Color::calibratedRGB(c.m_red, c.m_green, c.m_blue, 1);
}

} // namespace

// A setting exists from the start, so the methods can read m_pcSkinCandi without a null check
// before a skin is set.
ZVPCSkinLayoutEngine::ZVPCSkinLayoutEngine() : m_pcSkinCandi(std::make_unique<_ZVSkinSetting>()) {}

ZVPCSkinLayoutEngine::~ZVPCSkinLayoutEngine() = default;

void ZVPCSkinLayoutEngine::setPcSkinCandi(const _ZVSkinSetting &setting)
{
    if (&setting != m_pcSkinCandi.get())
        *m_pcSkinCandi = setting;
}

// The reference points into the engine's own setting, so its contents change when setPcSkinCandi
// stores another one.
const _ZVSkinSchemeH1 &ZVPCSkinLayoutEngine::schemeInUse() const
{
    return m_currentDisplayMode == 1 ? m_pcSkinCandi->m_schemeH2.candSkinScheme : m_pcSkinCandi->m_schemeH1;
}

QSharedPointer<AnimationFrames> ZVPCSkinLayoutEngine::framesNamed(const char *name) const
{
    const QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> source = sourceLoader();
    const QString text = textOf(name);
    if (!source || text.isEmpty())
        return nullptr;
    return source->animationFramesByName(text);
}

float ZVPCSkinLayoutEngine::fontSize() const
{
    // The size is held unsigned; a negative one read from a file wraps around.
    return float(ZVSaneFontSize(int64_t(m_pcSkinCandi->m_display.m_fontSize)));
}

// The order matters: releaseSkinResource clears the source, so the new one must be set after it,
// and initEverything reads both the source and the setting. Its result is dropped here; a skin
// without a background stays in use.
void ZVPCSkinLayoutEngine::setSkin(const _ZVSkinSetting &setting,
                                   const QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> &sourceLoader)
{
    releaseSkinResource();
    setSourceLoader(sourceLoader);
    setPcSkinCandi(setting);
    initEverything();
}

// createDefaultSubAnimBtn registers its buttons as adornings of the window, so removing the
// adornings covers them. The pointers are cleared as well, so that the next skin creates its
// buttons anew instead of reusing the old ones.
void ZVPCSkinLayoutEngine::releaseSkinResource()
{
    if (ZVSkinLayoutBasicCandiViewProtocol *window = candiViewLayout())
        window->removeAllAdorningView();
    for (QPointer<ZVAnimImageBtn> &button : m_customBtns)
        button.clear();
    m_passportBtn.clear();
    m_sysMenuBtn.clear();
    setSourceLoader(nullptr);
}

void ZVPCSkinLayoutEngine::setCurrentFont(const Font &font)
{
    ZVSkinLayoutEngine::setCurrentFont(font);
    if (ZVSkinLayoutBasicCandiViewProtocol *window = candiViewLayout()) {
        window->pinyinView()->setFont(font);
        window->candisView()->setFont(font);
    }
}

// Null without a window. The button is registered as an adorning so that releaseSkinResource can
// have it removed, and it lies below the composition line so as not to cover it.
ZVAnimImageBtn *ZVPCSkinLayoutEngine::createDefaultSubAnimBtn()
{
    ZVSkinLayoutBasicCandiViewProtocol *window = candiViewLayout();
    if (!window)
        return nullptr;
    auto *button = new ZVAnimImageBtn();
    window->addAdorningView(button);
    candiView()->addSubview(button, View::Ordering::Below, window->pinyinView());
    return button;
}

// Returns whether the skin has a background picture. The remaining steps run either way; without a
// window nothing is set up and the result is false.
bool ZVPCSkinLayoutEngine::initEverything()
{
    ZVSkinLayoutBasicCandiViewProtocol *window = candiViewLayout();
    if (!window)
        return false;
    ZVShadowView *windowView = candiView();
    ZVAnimBackgroundView *background = window->bgView();
    // From the back: background, page-down, page-up, candidates, composition line.
    windowView->addSubview(window->pinyinView(), View::Ordering::Above, background);
    // Placing a view above the background puts it directly over it and pushes the views added
    // before further forward. The calls therefore run from front to back.
    windowView->addSubview(window->candisView(), View::Ordering::Above, background);
    windowView->addSubview(window->pageUpBtn(), View::Ordering::Above, background);
    windowView->addSubview(window->pageDownBtn(), View::Ordering::Above, background);

    m_currentDisplayMode = 0;
    // Mode 1 needs the single-line setting, a picture name of at least four characters and a file
    // the source can find. If one of these fails, the mode stays 0 and scheme H1 is used.
    if (m_singleLineMode) {
        const QString single = textOf(m_pcSkinCandi->m_schemeH2.candSkinScheme.m_pic);
        const QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> source = sourceLoader();
        if (single.size() >= 4 && source && source->fileExistInSkin(single))
            m_currentDisplayMode = 1;
    }
    const _ZVSkinSchemeH1 &scheme = schemeInUse();

    // Without a background picture the window shows the candidates alone, but everything
    // else still comes from this skin, never from the one shown before.
    const bool hasBackground = initBackgroundBtnWithSkinScheme(scheme);
    // The steps depend on each other. The anchor may be measured from the picture just given to
    // the background view, the page arrows are drawn in the colours and size that come with the
    // fonts and colours, and the button sizes are read from the pictures set before them.
    initAnchorPointWithSkinScheme(scheme);
    loadFontsAndColors();
    initPageUpDownBtnWithSkinScheme(scheme);
    initPassportBtnWithSkinScheme(scheme);
    initSystemMenuBtnWithSkinScheme(scheme);
    initCustomViewsWithSkinScheme(scheme);
    initButtonSizesWithSkinScheme(scheme);
    return hasBackground;
}

bool ZVPCSkinLayoutEngine::initBackgroundBtnWithSkinScheme(const _ZVSkinSchemeH1 &scheme)
{
    const QSharedPointer<AnimationFrames> frames = framesNamed(scheme.m_pic);
    m_bgImgSize = frames ? frames->size() : Size();
    if (frames) {
        const double w = std::trunc(m_bgImgSize.width);
        const double h = std::trunc(m_bgImgSize.height);
        // A border outside the picture is dropped instead of being cut to the limit: with a width
        // of 100, 30.4 becomes 30, but 120 and -5 become 0.
        const auto border = [](double value, double limit) {
            const double b = std::round(value);
            return b < 0 || b > limit ? 0.0 : b;
        };
        double l = border(scheme.m_hLayout.m_loc1, w);
        double r = border(scheme.m_hLayout.m_loc2, w);
        double t = border(scheme.m_vLayout.m_loc1, h);
        double b = border(scheme.m_vLayout.m_loc2, h);
        // Borders that overlap change sides, so the centre becomes the strip they share. With a
        // width of 100, a left border of 70 and a right one of 60 become 40 and 30, leaving a
        // centre from 40 to 70.
        if (l + r > w) {
            const double left = l;
            l = w - r;
            r = w - left;
        }
        if (t + b > h) {
            const double top = t;
            t = h - b;
            b = h - top;
        }
        // The rect starts at the bottom border because its y axis points up. The borders no longer
        // overlap here, so width and height cannot be negative.
        frames->setScaleTpyeWithCenterRect(Rect(l, b, w - l - r, h - b - t), int(scheme.m_hLayout.m_style),
                                           int(scheme.m_vLayout.m_style));
    }
    // Null frames are passed on too, so that the former skin's background does not stay.
    if (ZVSkinLayoutBasicCandiViewProtocol *window = candiViewLayout())
        window->bgView()->setAnimationFrames(frames);
    return !frames.isNull();
}

// In mode 0 the anchor is the one given in scheme H1. In mode 1 it is found from the background
// picture: the candidates' left margin and the row just above the point that the pixel search
// returns.
void ZVPCSkinLayoutEngine::initAnchorPointWithSkinScheme(const _ZVSkinSchemeH1 &scheme)
{
    Point anchor{m_pcSkinCandi->m_schemeH1.m_anchor.x, m_pcSkinCandi->m_schemeH1.m_anchor.y};
    if (m_currentDisplayMode == 1) {
        ZVSkinLayoutBasicCandiViewProtocol *window = candiViewLayout();
        const Image picture = window ? window->bgView()->firstFrame() : Image();
        if (picture.isNull()) {
            anchor = Point{0, -1};
        } else {
            // Measured from the picture's top-left corner, y down: the left, right and bottom
            // borders are left out.
            const Size size = picture.size();
            const _ZVLayout &h = scheme.m_hLayout;
            const _ZVLayout &v = scheme.m_vLayout;
            // The bottom border is left out unless the two borders exceed the picture. With a
            // height of 60, borders of 20 and 15 leave 45 rows to search; borders of 40 and 30
            // would overlap, so all 60 are searched.
            const double height = v.m_loc1 + v.m_loc2 > size.height ? size.height : size.height - v.m_loc2;
            const Rect searched(h.m_loc1, 0, size.width - h.m_loc1 - h.m_loc2, height);
            const Point top = ZVDrawingUtils::topUntransparencePointInRect(searched, picture);
            anchor = Point{scheme.m_candMargin.m_left, top.y - 1};
        }
    }
    // The x value is stored with its sign turned: (12, 5) becomes (-12, 5).
    setAnchorPoint(Point{-anchor.x, anchor.y});
}

void ZVPCSkinLayoutEngine::loadFontsAndColors()
{
    ZVSkinLayoutBasicCandiViewProtocol *window = candiViewLayout();
    if (!window)
        return;
    const _ZVSkinDisplay &display = m_pcSkinCandi->m_display;
    const float size = fontSize();
    Font font = Font::named(ZVFindMatchedFontName(textOf(display.m_chFontName)), size);
    // A font name that is missing or matches nothing falls back to the system font, so the skin
    // font is set in either case.
    if (font.isNull())
        font = Font::systemFont(size);
    setSkinFont(font);

    // The user's own font wins over the skin's. The skin font is still stored above, and it is
    // used when the user has chosen none.
    Font current = window->userPreferedFont();
    if (current.isNull())
        current = skinFont();
    setCurrentFont(current);
    window->pinyinView()->setFont(current);
    window->candisView()->setFont(current);

    const Color pinyinColor = opaque(display.m_pyColor);
    const Color candColor = opaque(display.m_candColor);
    const Color selectedColor = opaque(display.m_candFirstColor);
    setPageUpDownColor(candColor);
    // The disabled colour is the candidate colour at an alpha of 97/255, about 0.38.
    setPageUpDownDisabledColor(Color::calibratedRGB(candColor.redComponent(), candColor.greenComponent(),
                                                    candColor.blueComponent(), double(97.0f / 255.0f)));

    // The separator always comes from scheme H1.
    const _ZVSkinSchemeH1 &h1 = m_pcSkinCandi->m_schemeH1;
    if (m_currentDisplayMode == 1 || !h1.m_useSeparator) {
        setSepLineColor(std::nullopt);
        setSecondSepLineColor(std::nullopt);
    } else {
        setSepLineColor(opaque(h1.m_separatorColor));
        setSecondSepLineColor(Color::calibratedRGB(235.0 / 255, 236.0 / 255, 236.0 / 255, 1));
    }

    window->bgView()->setSepLineColor(sepLineColor());
    window->pinyinView()->setTextColor(pinyinColor);
    window->candisView()->setCandiColor(candColor, selectedColor);
}

// A page button whose slot is switched off is not hidden but gets a drawn arrow, so paging works
// in a skin without button pictures. Slot 0 is page-up and slot 1 page-down.
void ZVPCSkinLayoutEngine::initPageUpDownBtnWithSkinScheme(const _ZVSkinSchemeH1 &scheme)
{
    ZVSkinLayoutBasicCandiViewProtocol *window = candiViewLayout();
    if (!window)
        return;
    const float size = fontSize();
    const Color color = pageUpDownColor().value_or(Color::black());
    const Color disabled = pageUpDownDisabledColor().value_or(Color::black());
    const auto init = [&](ZVAnimImageBtn *button, const _ZVButton &slot, bool left) {
        if (!slot.m_display) {
            button->setAnimationFrames(AnimationFrames::animationFramesFromImage(arrowPicture(left, size, color)));
            button->setInactiveAniFramesAnimationFrames(
                AnimationFrames::animationFramesFromImage(arrowPicture(left, size, disabled)));
            button->setOnPressAnimationFrames(nullptr);
        } else {
            const QSharedPointer<AnimationFrames> normal = framesNamed(slot.m_pic);
            button->setAnimationFrames(normal);
            // Without an inactive name the normal picture serves for both states. A name that is
            // given but cannot be loaded leaves the inactive picture null.
            button->setInactiveAniFramesAnimationFrames(hasText(slot.m_inactivePic) ? framesNamed(slot.m_inactivePic)
                                                                                    : normal);
            button->setOnPressAnimationFrames(hasText(slot.m_doPic) ? framesNamed(slot.m_doPic) : nullptr);
        }
        // The window's page buttons outlive a skin, so the hover picture is cleared for both kinds
        // of slot.
        button->setHoverAnimationFrames(nullptr);
    };
    init(window->pageUpBtn(), scheme.m_buttons[0], true);
    init(window->pageDownBtn(), scheme.m_buttons[1], false);
}

void ZVPCSkinLayoutEngine::initPassportBtnWithSkinScheme(const _ZVSkinSchemeH1 &scheme)
{
    // An existing button is reused when the set-up runs again without a release. The check that
    // follows covers the case without a window, where none can be created.
    if (!m_passportBtn)
        m_passportBtn = createDefaultSubAnimBtn();
    if (!m_passportBtn)
        return;
    const _ZVButton &slot = scheme.m_buttons[2];
    if (!slot.m_display) {
        m_passportBtn->setHidden(true);
        m_passportBtn->setAnimationFrames(nullptr);
        m_passportBtn->setInactiveAniFramesAnimationFrames(nullptr);
        return;
    }
    m_passportBtn->setAnimationFrames(framesNamed(slot.m_pic));
    // Unlike the page buttons, no inactive picture means no inactive look.
    m_passportBtn->setInactiveAniFramesAnimationFrames(framesNamed(slot.m_inactivePic));
    m_passportBtn->setOnPressAnimationFrames(hasText(slot.m_doPic) ? framesNamed(slot.m_doPic) : nullptr);
    m_passportBtn->setHidden(false);
}

void ZVPCSkinLayoutEngine::initSystemMenuBtnWithSkinScheme(const _ZVSkinSchemeH1 &scheme)
{
    if (!m_sysMenuBtn)
        m_sysMenuBtn = createDefaultSubAnimBtn();
    if (!m_sysMenuBtn)
        return;
    const _ZVButton &slot = scheme.m_buttons[3];
    // The button is kept when its slot is off; hiding it and taking its pictures away is enough,
    // and a later scheme can show it again.
    if (!slot.m_display) {
        m_sysMenuBtn->setHidden(true);
        m_sysMenuBtn->setAnimationFrames(nullptr);
        m_sysMenuBtn->setInactiveAniFramesAnimationFrames(nullptr);
        return;
    }
    // The menu has no inactive or pressed look of its own.
    m_sysMenuBtn->setAnimationFrames(framesNamed(slot.m_pic));
    m_sysMenuBtn->setHidden(false);
}

void ZVPCSkinLayoutEngine::initCustomViewsWithSkinScheme(const _ZVSkinSchemeH1 &scheme)
{
    m_totalBtnCount = scheme.m_totalBtnCount;
    const int count = ZVSlotCount(m_totalBtnCount);
    // The loop runs over all the custom slots, not just those in the count, so that a button left
    // from a scheme with more slots loses its picture. Buttons are created just for slots that are
    // displayed.
    for (int i = 4; i < kSlotCount; ++i) {
        QPointer<ZVAnimImageBtn> &button = m_customBtns[i];
        if (i < count && scheme.m_buttons[i].m_display) {
            if (!button)
                button = createDefaultSubAnimBtn();
            if (button)
                button->setAnimationFrames(framesNamed(scheme.m_buttons[i].m_pic));
        } else if (button) {
            button->setAnimationFrames(nullptr);
        }
    }
}

void ZVPCSkinLayoutEngine::initButtonSizesWithSkinScheme(const _ZVSkinSchemeH1 &scheme)
{
    ZVSkinLayoutBasicCandiViewProtocol *window = candiViewLayout();
    if (!window)
        return;
    const auto sizeOf = [&](int slot, const ZVAnimImageBtn *button) {
        // A slot that is switched off has an empty size. The page buttons are measured without
        // this test, because they show a drawn arrow in that case.
        return scheme.m_buttons[slot].m_display && button ? button->maxImageSize() : Size();
    };
    m_btnSizes[0] = window->pageUpBtn()->maxImageSize();
    m_btnSizes[1] = window->pageDownBtn()->maxImageSize();
    m_btnSizes[2] = sizeOf(2, m_passportBtn.data());
    m_btnSizes[3] = sizeOf(3, m_sysMenuBtn.data());
    const int count = ZVSlotCount(m_totalBtnCount);
    for (int i = 4; i < count; ++i)
        m_btnSizes[i] = sizeOf(i, m_customBtns[i].data());
}

Rect ZVPCSkinLayoutEngine::rectOfCustomBtnWithIndex(qint64 index) const
{
    return index >= 0 && index < kSlotCount ? m_btnRects[std::size_t(index)] : Rect();
}

// Slots 0 and 1 give null, since the page buttons belong to the window and are reached through it.
// An index out of range gives null too.
ZVAnimImageBtn *ZVPCSkinLayoutEngine::customBtnWithIndex(qint64 index) const
{
    if (index == 2)
        return m_passportBtn.data();
    if (index == 3)
        return m_sysMenuBtn.data();
    if (index >= 4 && index < kSlotCount)
        return m_customBtns[std::size_t(index)].data();
    return nullptr;
}
