#pragma once

#include <QAbstractButton>
#include <QString>

// A borderless picture button that shows the picture named `hover` while the pointer is over
// it and the one named `normal` otherwise (shellpictures). Its size hint is the picture's.
class ZVInitCustomButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QString normal READ normal WRITE setNormal)
    Q_PROPERTY(QString hover READ hover WRITE setHover)
public:
    explicit ZVInitCustomButton(QWidget *parent = nullptr);
    ZVInitCustomButton(const QString &normal, const QString &hover, QWidget *parent = nullptr);

    QString normal() const { return m_normal; }
    void setNormal(const QString &name);
    QString hover() const { return m_hover; }
    void setHover(const QString &name) { m_hover = name; }
    // The name of the picture shown now.
    QString shownPicture() const { return m_shown; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void showPicture(const QString &name);

    QString m_normal;
    QString m_hover;
    QString m_shown;
};
