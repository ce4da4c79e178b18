#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// A placeholder in an interface file that, once loading is over, puts the view of another
// page in its place: the page class named `controllerName` made with the interface file
// `xibName`. Page classes are registered by name; a name that is not registered, or a page
// that makes no view, leaves the empty placeholder where it is.
class ZVLinkedView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString xibName READ xibName WRITE setXibName)
    Q_PROPERTY(QString controllerName READ controllerName WRITE setControllerName)

public:
    // Makes the page's view from the interface file named; null when there is none.
    using Factory = std::function<QWidget *(const QString &xibName)>;
    static void registerController(const QString &controllerName, Factory factory);
    static void unregisterController(const QString &controllerName);

    explicit ZVLinkedView(QWidget *parent = nullptr);

    QString xibName() const { return m_xibName; }
    void setXibName(const QString &name) { m_xibName = name; }
    QString controllerName() const { return m_controllerName; }
    void setControllerName(const QString &name) { m_controllerName = name; }

    // The replacing view takes the placeholder's frame (or its place in a layout) and stays
    // for the rest of the run, owned by the placeholder's parent.
    Q_INVOKABLE void awakeFromNib();

private:
    QString m_xibName;
    QString m_controllerName;
};
