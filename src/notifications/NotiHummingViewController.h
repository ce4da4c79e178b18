#pragma once

#include "NotiGrowlViewController.h"

// The editor of the humming notification's states (the input-state hint shown beside the text
// cursor). It works as the growl editor on the skin's humming states, and also places the
// whole notification relative to the sample text cursor of its stage: by the cursor fields
// or by dragging the notification across the stage.
class NotiHummingViewController : public NotiGrowlViewController
{
    Q_OBJECT

public:
    // Loads the interface file "NotiHummingViewController".
    explicit NotiHummingViewController(QWidget *parent = nullptr);
};
