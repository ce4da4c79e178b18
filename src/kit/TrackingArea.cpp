/*
 * Stores the given values; a new area starts uninstalled, pointer outside.
 */
#include "TrackingArea.h"

#include "View.h"

TrackingArea::TrackingArea(const Rect &rect, int options, View *owner, const QVariantMap &userInfo)
    : m_rect(rect), m_options(options), m_owner(owner), m_userInfo(userInfo)
{
}
