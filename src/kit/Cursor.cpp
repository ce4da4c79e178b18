/*
 * Keeps a stack of pushed cursor shapes and mirrors it in Qt's override cursor stack. Each push()
 * should be matched by one pop(), which brings back the shape below. The own stack lets pushed()
 * and isPushed() answer even without a GUI application.
 */
#include "Cursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <vector>

namespace {

std::vector<CursorShape> &pushedShapes()
{
    static std::vector<CursorShape> shapes;
    return shapes;
}

} // namespace

namespace cursor {

Qt::CursorShape toQt(CursorShape shape)
{
    switch (shape) {
    case CursorShape::Arrow:
        return Qt::ArrowCursor;
    case CursorShape::IBeam:
        return Qt::IBeamCursor;
    case CursorShape::PointingHand:
        return Qt::PointingHandCursor;
    case CursorShape::OpenHand:
        return Qt::OpenHandCursor;
    case CursorShape::ClosedHand:
        return Qt::ClosedHandCursor;
    case CursorShape::ResizeLeftRight:
        return Qt::SizeHorCursor;
    case CursorShape::ResizeUpDown:
        return Qt::SizeVerCursor;
    case CursorShape::ResizeDiagonalUp:
        return Qt::SizeBDiagCursor;
    case CursorShape::ResizeDiagonalDown:
        return Qt::SizeFDiagCursor;
    }
    // Reached only by a value outside the enumeration.
    return Qt::ArrowCursor;
}

void push(CursorShape shape)
{
    pushedShapes().push_back(shape);
    // Override cursors need a QGuiApplication; with another kind of application, or none, only the
    // shape is recorded.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(QCursor(toQt(shape)));
}

void pop()
{
    // An extra pop() stops here, so it can't remove an override cursor set elsewhere.
    if (pushedShapes().empty())
        return;
    pushedShapes().pop_back();
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

CursorShape pushed()
{
    // Arrow is also the answer when nothing is pushed; isPushed() tells the two cases apart.
    return pushedShapes().empty() ? CursorShape::Arrow : pushedShapes().back();
}

bool isPushed()
{
    return !pushedShapes().empty();
}

} // namespace cursor
