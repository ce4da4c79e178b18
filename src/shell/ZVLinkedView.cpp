/*
 * Keeps a table from page names to factories and swaps the placeholder for the view its factory
 * makes.
 */
#include "ZVLinkedView.h"

#include <QHash>
#include <QLayout>

namespace {

QHash<QString, ZVLinkedView::Factory> &factories()
{
    static QHash<QString, ZVLinkedView::Factory> registry;
    return registry;
}

} // namespace

void ZVLinkedView::registerController(const QString &controllerName, Factory factory)
{
    factories().insert(controllerName, std::move(factory));
}

void ZVLinkedView::unregisterController(const QString &controllerName)
{
    factories().remove(controllerName);
}

ZVLinkedView::ZVLinkedView(QWidget *parent) : QWidget(parent) {}

void ZVLinkedView::awakeFromNib()
{
    if (m_xibName.isEmpty() || m_controllerName.isEmpty())
        return;
    const auto it = factories().constFind(m_controllerName);
    if (it == factories().constEnd())
        return;
    QWidget *superview = parentWidget();
    QWidget *view = (*it)(m_xibName);
    if (!view)
        return;
    // replaceWidget returns the old layout item, which now belongs to the caller, hence the
    // delete. Without a layout entry the view takes over the parent, frame and stacking position
    // by hand.
    if (superview && superview->layout() && superview->layout()->indexOf(this) >= 0) {
        delete superview->layout()->replaceWidget(this, view);
    } else {
        view->setParent(superview);
        view->setGeometry(geometry());
        view->stackUnder(this);
    }
    view->show();
    hide();
    setParent(nullptr);
    // Deferred because this object's own method is still running.
    deleteLater();
}
