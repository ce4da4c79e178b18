/*
 * A plain widget that mouse events pass through to whatever lies beneath.
 */
#include "ZVBgBarView.h"

ZVBgBarView::ZVBgBarView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}
