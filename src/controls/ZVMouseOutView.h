#pragma once

#include <QPointer>
#include <QWidget>

// Tells its delegate when the pointer leaves it: the delegate's invokable "hidenBgColorBar"
// (a slot or Q_INVOKABLE) is called when it has one. The delegate is not owned.
class ZVMouseOutView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    QObject *delegate() const { return m_delegate; }
    void setDelegate(QObject *delegate) { m_delegate = delegate; }

protected:
    void leaveEvent(QEvent *event) override;

private:
    QPointer<QObject> m_delegate;
};
