#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

// The kinds of elements of the candidate window, as the element list names them.
enum ZVElementType : qint64 {
    ZVElementBackground = 0,
    ZVElementCandidates = 1,
    ZVElementPageUp = 2,
    ZVElementPageDown = 3,
    ZVElementDecoration = 4,
};

// One entry of the Appearance page's element list: an element of the candidate window with
// its drawing level, its label and, for a decorative picture, its index in the skin's list.
class ZVFacadeViewLevelObj : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *view READ view WRITE setView)
    Q_PROPERTY(qint64 level READ level WRITE setLevel)
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(qint64 type READ type WRITE setType)
    Q_PROPERTY(qint64 charIndex READ charIndex WRITE setCharIndex)

public:
    ZVFacadeViewLevelObj(qint64 level, const QString &name, qint64 type, qint64 charIndex = 0,
                         QObject *parent = nullptr);

    // Always none on the Appearance page.
    QObject *view() const { return m_view; }
    void setView(QObject *view) { m_view = view; }
    qint64 level() const { return m_level; }
    void setLevel(qint64 level) { m_level = level; }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    qint64 type() const { return m_type; }
    void setType(qint64 type) { m_type = type; }
    qint64 charIndex() const { return m_charIndex; }
    void setCharIndex(qint64 index) { m_charIndex = index; }

    // By level, ascending: 1 when this entry's level is the greater, 0 when equal, -1 else.
    int compare(const ZVFacadeViewLevelObj &other) const;

private:
    QPointer<QObject> m_view;
    qint64 m_level = 0;
    QString m_name;
    qint64 m_type = ZVElementBackground;
    qint64 m_charIndex = 0;
};
