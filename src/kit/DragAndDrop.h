#pragma once

#include "Geometry.h"
#include "Image.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class View;
class MouseEvent;

// What a drag may do or did, as bits.
enum class DragOperation : unsigned {
    None = 0,
    Copy = 1,
    Link = 2,
    Generic = 4,
    Private = 8,
    Move = 16,
    Delete = 32,
    Every = 0xffffffffu,
};

inline DragOperation operator|(DragOperation a, DragOperation b)
{
    return DragOperation(unsigned(a) | unsigned(b));
}
inline DragOperation operator&(DragOperation a, DragOperation b)
{
    return DragOperation(unsigned(a) & unsigned(b));
}

// What is dragged: data under named types (a picture, for example, as its TIFF or PNG bytes)
// and the picture shown under the pointer, placed at `imageFrame` in the source view's
// coordinates.
struct DragItem
{
    QMap<QString, QByteArray> data;
    Image image;
    Rect imageFrame;
};

// What a destination is told while a drag passes over it.
struct DraggingInfo
{
    QMap<QString, QByteArray> data;
    // In the destination's window.
    Point location;
    DragOperation sourceMask = DragOperation::Every;
    // The view the drag came from, when it is a view of this process.
    View *source = nullptr;

    QStringList types() const { return data.keys(); }
};

// Where a drag ended and what was done: None when it was dropped nowhere that took it.
struct DraggingEnd
{
    Point screenPoint;
    // In the source view's window.
    Point windowPoint;
    DragOperation operation = DragOperation::None;
};

struct DragRequest
{
    View *source = nullptr;
    DragItem item;
    // Where the drag began, in the source's window.
    Point startLocation;
    DragOperation allowed = DragOperation::Every;
};

// Runs drags: through the source window's host on screen; for a view in no shown window the
// drag ends at once where it started, with None. Tests replace the runner.
class DragSession
{
public:
    using Runner = std::function<DraggingEnd(const DragRequest &)>;

    static DraggingEnd run(const DragRequest &request);
    // Null puts the default back.
    static void setRunnerForTesting(Runner runner);
};
