/*
 * Wraps a QLineEdit or a QPlainTextEdit in a bindable view with optional step buttons. A user's
 * edit reaches controlTextDidChange(), which filters the text by m_type and hands the result to
 * setTxtValue() and, for integers, to setIntValue(). Those setters store the value, show it and
 * then report the change. showText() is the common way back into the inner field and must not
 * start another round of filtering, which is what m_showing prevents for the multi-line control.
 */
#include "ZVTextField.h"

#include "CFormat.h"
#include "NumberText.h"
#include "ZVControlColors.h"
#include "ZVImageTrimming.h"
#include "ZVPictureButton.h"
#include "ZVYUp.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBoundaryFinder>

namespace {

// The limit counts the characters looked at, not those kept: with limit 3, "a1b2" is read as "a1b"
// and yields "1". A limit of 0 or less means the whole text.
qsizetype scanLength(const QString &text, qint64 limit)
{
    return (limit > 0 && limit < text.size()) ? qsizetype(limit) : text.size();
}

} // namespace

ZVTextField::ZVTextField(QWidget *parent) : ZVBindableView(parent)
{
    m_plusBtn = new ZVPictureButton(this);
    m_minusBtn = new ZVPictureButton(this);
    connect(m_plusBtn, &QAbstractButton::clicked, this, &ZVTextField::plusClick);
    connect(m_minusBtn, &QAbstractButton::clicked, this, &ZVTextField::minusClick);
    makeTextField(true);
    showText(cformat("%ld", m_intValue));
    resize(70, 20);
    layoutSubviews();
}

// Replaces the inner control. Text and enabled state are read before the old control is deleted,
// and are given to the new one together with the placeholder.
void ZVTextField::makeTextField(bool singleLine)
{
    const QString current = text();
    const bool enabled = textField() ? textField()->isEnabled() : true;
    delete m_line;
    delete m_plain;
    m_line = nullptr;
    m_plain = nullptr;
    if (singleLine) {
        m_line = new QLineEdit(this);
        m_line->setFrame(false);
        m_line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_line->setTextMargins(6, 0, 6, 0);
        m_line->setPlaceholderText(m_placeholder);
        // textEdited is emitted for the user's edits only, so setText() in showText() does not
        // come back here.
        connect(m_line, &QLineEdit::textEdited, this, &ZVTextField::controlTextDidChange);
    } else {
        m_plain = new QPlainTextEdit(this);
        m_plain->setFrameShape(QFrame::NoFrame);
        m_plain->setWordWrapMode(QTextOption::WrapAnywhere);
        m_plain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_plain->document()->setDocumentMargin(6);
        m_plain->setPlaceholderText(m_placeholder);
        // textChanged is also emitted for setPlainText(), so changes made by showText() have to be
        // told apart by m_showing.
        connect(m_plain, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_showing)
                controlTextDidChange();
        });
    }
    controlcolors::makeDark(textField());
    textField()->installEventFilter(this);
    textField()->setEnabled(enabled);
    showText(current);
    // A child created after its parent is on screen stays hidden until shown explicitly.
    textField()->show();
    layoutSubviews();
}

// Once the constructor has run, exactly one of m_line and m_plain is set.
QWidget *ZVTextField::textField() const
{
    if (m_line)
        return m_line;
    return m_plain;
}

QString ZVTextField::text() const
{
    if (m_line)
        return m_line->text();
    if (m_plain)
        return m_plain->toPlainText();
    return QString();
}

void ZVTextField::showText(const QString &text)
{
    // Setting the same text again would needlessly move the cursor while the user is typing.
    if (text == this->text())
        return;
    m_showing = true;
    if (m_line)
        m_line->setText(text);
    else if (m_plain)
        m_plain->setPlainText(text);
    m_showing = false;
}

void ZVTextField::setIntValue(qint64 value)
{
    // Returning on an equal value also ends the loop when an observer writes the reported value
    // back.
    if (value == m_intValue)
        return;
    const qint64 old = m_intValue;
    m_intValue = value;
    showText(cformat("%ld", value));
    kvo::didChangeValueForKey(this, "intValue", old, value);
}

void ZVTextField::setTxtValue(const QString &value)
{
    // A null and an empty QString compare equal, so nullness is compared separately; going from
    // null to "" counts as a change.
    if (value == m_txtValue && value.isNull() == m_txtValue.isNull())
        return;
    const QString old = m_txtValue;
    m_txtValue = value;
    showText(value.isNull() ? QString(QLatin1String("")) : value);
    kvo::didChangeValueForKey(this, "txtValue", old, value);
}

void ZVTextField::setType(qint64 type)
{
    kvo::assign(this, "type", m_type, type);
}

void ZVTextField::setLimLen(qint64 limit)
{
    kvo::assign(this, "limLen", m_limLen, limit);
}

void ZVTextField::setEnable(bool enable)
{
    textField()->setEnabled(enable);
    if (m_plusBtn)
        m_plusBtn->setEnabled(enable);
    if (m_minusBtn)
        m_minusBtn->setEnabled(enable);
    kvo::assign(this, "enable", m_enable, enable);
    update();
}

void ZVTextField::setHasBtn(bool hasBtn)
{
    if (hasBtn != m_hasBtn) {
        if (!hasBtn) {
            // The other methods test these pointers, so they must be null after deletion. A later
            // true sets the flag only, and layoutSubviews() still gives the field the full width.
            delete m_plusBtn;
            delete m_minusBtn;
            m_plusBtn = nullptr;
            m_minusBtn = nullptr;
        }
        kvo::assign(this, "hasBtn", m_hasBtn, hasBtn);
        layoutSubviews();
    }
    update();
}

void ZVTextField::setSingleLine(bool singleLine)
{
    // The control is replaced before the property is assigned, so textField() already fits the new
    // value.
    if (singleLine != m_singleLine)
        makeTextField(singleLine);
    kvo::assign(this, "singleLine", m_singleLine, singleLine);
}

void ZVTextField::setFormatter(QValidator *formatter)
{
    // The validator belongs to the present QLineEdit, which does not own it; call this after
    // setSingleLine() and keep the validator alive.
    if (m_line)
        m_line->setValidator(formatter);
}

void ZVTextField::setPlaceHolderString(const QString &text)
{
    m_placeholder = text;
    if (m_line)
        m_line->setPlaceholderText(text);
    else
        m_plain->setPlaceholderText(text);
}

void ZVTextField::setPlaceHolderAttributedString(const AttributedString &text)
{
    setPlaceHolderString(text.string());
    // The first character's colour serves for the whole placeholder. An empty text has no
    // attributes to read, so the earlier colour stays.
    if (text.length() > 0) {
        QPalette palette = textField()->palette();
        palette.setColor(QPalette::PlaceholderText, TextAttributes::colorOf(text.attributesAt(0)).toQColor());
        textField()->setPalette(palette);
    }
}

void ZVTextField::setPlusImage(const Image &image)
{
    if (m_plusBtn)
        m_plusBtn->setImage(imagetrimming::imageByTrimmingTransparentPixels(image));
}

void ZVTextField::setPlusAltImage(const Image &image)
{
    if (m_plusBtn)
        m_plusBtn->setAlternateImage(imagetrimming::imageByTrimmingTransparentPixels(image));
}

void ZVTextField::setMinusImage(const Image &image)
{
    if (m_minusBtn)
        m_minusBtn->setImage(imagetrimming::imageByTrimmingTransparentPixels(image));
}

void ZVTextField::setMinusAltImage(const Image &image)
{
    if (m_minusBtn)
        m_minusBtn->setAlternateImage(imagetrimming::imageByTrimmingTransparentPixels(image));
}

void ZVTextField::plusClick()
{
    setIntValue(m_intValue + 1);
    // Shown again after the report, so the field ends on the number even if an observer put other
    // text into it.
    showText(cformat("%ld", m_intValue));
}

void ZVTextField::minusClick()
{
    setIntValue(m_intValue - 1);
    showText(cformat("%ld", m_intValue));
}

QString ZVTextField::filteredInteger(const QString &text, qint64 limit)
{
    QString result;
    const qsizetype n = scanLength(text, limit);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // A dash counts only as the first character typed; a later one ends the scan. "-12-3"
        // gives "-12", while "1a2" gives "12" because letters are just skipped.
        if (c == QLatin1Char('-')) {
            if (i != 0)
                break;
            // The bound of 128 further down leaves out digits of other scripts, which isDigit()
            // accepts.
            result.append(c);
        } else if (c.isDigit() && c.unicode() < 128) {
            result.append(c);
        }
    }
    return result;
}

QString ZVTextField::filteredDecimal(const QString &text, qint64 limit)
{
    QString result;
    const qsizetype n = scanLength(text, limit);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // A leading point ends the scan, so ".5" gives an empty text. A point right after another
        // is dropped: "1..5" becomes "1.5".
        if (c == QLatin1Char('.')) {
            if (i == 0)
                break;
            if (text.at(i - 1) == QLatin1Char('.'))
                continue;
            result.append(c);
        } else if (c.isDigit() && c.unicode() < 128) {
            result.append(c);
        }
    }
    return result;
}

QString ZVTextField::filteredFreeText(const QString &text, qint64 limit)
{
    if (limit <= 0)
        return text;
    // Counts whole visible characters, so a letter with a combining accent uses up one of the
    // limit and is never cut in two.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qint64 count = 0;
    qsizetype end = 0;
    while (count < limit) {
        const qsizetype next = finder.toNextBoundary();
        // The text ran out before the limit; end then holds its full length and nothing is cut.
        if (next < 0)
            break;
        end = next;
        ++count;
    }
    return text.left(end);
}

void ZVTextField::controlTextDidChange()
{
    const QString typed = text();
    if (m_type == 1) {
        const QString result = filteredInteger(typed, m_limLen);
        setTxtValue(result);
        // Needed although setTxtValue() shows text too: with "12" stored, typing "12a" filters
        // back to "12", the setter returns early, and only this call removes the "a".
        showText(result);
        // Comes last, so a changed number is shown as setIntValue() formats it.
        setIntValue(numtext::integerValue(result));
    } else if (m_type == 2) {
        const QString result = filteredDecimal(typed, m_limLen);
        setTxtValue(result);
        showText(result);
    } else {
        const QString result = filteredFreeText(typed, m_limLen);
        setTxtValue(result);
        showText(result);
    }
}

bool ZVTextField::eventFilter(QObject *watched, QEvent *event)
{
    // Control-letter combinations belong to the field: the editing ones (x, c, v, z, a) do what
    // the field does with them, any other does nothing and goes no further.
    if (watched == textField() && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool control = key->modifiers() & Qt::ControlModifier;
        const bool letter = key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z;
        if (control && letter) {
            static const QList<int> editing{Qt::Key_X, Qt::Key_C, Qt::Key_V, Qt::Key_Z, Qt::Key_A};
            // Accepting the override keeps a window shortcut from taking the combination; Qt then
            // sends it as an ordinary key press, which is sorted out below.
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return false;
            }
            if (!editing.contains(key->key())) {
                event->accept();
                return true;
            }
        }
    }
    return ZVBindableView::eventFilter(watched, event);
}

void ZVTextField::resizeEvent(QResizeEvent *event)
{
    ZVBindableView::resizeEvent(event);
    layoutSubviews();
}

void ZVTextField::layoutSubviews()
{
    if (!textField())
        return;
    const double H = height();
    if (m_hasBtn && m_plusBtn && m_minusBtn) {
        // At the default 70 x 20 the field gets 52 and the buttons the other 18. Coordinates run
        // upwards, so the plus button at y = 10 is the upper one.
        yup::setFrame(textField(), Rect(0, 0, 52, H));
        yup::setFrame(m_plusBtn, Rect(52, 10, 18, 10));
        yup::setFrame(m_minusBtn, Rect(52, 0, 18, 10));
    } else {
        textField()->setGeometry(rect());
    }
}

void ZVTextField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    yup::Context gc(&painter, this);
    const double W = width();
    const double H = height();
    controlcolors::drawFieldBezel(gc, Size{W, H}, Rect(0, 0, W, H), m_enable);
    // The dividing line stands at the field's right edge, x = 52, and is needed only when there
    // are buttons beside it.
    if (m_hasBtn && m_plusBtn) {
        const Rect field = yup::frameOf(textField());
        gc.setStrokeColor(controlcolors::bezelSeparator());
        gc.strokeLine(Point{maxX(field), field.origin.y - 1}, Point{maxX(field), maxY(field) + 1});
    }
}
