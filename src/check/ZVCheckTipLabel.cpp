/*
 * Wraps its painter in a y-up context, so the shared drawing code puts the shadow below the text
 * here too.
 */
#include "ZVCheckTipLabel.h"

#include "ZVCheckLabelText.h"
#include "ZVYUp.h"

#include <QPainter>

ZVCheckTipLabel::ZVCheckTipLabel(QWidget *parent) : QWidget(parent) {}

void ZVCheckTipLabel::setText(const AttributedString &text)
{
    m_text = text;
    update();
}

void ZVCheckTipLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    yup::Context gc(&painter, this);
    checklabel::draw(gc, m_text, yup::boundsOf(this));
}
