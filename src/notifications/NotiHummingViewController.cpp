/*
 * Builds the humming interface file's widgets on the growl editor, whose takeOutlets() then finds
 * them by name.
 */
#include "NotiHummingViewController.h"

#include "ui_NotiHummingViewController.h"

NotiHummingViewController::NotiHummingViewController(QWidget *parent) : NotiGrowlViewController(true, parent)
{
    Ui::NotiHummingViewController ui;
    ui.setupUi(this);
    takeOutlets();
}
