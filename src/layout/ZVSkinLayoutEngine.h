#pragma once

#include "Color.h"
#include "Font.h"
#include "Geometry.h"
#include "ZVPadding.h"
#include "ZVSkinLayoutSourceLoaderProtocol.h"

#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <cstddef>
#include <optional>
#include <type_traits>

class ZVCandidateDelegateProtocol;
class ZVShadowView;
class ZVSkinLayoutBasicCandiViewProtocol;

// The common base of the layout engines. A candidate window owns one engine per kind of skin
// description; the engine turns its skin into the frames, pictures, fonts and colours of the
// window's sub-views. The base keeps what every engine shares and answers every operation
// harmlessly: an engine of the base class alone lays out nothing and leaves the window alone.
//
// The engine does not own its window (the window owns the engine); when the window goes, the
// engine sees no window any more.
class ZVSkinLayoutEngine
{
public:
    ZVSkinLayoutEngine();
    virtual ~ZVSkinLayoutEngine();
    ZVSkinLayoutEngine(const ZVSkinLayoutEngine &) = delete;
    ZVSkinLayoutEngine &operator=(const ZVSkinLayoutEngine &) = delete;

    // Lays out every sub-view and answers the window's whole rect; the zero rect here.
    virtual Rect layoutEverything();
    // Applies the computed frames, visibility and animations; nothing here.
    virtual void updateView();
    // Drops what the skin put into the window; nothing here.
    virtual void releaseSkinResource();
    virtual void setCurrentFont(const Font &font);
    // Always the 16-point system font.
    virtual Font currentFont() const;
    // Answers the zero rect.
    virtual Rect layoutVMode(bool flag);

    // The window: a shadow view that answers both the layout protocol and the candidate
    // delegate protocol.
    template <class Window>
    void setCandiView(Window *window)
    {
        static_assert(std::is_base_of_v<ZVShadowView, Window>
                          && std::is_base_of_v<ZVSkinLayoutBasicCandiViewProtocol, Window>
                          && std::is_base_of_v<ZVCandidateDelegateProtocol, Window>,
                      "a candidate window is a ZVShadowView with both protocols");
        assignCandiView(window, window, window);
    }
    void setCandiView(std::nullptr_t) { assignCandiView(nullptr, nullptr, nullptr); }
    // Null without a window (also once the window is destroyed).
    ZVShadowView *candiView() const;
    ZVSkinLayoutBasicCandiViewProtocol *candiViewLayout() const;
    ZVCandidateDelegateProtocol *candiViewDelegate() const;

    QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> sourceLoader() const { return m_sourceLoader; }
    void setSourceLoader(const QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> &loader) { m_sourceLoader = loader; }
    // The colour of the page buttons' built-in pictures, and of their inactive pictures.
    std::optional<Color> pageUpDownColor() const { return m_pageUpDownColor; }
    virtual void setPageUpDownColor(const std::optional<Color> &color) { m_pageUpDownColor = color; }
    std::optional<Color> pageUpDownDisabledColor() const { return m_pageUpDownDisabledColor; }
    void setPageUpDownDisabledColor(const std::optional<Color> &color) { m_pageUpDownDisabledColor = color; }
    // The window's offset from the text cursor.
    Point anchorPoint() const { return m_anchorPoint; }
    void setAnchorPoint(Point point) { m_anchorPoint = point; }
    // The skin's own candidate font; the null font when it has none.
    Font skinFont() const { return m_skinFont; }
    void setSkinFont(const Font &font) { m_skinFont = font; }
    QString skinID() const { return m_skinID; }
    void setSkinID(const QString &skinID) { m_skinID = skinID; }
    QString skinName() const { return m_skinName; }
    void setSkinName(const QString &skinName) { m_skinName = skinName; }
    // Kept for the window; no engine reads it.
    _ZVPadding vModeCandPadding() const { return m_vModeCandPadding; }
    void setVModeCandPadding(const _ZVPadding &padding) { m_vModeCandPadding = padding; }

private:
    void assignCandiView(ZVShadowView *view, ZVSkinLayoutBasicCandiViewProtocol *layout,
                         ZVCandidateDelegateProtocol *delegate);

    QPointer<ZVShadowView> m_candiView;
    ZVSkinLayoutBasicCandiViewProtocol *m_candiViewLayout = nullptr;
    ZVCandidateDelegateProtocol *m_candiViewDelegate = nullptr;
    QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> m_sourceLoader;
    std::optional<Color> m_pageUpDownColor;
    std::optional<Color> m_pageUpDownDisabledColor;
    Point m_anchorPoint;
    Font m_skinFont;
    QString m_skinID;
    QString m_skinName;
    _ZVPadding m_vModeCandPadding;
};
