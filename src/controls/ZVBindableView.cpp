/*
 * Collects pairs of property name and key path from dynamic properties and joins each pair by two
 * observations, one for each direction. Attributes arrive through event() and
 * setValueForUndefinedKey(), and startBind() works on the pairs gathered by then, so it has to run
 * after them. A change in the model is set on the property; a change of the property goes through
 * writeBack(), whose flag keeps the same value from coming round again.
 */
#include "ZVBindableView.h"

#include "KVDictionary.h"
#include "KeyValueCoding.h"
#include "NumberText.h"
#include "Value.h"
#include "ZVAppDelegate.h"

#include <QDynamicPropertyChangeEvent>
#include <QMetaProperty>
#include <QtDebug>

namespace {

const QString kBindPrefix = QStringLiteral("_bind_");

// The null object can stand in a QVariant-typed property or a dictionary; a typed property
// takes none instead (its empty value), or refuses it when it is a number.
QVariant valueForWriting(QObject *target, const QString &keyPath, const QVariant &value)
{
    if (!value::isNull(value))
        return value;
    // Finds the object that holds the last key: for "page.title" that is the object at "page", and
    // for a path without a dot the target itself.
    const qsizetype dot = keyPath.lastIndexOf(QLatin1Char('.'));
    QObject *holder = target;
    if (dot >= 0)
        holder = kvc::objectFromVariant(kvc::valueForKeyPath(target, keyPath.left(dot)));
    // A dictionary can store the null object, so it gets the value unchanged, as does a path whose
    // holder cannot be found.
    if (!holder || qobject_cast<KVDictionary *>(holder))
        return value;
    const QString key = keyPath.mid(dot + 1);
    const int index = holder->metaObject()->indexOfProperty(key.toUtf8().constData());
    if (index < 0 || holder->metaObject()->property(index).metaType() == QMetaType::fromType<QVariant>())
        return value;
    // An invalid QVariant stands for none when a typed property is written.
    return QVariant();
}

} // namespace

// Held by shared pointers so that the observers can keep weak references to it.
struct ZVBindableView::Binding
{
    QString property;
    QString keyPath;
    KVObservation modelObservation;
    KVObservation selfObservation;
    // Set while the property's own change is being written to the model: the model's report of
    // that same value does not come back into the property.
    bool writingBack = false;
};

ZVBindableView::ZVBindableView(QWidget *parent) : QWidget(parent) {}

ZVBindableView::~ZVBindableView()
{
    if (m_bindPropsDic) {
        for (const auto &binding : *m_bindPropsDic) {
            // The observers capture this view, so they are ended before its members go away.
            binding->modelObservation.reset();
            binding->selfObservation.reset();
        }
    }
}

void ZVBindableView::bindSetup() const
{
    // The most derived class is known only once construction is over, so the list is gathered
    // on first use.
    if (m_propertiesGathered)
        return;
    m_propertiesGathered = true;
    m_properties = kvc::ownPropertyNames(metaObject());
}

QStringList ZVBindableView::propertiesList() const
{
    bindSetup();
    return m_properties;
}

void ZVBindableView::setValueForUndefinedKey(const QVariant &value, const QString &key)
{
    bindSetup();
    // The two switches share the prefix with the bindings, so they are tested first.
    if (key == QLatin1String("_bind_autoRefresh") && value::isNumber(value)) {
        m_autoRefresh = numtext::boolValue(value);
        return;
    }
    if (key == QLatin1String("_bind_autoBind") && value::isNumber(value)) {
        m_autoBind = numtext::boolValue(value);
        return;
    }
    if (!key.startsWith(kBindPrefix))
        return;
    const QString name = QString(key).remove(kBindPrefix);
    // Only properties of the view's own class can be bound; other names are dropped without a
    // message.
    if (!m_properties.contains(name))
        return;
    // A path needs at least two characters. Anything shorter leaves an earlier path of the
    // property in place.
    if (!value::isString(value) || value.toString().size() < 2)
        return;
    if (!m_bindPropsDic)
        m_bindPropsDic = std::make_unique<QList<std::shared_ptr<Binding>>>();
    for (const auto &binding : *m_bindPropsDic) {
        // A repeated attribute replaces the path and keeps its place in the list. The model is
        // observed at the new path only after the next startBind().
        if (binding->property == name) {
            binding->keyPath = value.toString();
            return;
        }
    }
    auto binding = std::make_shared<Binding>();
    binding->property = name;
    binding->keyPath = value.toString();
    m_bindPropsDic->append(binding);
}

QList<std::pair<QString, QString>> ZVBindableView::bindings() const
{
    QList<std::pair<QString, QString>> result;
    if (m_bindPropsDic) {
        for (const auto &binding : *m_bindPropsDic)
            result.append({binding->property, binding->keyPath});
    }
    return result;
}

void ZVBindableView::setOwner(QObject *owner)
{
    // Remembered apart from the guarded pointer, which turns null by itself when the owner is
    // destroyed. That tells a lost owner from none set, and only the latter falls back to the
    // application delegate.
    m_ownerSet = owner != nullptr;
    m_owner = owner;
}

QObject *ZVBindableView::target() const
{
    if (m_ownerSet)
        return m_owner; // null once the owner is gone: nothing is written then
    return ZVAppDelegate::sharedDelegate();
}

void ZVBindableView::startBind()
{
    if (!m_bindPropsDic)
        return;
    QObject *bindTarget = target();
    for (const auto &binding : *m_bindPropsDic) {
        // The self-observation starts after the first value came in, so that value is not
        // written back.
        binding->selfObservation.reset();
        binding->modelObservation.reset();
        // The old observations have already ended here, so without a target the property stays
        // unbound.
        if (!bindTarget)
            continue;
        const QString firstKey = binding->keyPath.section(QLatin1Char('.'), 0, 0);
        // This only warns, and the binding is still made. Dictionaries are left out because their
        // keys are not declared properties.
        if (!qobject_cast<KVDictionary *>(bindTarget)
            && bindTarget->metaObject()->indexOfProperty(firstKey.toUtf8().constData()) < 0) {
            qWarning("ZVBindableView: key path \"%s\" of \"%s\" does not resolve against %s",
                     qPrintable(binding->keyPath), qPrintable(binding->property),
                     bindTarget->metaObject()->className());
        }
        // The binding owns the observation and with it the callback, so a shared pointer captured
        // there would keep the binding alive for good.
        const std::weak_ptr<Binding> weak = binding;
        binding->modelObservation = kvo::observe(
            bindTarget, binding->keyPath, KVONew | KVOInitial, [this, weak](const KVChange &change) {
                const auto b = weak.lock();
                if (!b)
                    return;
                // None (reported as the null object) becomes the property's empty value.
                const QVariant value = valueForWriting(this, b->property, change.newValue);
                // Only an equal value is dropped during a write. If the property writes 12 and the
                // model limits it to 10, the reported 10 still reaches the property.
                if (b->writingBack && value::isEqual(value, property(b->property.toUtf8().constData())))
                    return;
                kvc::setValueForKey(this, b->property, value);
            });
        binding->selfObservation =
            kvo::observe(this, binding->property, KVONew | KVOOld, [this, weak](const KVChange &change) {
                if (const auto b = weak.lock())
                    writeBack(*b, change.newValue);
            });
    }
}

void ZVBindableView::writeBack(Binding &binding, const QVariant &value)
{
    if (QObject *writeTarget = target()) {
        // The flag covers just this call, so it catches reports that the model makes while the
        // value is being set.
        binding.writingBack = true;
        if (!kvc::setValueForKeyPath(writeTarget, binding.keyPath,
                                     valueForWriting(writeTarget, binding.keyPath, value))) {
            qWarning("ZVBindableView: could not write \"%s\" to key path \"%s\"",
                     qPrintable(binding.property), qPrintable(binding.keyPath));
        }
        binding.writingBack = false;
    }
    // Reached even when there is no target or the write failed, since the property itself has
    // changed.
    if (m_autoRefresh)
        setNeedsDisplay();
}

void ZVBindableView::awakeFromNib()
{
    if (m_autoBind)
        startBind();
}

void ZVBindableView::setNeedsDisplay()
{
    update();
}

bool ZVBindableView::event(QEvent *e)
{
    // Qt sends this event when setProperty names an undeclared property. It carries only the name,
    // so the value is read back from the object.
    if (e->type() == QEvent::DynamicPropertyChange) {
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent *>(e)->propertyName();
        setValueForUndefinedKey(property(name.constData()), QString::fromUtf8(name));
    }
    return QWidget::event(e);
}
