#pragma once

#include "AttributedString.h"
#include "View.h"

#include <functional>

// A borderless push button of kit's view tree: an optional attributed title drawn in the middle,
// and an action run when a press on the button is released inside it. Without a title it is an
// invisible click area.
class PushButton : public View
{
    Q_OBJECT
public:
    explicit PushButton(const Rect &frame = Rect());

    AttributedString attributedTitle() const { return m_title; }
    void setAttributedTitle(const AttributedString &title);

    void setAction(std::function<void()> action) { m_action = std::move(action); }
    // Runs the action as a click does.
    void performClick();

    // The size of the title, rounded up to whole points (the origin stays).
    void sizeToFit();

    // Pressed and the pointer still over the button; a change redraws the button.
    bool isHighlighted() const { return m_highlighted; }

    void drawRect(const Rect &dirtyRect) override;
    void mouseDown(const MouseEvent &event) override;
    void mouseDragged(const MouseEvent &event) override;
    void mouseUp(const MouseEvent &event) override;

private:
    bool containsEvent(const MouseEvent &event) const;
    void setHighlighted(bool highlighted);

    AttributedString m_title;
    std::function<void()> m_action;
    bool m_highlighted = false;
};
