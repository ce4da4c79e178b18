#pragma once

#include <QScrollArea>

#include <memory>

class Window;
class WindowHost;
class ZVMovableView;

// The scroll view of a preview stage: it shows a window whose content view is the stage
// (`movableShowView`), as large as the visible area, so the stage's notification views live
// in the kit view tree where they can be animated. Pages find it in their interface file.
class ZVStageScrollView : public QScrollArea
{
    Q_OBJECT

public:
    explicit ZVStageScrollView(QWidget *parent = nullptr);
    ~ZVStageScrollView() override;

    ZVMovableView *movableShowView() const { return m_stage; }
    Window *stageWindow() const { return m_window.get(); }
    WindowHost *host() const { return m_host; }

    // Sizes the stage to the scroll view as the interface file laid it out.
    Q_INVOKABLE void awakeFromNib();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitStage(QSize size);

    std::unique_ptr<Window> m_window;
    WindowHost *m_host = nullptr;
    ZVMovableView *m_stage = nullptr;
};
