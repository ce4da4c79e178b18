#pragma once

#include "ZVImageView.h"

#include <QVariantMap>

// Hears the clicks on an alignment grid.
class ZVPositionBgViewDelegate
{
public:
    virtual ~ZVPositionBgViewDelegate() = default;
    // {"px": x, "py": y}: the click in the grid's own coordinates (origin at its lower-left
    // corner, y up), each formatted "%f".
    virtual void setMousePoint(const QVariantMap &point) = 0;
};

// The alignment grid: its picture, and every mouse press told to the delegate.
class ZVPositionBgView : public ZVImageView
{
    Q_OBJECT

public:
    explicit ZVPositionBgView(QWidget *parent = nullptr);

    ZVPositionBgViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZVPositionBgViewDelegate *delegate) { m_delegate = delegate; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    ZVPositionBgViewDelegate *m_delegate = nullptr;
};
