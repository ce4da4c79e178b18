#pragma once

#include "Color.h"
#include "Geometry.h"
#include "ZVAnimImageBtn.h"
#include "ZVSkinLayoutEngine.h"
#include "ZVSkinSetting.h"

#include <QPointer>
#include <QSharedPointer>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

// Lays out a candidate window from a PC-style skin (a "skin.ini" setting): the background
// picture with its stretch borders, the composition line and the candidates with their
// margins, a separator line between them, the page buttons (the skin's pictures or drawn
// arrows), the passport, menu and custom buttons on their three-by-three grids, the fonts and
// text colours and the window's anchor point.
//
// The engine works with one scheme at a time, chosen when it takes a skin (the display mode):
// 0 the normal scheme H1 (composition line above the candidates), 1 scheme H2 (single-line
// mode, no composition area), used only in single-line mode when its picture exists. Button
// slots: 0 page up, 1 page down, 2 passport, 3 menu, 4.. custom buttons; a slot is shown when
// its button record in the scheme in use says so. No slot at or beyond the slot table is ever
// read or written, whatever count a setting holds.
//
// Rects are in the window's coordinates after a layout: origin at the lower-left corner, y
// up, points. The buttons the engine makes are the window's (sub-views and adorning views);
// the engine only refers to them. Main thread only.
class ZVPCSkinLayoutEngine : public ZVSkinLayoutEngine
{
public:
    static constexpr int kSlotCount = kZVButtonSlotCount;

    ZVPCSkinLayoutEngine();
    // Forgets the buttons without calling into the window: the window owns the engine and its
    // adorning views, and takes those out itself.
    ~ZVPCSkinLayoutEngine() override;

    // Drops the previous skin's buttons, keeps a copy of the setting and builds the window's
    // pictures, fonts, colours and buttons for it.
    void setSkin(const _ZVSkinSetting &setting,
                 const QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> &sourceLoader);
    // Takes the passport, menu and custom buttons out of the window (with every other adorning
    // view) and drops the picture source; everything else stays until the next skin.
    void releaseSkinResource() override;

    // Lays out every sub-view and answers the whole window's rect (origin (0, 0)); the zero
    // rect in single-line mode without candidates.
    Rect layoutEverything() override;
    // Applies the last layout: frames, visibility, the buttons' animations and the window's
    // own frame. Hides the window when the layout found nothing to show.
    void updateView() override;
    // The base behaviour, then the composition line's and the candidates' font.
    void setCurrentFont(const Font &font) override;

    // Builds the pictures, fonts, colours and buttons of the current setting. False when the
    // background picture is missing; the rest is built all the same.
    bool initEverything();
    // A new button, appended to the window's adorning list and placed as a sub-view directly
    // below the composition line. Null without a window.
    ZVAnimImageBtn *createDefaultSubAnimBtn();

    // The engine's own copy of the skin.
    const _ZVSkinSetting &pcSkinCandi() const { return *m_pcSkinCandi; }
    void setPcSkinCandi(const _ZVSkinSetting &setting);
    // The window's single-line mode; it takes effect when the next skin is taken.
    bool singleLineMode() const { return m_singleLineMode; }
    void setSingleLineMode(bool on) { m_singleLineMode = on; }
    // No colour: no separator line.
    std::optional<Color> sepLineColor() const { return m_sepLineColor; }
    void setSepLineColor(const std::optional<Color> &color) { m_sepLineColor = color; }
    // Kept for a second separator line, which nothing draws.
    std::optional<Color> secondSepLineColor() const { return m_secondSepLineColor; }
    void setSecondSepLineColor(const std::optional<Color> &color) { m_secondSepLineColor = color; }

    // Results of the last layout, for the window's scroll animations.
    int32_t currentDisplayMode() const { return m_currentDisplayMode; }
    // The candidate area, separator band and composition area stacked (the middle cell of the
    // whole window's grid).
    Rect rawWholeRect() const { return m_rawWholeRect; }
    // The candidate text, with the drawn page arrows when there are any.
    Rect rawCandRect() const { return m_rawCandRect; }
    Rect gridedWholeRect() const { return m_gridedWholeRect; }
    // The frame of a slot's button; the zero rect for an index outside the slot table.
    Rect rectOfCustomBtnWithIndex(qint64 index) const;
    // The slot's button: the passport button for 2, the menu button for 3, the custom button
    // of slots 4.. (null when the slot has none); null for any other index. Use it rather than
    // a position in the adorning list, which holds only the shown custom slots.
    ZVAnimImageBtn *customBtnWithIndex(qint64 index) const;

    // The other rects of the last layout.
    Rect rawPyRect() const { return m_rawPyRect; }
    Rect marginedPyRect() const { return m_marginedPyRect; }
    Rect marginedSepLineRect() const { return m_marginedSepLineRect; }
    Rect marginedCandRect() const { return m_marginedCandRect; }
    Rect gridedPyRect() const { return m_gridedPyRect; }
    Rect gridedCandRect() const { return m_gridedCandRect; }
    Size bgImgSize() const { return m_bgImgSize; }
    // The number of button slots of the scheme in use, as the setting gives it.
    uint64_t totalBtnCount() const { return m_totalBtnCount; }
    // The scheme of the display mode, which holds the button slots: H2 in mode 1, H1 otherwise.
    const _ZVSkinSchemeH1 &schemeInUse() const;

private:
    QSharedPointer<AnimationFrames> framesNamed(const char *name) const;
    // The skin's font size as a single-precision number, within what a window can show.
    float fontSize() const;

    // Taking a skin.
    void loadFontsAndColors();
    bool initBackgroundBtnWithSkinScheme(const _ZVSkinSchemeH1 &scheme);
    void initAnchorPointWithSkinScheme(const _ZVSkinSchemeH1 &scheme);
    void initPageUpDownBtnWithSkinScheme(const _ZVSkinSchemeH1 &scheme);
    void initPassportBtnWithSkinScheme(const _ZVSkinSchemeH1 &scheme);
    void initSystemMenuBtnWithSkinScheme(const _ZVSkinSchemeH1 &scheme);
    void initCustomViewsWithSkinScheme(const _ZVSkinSchemeH1 &scheme);
    void initButtonSizesWithSkinScheme(const _ZVSkinSchemeH1 &scheme);

    // The steps of a layout.
    void layoutPrepareBaseRectsWithSkinScheme(const _ZVSkinSchemeH1 &scheme);
    void layoutCalcPinyinRects();
    void layoutCalcCandRectsWithSkinScheme(const _ZVSkinSchemeH1 &scheme);
    void layoutCalcWholeRectsWithSkinScheme(const _ZVSkinSchemeH1 &scheme);
    void layoutSetAbsolutePositions();
    void layoutSetBtnAbsolutePositions();
    void layoutSeparatorLine();

    std::unique_ptr<_ZVSkinSetting> m_pcSkinCandi;
    std::array<Rect, kSlotCount> m_btnRects{};
    Rect m_rawPyRect;
    Rect m_rawCandRect;
    Rect m_rawWholeRect;
    Size m_bgImgSize;
    Rect m_marginedPyRect;
    Rect m_marginedSepLineRect;
    Rect m_marginedCandRect;
    Rect m_gridedPyRect;
    Rect m_gridedCandRect;
    Rect m_gridedWholeRect;
    QPointer<ZVAnimImageBtn> m_passportBtn;
    QPointer<ZVAnimImageBtn> m_sysMenuBtn;
    std::array<QPointer<ZVAnimImageBtn>, kSlotCount> m_customBtns;
    std::array<Size, kSlotCount> m_btnSizes{};
    uint64_t m_totalBtnCount = 0;
    std::optional<Color> m_sepLineColor;
    std::optional<Color> m_secondSepLineColor;
    bool m_singleLineMode = false;
    int32_t m_currentDisplayMode = 0;
};
