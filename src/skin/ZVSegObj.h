#pragma once

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>

// A marker on the undo stack around the changes of one gesture: type 0 opens the segment,
// type 1 closes it; obj is the gesture's tag (normally the view being edited).
class ZVSegObj
{
public:
    QObject *obj() const { return m_obj; }
    void setObj(QObject *obj) { m_obj = obj; }
    qint64 type() const { return m_type; }
    void setType(qint64 type) { m_type = type; }

private:
    // Not owned: a tag that is destroyed reads as none.
    QPointer<QObject> m_obj;
    qint64 m_type = 0;
};

Q_DECLARE_METATYPE(QSharedPointer<ZVSegObj>)
