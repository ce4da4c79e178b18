#pragma once

#include "AttributedString.h"
#include "View.h"
#include "ZVMovableView.h"

#include <optional>

// The text of a previewed notification on the stage: the controls' ZVAttrStrView as a view of
// the stage's kit view tree, so that it moves and animates with the notification. It lays out
// and sizes itself by ZVAttrStrLayout, the same rule as ZVAttrStrView and the composed banner
// picture, and keeps its top edge when it resizes. Mouse events go on to the view underneath;
// while the button is down on the text it answers isSelected().
class ZVAttrStrKitView : public View, public ZVSelectableView
{
    Q_OBJECT

public:
    explicit ZVAttrStrKitView(const Rect &frame = Rect());

    // `sub` none: the title alone. The same two texts again change nothing.
    void setAttrString(const AttributedString &title, const std::optional<AttributedString> &sub);
    AttributedString attrString() const { return m_attrString; }
    std::optional<AttributedString> attrSubString() const { return m_attrSubString; }
    bool isSelected() const override { return m_isSelected; }

    void drawRect(const Rect &dirtyRect) override;
    void mouseDown(const MouseEvent &event) override;
    void mouseUp(const MouseEvent &event) override;

private:
    AttributedString m_attrString;
    std::optional<AttributedString> m_attrSubString;
    bool m_isSelected = false;
};
