#pragma once

#include "ZVModelObject.h"

#include <QString>
#include <QVariant>

// Four signed insets of a layer, in the order top, right, bottom, left, with their text form
// "top,right,bottom,left".
class ZVSkinPadding : public ZVModelObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 topPadding READ topPadding WRITE setTopPadding)
    Q_PROPERTY(qint64 rightPadding READ rightPadding WRITE setRightPadding)
    Q_PROPERTY(qint64 bottomPadding READ bottomPadding WRITE setBottomPadding)
    Q_PROPERTY(qint64 leftPadding READ leftPadding WRITE setLeftPadding)
    Q_PROPERTY(QString dStr READ dStr WRITE setDStr)
public:
    ZVSkinPadding();
    // From the text form: exactly four comma-separated integers, else all four are 0 (also
    // when the value is not a string).
    explicit ZVSkinPadding(const QVariant &dataStr);
    // A padding from a skin file's entry: none unless the entry is a string.
    static QSharedPointer<ZVSkinPadding> fromEntry(const QVariant &entry);
    static QSharedPointer<ZVSkinPadding> skinPaddingWithLeft(qint64 left, qint64 right, qint64 top,
                                                             qint64 bottom);

    qint64 topPadding() const { return m_topPadding; }
    void setTopPadding(qint64 value);
    qint64 rightPadding() const { return m_rightPadding; }
    void setRightPadding(qint64 value);
    qint64 bottomPadding() const { return m_bottomPadding; }
    void setBottomPadding(qint64 value);
    qint64 leftPadding() const { return m_leftPadding; }
    void setLeftPadding(qint64 value);

    // Always formatted anew from the four fields. A text assigned with setDStr() is kept (and
    // copied) but changes none of the fields.
    QString dStr() const;
    void setDStr(const QString &text);

    QSharedPointer<ZVSkinPadding> copy() const;

private:
    qint64 m_topPadding = 0;
    qint64 m_rightPadding = 0;
    qint64 m_bottomPadding = 0;
    qint64 m_leftPadding = 0;
    QString m_assignedText;
};
