/*
 * Lets the user type a colour, take a preset or use the shared dialog, and turns all three into
 * text for handleStringColor(), which parses it and calls setColor(). setColor() stores the
 * colour, refreshes swatch and text through buildData(), then notifies observers. Layout runs
 * separately: adjustFrames() places the children, rebuilds the menu rows to the new size and
 * redraws the swatch, so it must run after a change of size or arrow picture. The dialog finds its
 * picker through panelTarget().
 */
#include "ZVColorPickerView.h"

#include "ZVColorHelper.h"
#include "ZVColorPickerMenuView.h"
#include "ZVColorStringFormatter.h"
#include "ZVControlColors.h"
#include "ZVControlPictures.h"
#include "ZVImageView.h"
#include "ZVPictureButton.h"
#include "ZVRoundTextField.h"
#include "ZVYUp.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QWidgetAction>

namespace {

// The picker the shared dialog reports to. A QPointer turns null when its picker is destroyed, so
// the dialog, which outlives pickers, holds no dangling pointer.
QPointer<ZVColorPickerView> &panelTarget()
{
    static QPointer<ZVColorPickerView> target;
    return target;
}

} // namespace

const QList<Color> &ZVColorPickerView::defaultColors()
{
    // Paired by position with defaultColorNames(): the menu reads both lists with one index, so an
    // entry added or moved here needs the same change there.
    static const QList<Color> colors{
        Color::calibratedRGB(0, 0, 0, 1),         Color::calibratedRGB(0, 0, 0, 63 / 255.0),
        Color::calibratedRGB(1.0, 0.2, 0.2, 1),   Color::calibratedRGB(1.0, 0.4, 0.2, 1),
        Color::calibratedRGB(0.6, 0.8, 0.2, 1),   Color::calibratedRGB(0.2, 0.6, 1.0, 1),
        Color::calibratedRGB(1, 1, 1, 1),
    };
    return colors;
}

const QStringList &ZVColorPickerView::defaultColorNames()
{
    static const QStringList names{
        QStringLiteral("纯黑"), QStringLiteral("影黑"), QStringLiteral("幔红"), QStringLiteral("橙橘"),
        QStringLiteral("藤绿"), QStringLiteral("瓷蓝"), QStringLiteral("纯白"),
    };
    return names;
}

QColorDialog *ZVColorPickerView::sharedColorPanel()
{
    static QColorDialog *panel = [] {
        auto *dialog = new QColorDialog;
        dialog->setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::NoButtons);
        // Connected once, when the dialog is made. The target is looked up at each signal, so
        // reopening from another picker redirects the colours without reconnecting.
        QObject::connect(dialog, &QColorDialog::currentColorChanged, [](const QColor &c) {
            if (ZVColorPickerView *picker = panelTarget())
                picker->colorUpdate(Color::calibratedRGB(c.redF(), c.greenF(), c.blueF(), c.alphaF()));
        });
        return dialog;
    }();
    return panel;
}

ZVColorPickerView::ZVColorPickerView(QWidget *parent) : ZVBindableView(parent)
{
    m_menu = new QMenu(this);

    m_outerTextField = new ZVRoundTextField(this);

    m_inputTextField = new QLineEdit(m_outerTextField);
    m_inputTextField->setFrame(false);
    controlcolors::makeDark(m_inputTextField);
    m_inputTextField->setFont(m_outerTextField->font());
    // The formatter answers Acceptable for all text it lets through, so editingFinished also comes
    // for incomplete colours; handleStringColor() sorts those out.
    m_inputTextField->setValidator(new ZVColorStringFormatter(m_inputTextField));
    connect(m_inputTextField, &QLineEdit::editingFinished, this,
            [this] { handleStringColor(m_inputTextField->text()); });

    m_imageView = new ZVImageView(m_outerTextField);
    m_imageView->stackUnder(m_inputTextField);

    m_pickButton = new ZVPictureButton(this);
    m_pickBtnImage = controlpictures::imageNamed(QStringLiteral("noti_dropdown_normal"));
    m_pickButton->setImage(m_pickBtnImage);
    connect(m_pickButton, &QAbstractButton::clicked, this, &ZVColorPickerView::pickButtonClick);

    resize(120, 22);
    // Called directly because Qt holds back the resize event of a widget that is not yet shown.
    adjustFrames();
}

ZVColorPickerView::~ZVColorPickerView()
{
    // Gives up the dialog only if this picker still holds it; another one may have opened it
    // since.
    if (panelTarget() == this)
        panelTarget() = nullptr;
}

void ZVColorPickerView::setColor(const Color &color)
{
    // Without the m_hasColor test, a first colour equal to the default-constructed m_color would
    // be dropped and never shown.
    if (m_hasColor && color == m_color)
        return;
    // An invalid QVariant as the old value tells observers that there was no colour before.
    const QVariant old = m_hasColor ? QVariant::fromValue(m_color) : QVariant();
    m_color = color;
    m_hasColor = true;
    buildData();
    kvo::didChangeValueForKey(this, "color", old, QVariant::fromValue(m_color));
}

void ZVColorPickerView::setEnabled(bool enabled)
{
    const bool old = m_enabled;
    m_enabled = enabled;
    m_inputTextField->setEnabled(enabled);
    m_imageView->setEnabled(enabled);
    m_pickButton->setEnabled(enabled);
    kvo::didChangeValueForKey(this, "enabled", old, enabled);
}

void ZVColorPickerView::setButtonImage(const Image &image)
{
    if (image == m_pickBtnImage)
        return;
    m_pickBtnImage = image;
    m_pickButton->setImage(image);
    adjustFrames();
}

void ZVColorPickerView::buildData()
{
    if (!m_hasColor)
        return;
    // The picture is made at the swatch's present size, so the frames have to be set before this
    // runs.
    m_imageView->setImage(colorhelper::imageWithSize(m_color, Size{double(m_imageView->width()),
                                                                   double(m_imageView->height())}));
    m_inputTextField->setText(colorhelper::hexstringValue(m_color));
}

void ZVColorPickerView::handleStringColor(const QString &text)
{
    // Hexadecimal is tried first, then decimal: "336699" is taken as hexadecimal, while "255,0,0"
    // fails there because of its commas and is read as decimal.
    std::optional<Color> color = colorhelper::colorFromHexColorString(text);
    if (color && !text.startsWith(QLatin1Char('#')))
        m_inputTextField->setText(QStringLiteral("#") + text);
    if (!color) {
        color = colorhelper::colorFromDecimalColorString(text);
        m_inputTextField->setText(text);
        if (!color) {
            buildData();
            return;
        }
    }
    setColor(*color);
    // setColor() returns early for an equal colour, so the text is rewritten here to its full
    // form. Typed "808080" gives 0.5 per component after rounding to two decimals, and 127.5
    // truncates to 7f: the field shows "#ff7f7f7f".
    buildData();
}

void ZVColorPickerView::pickButtonClick()
{
    // The 3 extra points of width make up for the shift of 3 to the left, so the menu still
    // reaches the control's right edge.
    m_menu->setMinimumWidth(width() + 3);
    m_menu->popup(mapToGlobal(QPoint(-3, height())));
}

void ZVColorPickerView::selectColorItem(int index)
{
    if (index >= 0 && index < defaultColors().size()) {
        // Presets take the same path as typed text; the second one, for example, arrives as
        // "63,0,0,0".
        handleStringColor(colorhelper::decimalstringValue(defaultColors().at(index)));
        return;
    }
    QColorDialog *panel = sharedColorPanel();
    panelTarget() = this;
    {
        // Showing the current colour must not send it back as a choice.
        const QSignalBlocker blocker(panel);
        if (m_hasColor)
            panel->setCurrentColor(m_color.toQColor());
    }
    panel->show();
    panel->raise();
}

void ZVColorPickerView::colorUpdate(const Color &color)
{
    const QString text = colorhelper::decimalstringValue(color);
    if (!text.isNull())
        handleStringColor(text);
}

void ZVColorPickerView::resizeEvent(QResizeEvent *event)
{
    ZVBindableView::resizeEvent(event);
    adjustFrames();
}

void ZVColorPickerView::adjustFrames()
{
    const Size picture = m_pickBtnImage.size();
    // resize() below can re-enter through resizeEvent(); the flag makes that inner call return,
    // and the outer one goes on with the new height. An empty picture leaves the layout as it is.
    if (m_adjusting || (picture.width == 0 && picture.height == 0))
        return;
    m_adjusting = true;
    if (picture.height > height())
        resize(width(), int(std::ceil(picture.height)));
    m_adjusting = false;

    // The frames, y up as the layout is given.
    const double W = width();
    const double H = height();
    const double w = picture.width;
    const double h = picture.height;
    // The swatch is a square with side H - 8. At 120 x 22 with an arrow of 18 x 22, S is 14, the
    // rounded field is 102 wide, the text starts at 25 and is 77 wide, and the button starts at
    // 102.
    const double S = H - 8;
    yup::setFrame(m_outerTextField, Rect(0, 1, W - w, H - 1));
    yup::setFrame(m_imageView, Rect(8, 3, S, S));
    yup::setFrame(m_inputTextField, Rect(8 + S + 3, 3, (W - w) - (8 + S + 3), S));
    yup::setFrame(m_pickButton, Rect(W - w, 0, w, h));
    setupPopUpButton();
    buildData();
}

void ZVColorPickerView::setupPopUpButton()
{
    // Deletes the old actions, which the menu owns, and with them their row widgets. The rows
    // carry fixed sizes, so they are made anew at each layout.
    m_menu->clear();
    const Rect swatchFrame = yup::frameOf(m_imageView);
    auto addRow = [this, swatchFrame](const QString &name, const std::optional<Color> &color, int index) {
        auto *row = new ZVColorPickerMenuView;
        row->resize(size());
        row->setMinimumSize(size());
        row->setColor(color);
        row->setColorRect(swatchFrame);
        row->setColorName(name);
        auto *action = new QWidgetAction(m_menu);
        action->setDefaultWidget(row);
        connect(action, &QAction::triggered, this, [this, index] { selectColorItem(index); });
        connect(row, &ZVColorPickerMenuView::released, this, [this, action] {
            // The menu is closed before the action runs, so the colour dialog does not open while
            // the popup is still up.
            m_menu->close();
            action->trigger();
        });
        m_menu->addAction(action);
    };
    for (int i = 0; i < defaultColors().size(); ++i)
        addRow(defaultColorNames().at(i), defaultColors().at(i), i);
    m_menu->addSeparator();
    // The index lies past the presets (7 + 1 = 8), which sends selectColorItem() to the dialog.
    addRow(QStringLiteral("更多"), std::nullopt, int(defaultColors().size()) + 1);
}
