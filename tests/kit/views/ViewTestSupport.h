#pragma once

#include "GeometryPrinting.h"
#include "Color.h"
#include "GraphicsContext.h"
#include "Image.h"
#include "KeyEvent.h"
#include "MouseEvent.h"
#include "View.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <ostream>
#include <utility>

// Readable values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '[' << l.join(", ").toStdString() << ']';
}

// A view that fills its bounds with one colour (clear: draws nothing) and notes its drawing.
class ColorView : public View
{
public:
    explicit ColorView(const Rect &frame, const Color &color = Color::clear(), bool flipped = false)
        : View(frame), m_color(color), m_flipped(flipped)
    {
    }

    bool isFlipped() const override { return m_flipped; }
    void setColor(const Color &color)
    {
        m_color = color;
        setNeedsDisplay();
    }
    void drawRect(const Rect &dirty) override
    {
        ++draws;
        lastDirtyRect = dirty;
        if (m_color.alphaComponent() <= 0)
            return;
        GraphicsContext *gc = GraphicsContext::current();
        gc->setFillColor(m_color);
        gc->fillRect(bounds());
    }

    int draws = 0;
    Rect lastDirtyRect;

private:
    Color m_color;
    bool m_flipped;
};

// Notes the mouse and key events it gets into a shared log as "<name> <kind>"; passes them on
// unless it takes them.
class RecordingView : public ColorView
{
public:
    RecordingView(const QString &name, const Rect &frame, QStringList *log, bool takes = true,
                  bool flipped = false)
        : ColorView(frame, Color::clear(), flipped), m_name(name), m_log(log), m_takes(takes)
    {
    }

    bool acceptsFirstResponder() const override { return acceptsFocus; }
    bool acceptsFocus = false;

    void mouseDown(const MouseEvent &e) override { note("down", e) ? void() : View::mouseDown(e); }
    void mouseDragged(const MouseEvent &e) override { note("dragged", e) ? void() : View::mouseDragged(e); }
    void mouseUp(const MouseEvent &e) override { note("up", e) ? void() : View::mouseUp(e); }
    void mouseMoved(const MouseEvent &e) override { note("moved", e) ? void() : View::mouseMoved(e); }
    void mouseEntered(const MouseEvent &e) override { note("entered", e) ? void() : View::mouseEntered(e); }
    void mouseExited(const MouseEvent &e) override { note("exited", e) ? void() : View::mouseExited(e); }
    void keyDown(const KeyEvent &e) override
    {
        m_log->append(m_name + " keyDown");
        if (!m_takes)
            View::keyDown(e);
    }
    void keyUp(const KeyEvent &e) override
    {
        m_log->append(m_name + " keyUp");
        if (!m_takes)
            View::keyUp(e);
    }

private:
    bool note(const char *kind, const MouseEvent &)
    {
        m_log->append(m_name + " " + kind);
        return m_takes;
    }

    QString m_name;
    QStringList *m_log;
    bool m_takes;
};

inline QColor pixel(const Image &image, int x, int y)
{
    return image.qimage().pixelColor(x, y);
}

// The first and last row (from the top) of `column` whose pixel is mostly opaque; -1, -1 when none.
inline std::pair<int, int> opaqueRows(const Image &image, int column)
{
    int first = -1, last = -1;
    for (int y = 0; y < image.pixelsHigh(); ++y) {
        if (pixel(image, column, y).alpha() > 128) {
            if (first < 0)
                first = y;
            last = y;
        }
    }
    return {first, last};
}

// The same for a row: first and last opaque column.
inline std::pair<int, int> opaqueColumns(const Image &image, int row)
{
    int first = -1, last = -1;
    for (int x = 0; x < image.pixelsWide(); ++x) {
        if (pixel(image, x, row).alpha() > 128) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}
