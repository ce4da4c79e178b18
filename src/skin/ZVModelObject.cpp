/*
 * Copies model objects property by property through Qt's meta-object system.
 */
#include "ZVModelObject.h"

#include <QMetaProperty>

void ZVModelObject::copyDeclaredProperties(const QObject &from, QObject &to)
{
    const QMetaObject *meta = from.metaObject();
    // Property indexes run from the base class down, so starting at the root's count skips
    // inherited ones such as objectName. Both objects must be of the same class, because the
    // indexes come from the source.
    for (int i = ZVModelObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        property.write(&to, property.read(&from));
    }
}
