#pragma once

#include "ZVPageUpViewController.h"

// The page-down button's page: the page-up page for the page-down layer, whose drawn name
// always follows the chosen name (an "@2x" choice is written even when the drawn name is its
// 1x form).
class ZVPageDownViewController : public ZVPageUpViewController
{
    Q_OBJECT

public:
    explicit ZVPageDownViewController(QWidget *parent = nullptr);
};
