#pragma once

#include "Color.h"

#include <QWidget>

// What the current-colour button tells the sidebar.
class ZVChangeBgViewDelegate
{
public:
    virtual ~ZVChangeBgViewDelegate() = default;
    virtual void showBgColorBar() = 0;
};

// The sidebar's current-colour button: a swatch of the canvas background colour with a small
// triangle; when the pointer reaches it, it takes its hover look and the swatch bar slides out.
class ZVChangeBgView : public QWidget
{
    Q_OBJECT

public:
    explicit ZVChangeBgView(QWidget *parent = nullptr);

    Color contentColor() const { return m_contentColor; }
    void setContentColor(const Color &color);
    bool trackEntered() const { return m_trackEntered; }
    // Leaves the hover look.
    void setDisplay();
    ZVChangeBgViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZVChangeBgViewDelegate *delegate) { m_delegate = delegate; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;

private:
    Color m_contentColor = Color::white();
    bool m_trackEntered = false;
    ZVChangeBgViewDelegate *m_delegate = nullptr;
};
