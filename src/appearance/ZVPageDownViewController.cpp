/*
 * Reuses the page-up page whole, constructing it with "pageDownNode" and false.
 */
#include "ZVPageDownViewController.h"

ZVPageDownViewController::ZVPageDownViewController(QWidget *parent)
    : ZVPageUpViewController(QStringLiteral("pageDownNode"), false, parent)
{
}
