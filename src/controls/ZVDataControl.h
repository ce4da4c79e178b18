#pragma once

#include "Image.h"

#include <QWidget>

class QLineEdit;
class ZVDataControl;
class ZVPictureButton;

// What a stepper tells its page: every committed integer. Optional: a delegate that does not
// override it hears nothing.
class ZVDataControlDelegate
{
public:
    virtual ~ZVDataControlDelegate() = default;
    virtual bool answersSetPading() const { return true; }
    virtual void setPading(ZVDataControl *control, qint64 value) = 0;
};

// The number stepper of the settings pages: a number in a text field with a + and a - button,
// drawn with the dark bezel. It knows no limits; the page clamps and shows the result with
// setIntValue(). A stepper from an interface file (the plain constructor) starts in float mode
// and reports nothing until its page's first setIntValue(); one made for a frame starts in
// integer mode.
//
// `intValue` is reachable by key-value coding, and every assignment of it (by the page, a
// step or typed text) is reported to key-value observers.
class ZVDataControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qint64 intValue READ intValue WRITE setIntValue)

public:
    // As an interface file makes it: float mode.
    explicit ZVDataControl(QWidget *parent = nullptr);
    // Made in code for a frame (y down, as Qt's geometry): integer mode.
    ZVDataControl(const QRect &frame, QWidget *parent);

    qint64 intValue() const { return m_intValue; }
    // Stores the value, switches to integer mode and shows it.
    void setIntValue(qint64 value);
    float floatValue() const { return m_floatValue; }
    void setFloatValue(float value);
    bool isIntMode() const { return m_isInt; }

    // One step from the shown text (also text typed but not committed), then the report.
    void add();
    void minus();
    // Commits the typed text (no number reads as 0), then the report.
    void controlTextDidEndEditing();
    void setDelegatPading();

    // Enables or disables the whole stepper; disabled buttons show their disabled pictures.
    void setControlEnabled(bool enabled);

    ZVDataControlDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZVDataControlDelegate *delegate) { m_delegate = delegate; }

    QLineEdit *showText() const { return m_showText; }
    ZVPictureButton *addBtn() const { return m_addBtn; }
    ZVPictureButton *minusBtn() const { return m_minusBtn; }
    // The pictures of the enabled buttons (shown again after setControlEnabled(true)).
    void setButtonImages(const Image &add, const Image &minus);

    Q_INVOKABLE void awakeFromNib();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void layoutSubviews();
    void showInteger(qint64 value);
    void showFloat(float value);

    qint64 m_intValue = 0;
    float m_floatValue = 0;
    bool m_isInt = false;
    QLineEdit *m_showText = nullptr;
    ZVPictureButton *m_addBtn = nullptr;
    ZVPictureButton *m_minusBtn = nullptr;
    Image m_addImage;
    Image m_minusImage;
    ZVDataControlDelegate *m_delegate = nullptr;
};
