/*
 * Gives the do-nothing answers that a concrete engine overrides, and holds the link to the window
 * as three pointers to one object: a guarded ZVShadowView pointer and two plain interface
 * pointers.
 */
#include "ZVSkinLayoutEngine.h"

#include "ZVShadowView.h"

ZVSkinLayoutEngine::ZVSkinLayoutEngine() = default;

ZVSkinLayoutEngine::~ZVSkinLayoutEngine() = default;

Rect ZVSkinLayoutEngine::layoutEverything()
{
    return Rect();
}

void ZVSkinLayoutEngine::updateView() {}

void ZVSkinLayoutEngine::releaseSkinResource() {}

void ZVSkinLayoutEngine::setCurrentFont(const Font &font)
{
    Q_UNUSED(font);
}

Font ZVSkinLayoutEngine::currentFont() const
{
    return Font::systemFont(16);
}

Rect ZVSkinLayoutEngine::layoutVMode(bool flag)
{
    Q_UNUSED(flag);
    return Rect();
}

void ZVSkinLayoutEngine::assignCandiView(ZVShadowView *view, ZVSkinLayoutBasicCandiViewProtocol *layout,
                                         ZVCandidateDelegateProtocol *delegate)
{
    m_candiView = view;
    m_candiViewLayout = layout;
    m_candiViewDelegate = delegate;
}

ZVShadowView *ZVSkinLayoutEngine::candiView() const
{
    return m_candiView.data();
}

ZVSkinLayoutBasicCandiViewProtocol *ZVSkinLayoutEngine::candiViewLayout() const
{
    // Only the QPointer becomes null when the window is destroyed; the plain interface pointer
    // keeps its old address. So the guarded pointer decides whether the interface may still be
    // handed out.
    return m_candiView ? m_candiViewLayout : nullptr;
}

ZVCandidateDelegateProtocol *ZVSkinLayoutEngine::candiViewDelegate() const
{
    return m_candiView ? m_candiViewDelegate : nullptr;
}
