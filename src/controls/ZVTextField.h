#pragma once

#include "AttributedString.h"
#include "Image.h"
#include "ZVBindableView.h"

class QLineEdit;
class QPlainTextEdit;
class QValidator;
class ZVPictureButton;

// The bound entry field of the shadow and Info pages, drawn with the dark bezel: an integer
// field (`type` 1), a decimal field (2) or free text (anything else), with optional + and -
// buttons and a length limit. Every edit is filtered and published: `txtValue`, and for an
// integer field `intValue`.
class ZVTextField : public ZVBindableView
{
    Q_OBJECT
    Q_PROPERTY(qint64 intValue READ intValue WRITE setIntValue)
    Q_PROPERTY(bool enable READ enable WRITE setEnable)
    Q_PROPERTY(bool hasBtn READ hasBtn WRITE setHasBtn)
    Q_PROPERTY(qint64 type READ type WRITE setType)
    Q_PROPERTY(QString txtValue READ txtValue WRITE setTxtValue)
    Q_PROPERTY(qint64 limLen READ limLen WRITE setLimLen)
    Q_PROPERTY(bool singleLine READ singleLine WRITE setSingleLine)

public:
    explicit ZVTextField(QWidget *parent = nullptr);

    qint64 intValue() const { return m_intValue; }
    // A different value is stored, shown and reported.
    void setIntValue(qint64 value);
    QString txtValue() const { return m_txtValue; }
    // A different text is stored, shown (empty for none) and reported.
    void setTxtValue(const QString &value);
    qint64 type() const { return m_type; }
    void setType(qint64 type);
    // 0 or less: no limit.
    qint64 limLen() const { return m_limLen; }
    void setLimLen(qint64 limit);
    bool enable() const { return m_enable; }
    void setEnable(bool enable);
    bool hasBtn() const { return m_hasBtn; }
    // False takes the buttons away for good and lets the field fill the view.
    void setHasBtn(bool hasBtn);
    bool singleLine() const { return m_singleLine; }
    // One line scrolling sideways, or lines wrapped at any character.
    void setSingleLine(bool singleLine);

    // For a single-line field.
    void setFormatter(QValidator *formatter);
    void setPlaceHolderString(const QString &text);
    void setPlaceHolderAttributedString(const AttributedString &text);
    // The pictures are cut to their non-transparent part.
    void setPlusImage(const Image &image);
    void setPlusAltImage(const Image &image);
    void setMinusImage(const Image &image);
    void setMinusAltImage(const Image &image);

    void plusClick();
    void minusClick();
    // Filters the field's text after an edit.
    void controlTextDidChange();

    // The field being edited: a QLineEdit for one line, else a QPlainTextEdit.
    QWidget *textField() const;
    QString text() const;
    ZVPictureButton *plusBtn() const { return m_plusBtn; }
    ZVPictureButton *minusBtn() const { return m_minusBtn; }

    // The filters, for one text.
    static QString filteredInteger(const QString &text, qint64 limit);
    static QString filteredDecimal(const QString &text, qint64 limit);
    static QString filteredFreeText(const QString &text, qint64 limit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void makeTextField(bool singleLine);
    void showText(const QString &text);
    void layoutSubviews();

    qint64 m_intValue = 0;
    ZVPictureButton *m_plusBtn = nullptr;
    ZVPictureButton *m_minusBtn = nullptr;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_plain = nullptr;
    QString m_txtValue;
    bool m_enable = false;
    bool m_hasBtn = true;
    bool m_singleLine = true;
    qint64 m_type = 0;
    qint64 m_limLen = 0;
    QString m_placeholder;
    bool m_showing = false;
};
