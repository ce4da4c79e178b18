#pragma once

#include <QtGlobal>

class View;

// A view and the drawing level of its skin layer, as the Mac engine stacks the window's views.
// The view is not owned: the pair lives only while the engine sorts.
class ViewLevelObj
{
public:
    ViewLevelObj() = default;
    ViewLevelObj(View *view, qint64 level) : m_view(view), m_level(level) {}

    View *view() const { return m_view; }
    void setView(View *view) { m_view = view; }
    qint64 level() const { return m_level; }
    void setLevel(qint64 level) { m_level = level; }

    // 1 when this level is greater than the other's, 0 when equal, -1 when smaller.
    int compare(const ViewLevelObj &other) const
    {
        return m_level > other.m_level ? 1 : (m_level == other.m_level ? 0 : -1);
    }

private:
    View *m_view = nullptr;
    qint64 m_level = 0;
};
