#pragma once

#include <QComboBox>

// The dark 91 x 22 combo box of the stretch types, with the "stretch_push" arrow at its right
// end and its text at (10, 4) from the lower-left corner.
class ZVComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ZVComboBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
