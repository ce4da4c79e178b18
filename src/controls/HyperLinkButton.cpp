/*
 * Draws a button as a line of link text and opens its address on a click. Hover events switch the
 * underline, which goes through the widget's font, so the size hint and the painting both follow
 * from it.
 */
#include "HyperLinkButton.h"

#include "Color.h"
#include "UserDefaults.h"

#include <QDesktopServices>
#include <QEvent>
#include <QPainter>
#include <QUrl>

HyperLinkButton::HyperLinkButton(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Without this attribute Qt sends the widget no hover events, and event() would never change
    // the underline.
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, &HyperLinkButton::openURL);
}

QString HyperLinkButton::theURLString() const
{
    // Only a null string counts as not set; an empty but non-null one is returned as it is.
    return m_theURLString.isNull() ? defaultURLString() : m_theURLString;
}

QString HyperLinkButton::defaultURLString()
{
    // The setting is read on each call, so a changed default applies to the next click.
    const QVariant setting = UserDefaults::standard().value(QStringLiteral("HyperLinkDefaultURL"));
    return setting.isValid() ? setting.toString() : QStringLiteral("https://pinyin.zorvi.local/");
}

void HyperLinkButton::updateButtonTitle(bool underline)
{
    m_underlined = underline;
    QFont f = font();
    f.setUnderline(underline);
    setFont(f);
    // The font has to be set first, because sizeHint() measures the title with the widget's
    // current font.
    resize(sizeHint());
    update();
}

void HyperLinkButton::openURL()
{
    openUrlWithUrlString(theURLString());
}

void HyperLinkButton::openUrlWithUrlString(const QString &url)
{
    QDesktopServices::openUrl(QUrl(url));
}

QSize HyperLinkButton::sizeHint() const
{
    // The two extra points each way leave a little room around the measured title.
    return fontMetrics().size(Qt::TextSingleLine, text()) + QSize(2, 2);
}

bool HyperLinkButton::event(QEvent *event)
{
    // Hover events come to a disabled widget too: the link underlines also then.
    if (event->type() == QEvent::HoverEnter)
        updateButtonTitle(true);
    else if (event->type() == QEvent::HoverLeave)
        updateButtonTitle(false);
    // Hover events are passed on as well, so the base class still does its own handling.
    return QAbstractButton::event(event);
}

void HyperLinkButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(Color::systemBlue().toQColor());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
}
