#pragma once

#include "Color.h"
#include "Image.h"
#include "ZVBindableView.h"

#include <QList>
#include <QStringList>

class QColorDialog;
class QLineEdit;
class QMenu;
class ZVImageView;
class ZVPictureButton;
class ZVRoundTextField;

// The colour control of the pages: a swatch and the colour's hexadecimal text in a rounded
// field, and an arrow that opens a menu of seven preset colours and "更多" (the colour
// dialog). Bindable: `color` and `enabled`. Every colour the user applies (typed text at the
// end of editing, a preset, the dialog) goes through handleStringColor() and setColor(), so
// it reaches the model only through the binding.
class ZVColorPickerView : public ZVBindableView
{
    Q_OBJECT
    Q_PROPERTY(Color color READ color WRITE setColor)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled)

public:
    explicit ZVColorPickerView(QWidget *parent = nullptr);
    ~ZVColorPickerView() override;

    // Without a colour yet (hasColor() false) the swatch and the text are empty.
    Color color() const { return m_color; }
    bool hasColor() const { return m_hasColor; }
    // An equal colour changes nothing; another is stored, shown and reported.
    void setColor(const Color &color);
    bool enabled() const { return m_enabled; }
    // Enables or disables the swatch, the text and the arrow; reported every time.
    void setEnabled(bool enabled);

    Image buttonImage() const { return m_pickBtnImage; }
    void setButtonImage(const Image &image);

    // Shows the colour: the swatch and its hexadecimal text.
    void buildData();
    // Applies a typed or chosen text: hexadecimal ("#" optional) or decimal; anything else
    // puts the current colour's text back.
    void handleStringColor(const QString &text);
    // Opens the preset menu.
    void pickButtonClick();
    // A menu row by its index: a preset, or (after the separator) "更多".
    void selectColorItem(int index);
    // A colour from the colour dialog; one without an RGB form is ignored.
    void colorUpdate(const Color &color);

    static const QList<Color> &defaultColors();
    static const QStringList &defaultColorNames();
    // The one colour dialog of the process; it sends its colours to the picker that opened it
    // last.
    static QColorDialog *sharedColorPanel();

    QLineEdit *inputTextField() const { return m_inputTextField; }
    ZVImageView *swatch() const { return m_imageView; }
    ZVPictureButton *pickButton() const { return m_pickButton; }
    QMenu *menu() const { return m_menu; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void adjustFrames();
    void setupPopUpButton();

    QMenu *m_menu = nullptr;
    ZVRoundTextField *m_outerTextField = nullptr;
    QLineEdit *m_inputTextField = nullptr;
    ZVImageView *m_imageView = nullptr;
    ZVPictureButton *m_pickButton = nullptr;
    Image m_pickBtnImage;
    bool m_enabled = false;
    Color m_color;
    bool m_hasColor = false;
    bool m_adjusting = false;
};
