#pragma once

#include <QObject>

// What loading an interface file does after uic's setupUi() has made the objects and applied
// their attributes: every object of the tree that declares `Q_INVOKABLE void awakeFromNib()`
// is told that loading is over, descendants before their ancestors, so a page's own
// awakeFromNib() runs after its controls' (and can bind them to itself). Each object is woken
// once, however often a tree that holds it is woken.
namespace nib {

void awake(QObject *root);

} // namespace nib
