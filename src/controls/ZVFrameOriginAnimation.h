#pragma once

#include <QList>
#include <QObject>
#include <QPointF>

#include <functional>

class QWidget;

// A key-frame move of a widget's origin along a path of points, each segment taking the same
// share of the duration, stepped every 16 ms on the main queue (so a TestClock drives it). It
// is kept on the widget under its key, so a widget that moves the same way again reuses it.
// The login sheet's shake and the check pages' sliding scroll views use it.
class ZVFrameOriginAnimation : public QObject
{
    Q_OBJECT
public:
    // The animation kept on `widget` under `key`, or null.
    static ZVFrameOriginAnimation *forKey(QWidget *widget, const QString &key);

    // Kept on `widget` (its child) under `key`, replacing nothing: ask forKey first.
    ZVFrameOriginAnimation(QWidget *widget, const QString &key, QList<QPointF> path, qint64 durationMs);

    const QList<QPointF> &path() const { return m_path; }
    qint64 durationMs() const { return m_durationMs; }
    bool isRunning() const { return m_running; }
    // Where the widget is left when the play ends.
    QPointF endOrigin() const { return m_end; }

    // Plays the path from its start, then leaves the widget at `endOrigin` and runs `finished`
    // (also when the play is started again before its end, for the earlier play: never).
    void play(QPointF endOrigin, std::function<void()> finished = {});

private:
    void step();

    QWidget *m_widget;
    QList<QPointF> m_path;
    qint64 m_durationMs;
    QPointF m_end;
    std::function<void()> m_finished;
    qint64 m_startMs = 0;
    quint64 m_pending = 0;
    bool m_running = false;
};
