#pragma once

#include "AnimationGroup.h"

#include <QObject>

#include <memory>

// The entry and exit animations of the growl, humming and banner notifications, by animation
// code: growl 101-110, banner 201-210, humming 301-310, the odd code of each pair entering and
// the even one leaving. The picture sources hand them out (animationGroupByType); the caller
// adds the group to the target's layer itself.
//
// A code becomes a group of basic animations on the target's layer ("opacity", "transform",
// "transform.scale", "transform.rotation.x", "position"), 0.75 s long for banner codes and
// 0.5 s otherwise; every group holds its end values (fill forwards, kept on completion) until
// it is removed or overridden. Building a group also prepares the layer, and the changes stay:
// its contents are centred, its transform is reset to the identity with the perspective entry
// m34 = kPerspective (for every code, also one that gives no group), and some codes move its
// anchor point to the centre (keeping the frame where it is), put the frame on the target's
// frame, or raise its z position to ceil(height / 2).
class ZVNotificationAnimations
{
public:
    static constexpr double kPerspective = 0.00618;

    // The editor's table, or the input method's, which has no group for the growl entry 101.
    enum class Table { Editor, InputMethod };

    // target: the View or Window to animate (a window's content view's layer is animated);
    // background: the View or Window the target moves across (its width is how far the slides
    // go; 0 for anything else). Null when neither is a view or a window (nothing is changed
    // then), and for a code outside the table, also for the humming style without animation
    // (301, 302).
    static std::shared_ptr<AnimationGroup> animationGroupByType(qint64 code, QObject *target, QObject *background,
                                                                Table table);
};
