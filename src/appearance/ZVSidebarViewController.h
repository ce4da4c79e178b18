#pragma once

#include "ZVChangeBgView.h"
#include "ZVTrackingView.h"

#include <QObject>
#include <QPointer>

class QPropertyAnimation;
class ZVCandiEditorViewController;
class ZVMouseOutView;
class ZVStateBtn;

// The tool sidebar beside the canvas: the select and hand tools, zoom in and out, the back
// button (undo), and the canvas background colour: the current-colour button slides out the
// swatch bar when the pointer reaches it, a swatch under the pointer colours the canvas at once,
// and a click on the bar (or the pointer leaving the bar's surroundings, a ZVMouseOutView)
// slides it back. The background colour is a working aid, not part of the skin. The views are
// the Appearance page's; the controller drives them.
class ZVSidebarViewController : public QObject, public ZVChangeBgViewDelegate, public ZVTrackingViewDelegate
{
    Q_OBJECT

public:
    struct Outlets
    {
        ZVStateBtn *selectBtn = nullptr;
        ZVStateBtn *moveBtn = nullptr;
        ZVStateBtn *zoomInBtn = nullptr;
        ZVStateBtn *zoomOutBtn = nullptr;
        ZVStateBtn *backBtn = nullptr;
        ZVTrackingView *bgColorBarView = nullptr;
        ZVChangeBgView *currentBgview = nullptr;
        // The surroundings of the swatch bar: the bar's parent, shown while the bar is out.
        ZVMouseOutView *mouseOutView = nullptr;
    };

    // Slides take this long.
    static constexpr int kSlideMs = 100;

    ZVSidebarViewController(const Outlets &outlets, QObject *parent = nullptr);
    ~ZVSidebarViewController() override;

    ZVCandiEditorViewController *editorViewController() const { return m_editorViewController; }
    void setEditorViewController(ZVCandiEditorViewController *controller) { m_editorViewController = controller; }
    // The widget whose background is the canvas background (the canvas's scroll view).
    QWidget *candView() const { return m_candView; }
    void setCandView(QWidget *view);

    // The tools: the sender's state goes on, the other's off; the canvas edits only with the
    // select tool.
    void setSelectMoveBtnConfig(QObject *sender);
    void setZoomBtnConfig(QObject *sender);
    void setBackBtnConfig();
    // Makes a swatch current (the Appearance page: swatch 1 for every new skin).
    void setSelectColor(qint64 id);

    void selectedColorDidChange() override;
    void showBgColorBar() override;
    Q_INVOKABLE void hidenBgColorBar() override;
    void animationDidFinish();
    bool isShowBgBar() const { return m_isShowBgBar; }

    // The canvas background colour now.
    Color backgroundColor() const { return m_backgroundColor; }

private:
    void updateControls();
    void slideBar(QPoint to);
    QPoint buttonOrigin() const;

    Outlets m_ui;
    QPointer<ZVCandiEditorViewController> m_editorViewController;
    QPointer<QWidget> m_candView;
    QPropertyAnimation *m_slide = nullptr;
    bool m_isShowBgBar = false;
    Color m_backgroundColor = Color::white();
};
