#pragma once

#include <QWidget>

// The font check's backdrop: a plain grey (131, 131, 131).
class ZVCheckFontBGView : public QWidget
{
    Q_OBJECT

public:
    explicit ZVCheckFontBGView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
