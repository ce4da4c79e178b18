/*
 * Places a caption and a progress bar at fixed positions over a background picture; with no layout
 * in use, the positions fit only the size set in the constructor.
 */
#include "ZVUploadIndicatorView.h"

#include "AccountPictures.h"
#include "AccountTexts.h"
#include "ZVProgressIndicator.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

ZVUploadIndicatorView::ZVUploadIndicatorView(QWidget *parent) : QWidget(parent)
{
    resize(kWidth, kHeight);
    m_bgImg = accountpictures::named(QStringLiteral("upload_bg"));
    m_textLabel = new QLabel(accounttexts::uploadingText, this);
    m_textLabel->setGeometry(0, 38, kWidth, 22);
    m_textLabel->setAlignment(Qt::AlignCenter);
    QFont font = m_textLabel->font();
    font.setPixelSize(14);
    m_textLabel->setFont(font);
    m_indicator = new ZVProgressIndicator(this);
    // 48 on the left and 300 of width leave 47 on the right of 395, so the bar is centred to
    // within a pixel.
    m_indicator->setGeometry(48, 76, 300, 12);
}

void ZVUploadIndicatorView::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_bgImg.isNull())
        return;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    // The picture is stretched to the whole widget, while the clip limits the drawing to the
    // exposed part.
    painter.drawImage(rect(), m_bgImg);
}
