#pragma once

#include "Color.h"
#include "Font.h"
#include "ZVCandLayerNode.h"
#include "ZVDataControl.h"
#include "ZVFontPanel.h"
#include "ZVPaddingSteppers.h"
#include "ZVPageObservations.h"
#include "ZVSettingsPage.h"

#include <QSharedPointer>

#include <memory>

class ZVShadowAdjustViewController;
namespace Ui {
class ZVCandViewController;
}

// The candidate text page: the candidate text layer (`candLayerNode`). Three tabs: the font
// (chosen in the font panel, 12 to 96 points, the same in both text styles) with the colours of
// the highlighted and the other candidates, the layer's shadow, and the four paddings.
class ZVCandViewController : public ZVSettingsPage, public ZVDataControlDelegate, public ZVFontPanelTarget
{
    Q_OBJECT
    Q_PROPERTY(QSharedPointer<ZVCandLayerNode> candLayerNode READ candLayerNode WRITE setCandLayerNode)
    Q_PROPERTY(Font font READ font WRITE setFont)
    Q_PROPERTY(Color focusColor READ focusColor WRITE setFocusColor)
    Q_PROPERTY(Color nonFocusColor READ nonFocusColor WRITE setNonFocusColor)

public:
    static constexpr double kMinFontSize = 12;
    static constexpr double kMaxFontSize = 96;

    explicit ZVCandViewController(QWidget *parent = nullptr);
    ~ZVCandViewController() override;

    QSharedPointer<ZVCandLayerNode> candLayerNode() const { return m_candLayerNode; }
    void setCandLayerNode(const QSharedPointer<ZVCandLayerNode> &node);

    // The font shown: a font outside 12..96 points becomes the same font at 12 or 96.
    Font font() const { return m_font; }
    void setFont(const Font &font);
    // The font button's title: "%@   %dpt", in white.
    void setCurrentFont(const Font &font);
    // The highlighted candidate's colour (hotStyle) and the others' (style); each written
    // into its own text style only.
    Color focusColor() const { return m_focusColor; }
    void setFocusColor(const Color &color);
    Color nonFocusColor() const { return m_nonFocusColor; }
    void setNonFocusColor(const Color &color);

    void buildFontView();
    void setPaddingValue();
    // Opens the font panel on the page's font, with the page as its target.
    void fontChangeBtnClick();
    // A font picked in the panel: held to 12..96 points and written into both text styles as
    // one undo step.
    void changeFont(ZVFontPanel *panel) override;
    // Tags 1 to 4: the top, left, bottom and right padding, held to -1000..1000.
    void setPading(ZVDataControl *control, qint64 value) override;

    ZVShadowAdjustViewController *shadowPage() const { return m_shadowPage; }

private:
    void addObservers();
    void removeObservers();
    void modelChanged(const QString &path, const KVChange &change);
    void refreshForNewNode();
    ZVPaddingSteppers paddingSteppers() const;

    std::unique_ptr<Ui::ZVCandViewController> m_ui;
    ZVPageObservations m_bindDict;
    ZVShadowAdjustViewController *m_shadowPage = nullptr;
    QSharedPointer<ZVCandLayerNode> m_candLayerNode;
    Font m_font;
    Color m_focusColor;
    Color m_nonFocusColor;
};
