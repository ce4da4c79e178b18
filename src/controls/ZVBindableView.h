#pragma once

#include "KeyValueObserving.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

// Base of the bound controls. An interface file names, for some of the properties the
// control's own class declares, the key path of the model value each one mirrors: a dynamic
// property "_bind_<property>" whose value is the key path. startBind() then keeps the two in
// step both ways: the model's value reaches the property at once and after every change there,
// and every change the property reports is written back to the key path. Key paths resolve
// against the owner (normally the page), or without one against the application delegate.
// "_bind_autoBind" (bind in awakeFromNib) and "_bind_autoRefresh" (redraw after each write to
// the model) take numbers or flags and are both on by default.
//
// A subclass declares its bindable properties as Q_PROPERTYs and reports their changes with
// kvo::didChangeValueForKey (or kvo::assign). Main thread only.
class ZVBindableView : public QWidget
{
    Q_OBJECT

public:
    explicit ZVBindableView(QWidget *parent = nullptr);
    ~ZVBindableView() override;

    // The names of the properties the view's own class declares (those of base classes do not
    // count); empty when it declares none.
    QStringList propertiesList() const;

    // Takes an interface attribute that names no declared property (a dynamic property set
    // through setProperty arrives here too). Never fails: what does not fit is ignored.
    void setValueForUndefinedKey(const QVariant &value, const QString &key);

    QObject *owner() const { return m_owner; }
    // The object key paths resolve against; not owned (a page owns its controls).
    void setOwner(QObject *owner);

    // Makes the bindings; binding again (at load time and then by the page) replaces them, so
    // each property is bound and observed once.
    void startBind();

    bool autoRefresh() const { return m_autoRefresh; }
    bool autoBind() const { return m_autoBind; }
    // Property name -> key path, in the order the attributes came.
    QList<std::pair<QString, QString>> bindings() const;

    Q_INVOKABLE virtual void awakeFromNib();

protected:
    bool event(QEvent *e) override;
    // Asked to redraw after a value was written to the model.
    virtual void setNeedsDisplay();

private:
    struct Binding;

    void bindSetup() const;
    QObject *target() const;
    void writeBack(Binding &binding, const QVariant &value);

    mutable bool m_propertiesGathered = false;
    mutable QStringList m_properties;
    std::unique_ptr<QList<std::shared_ptr<Binding>>> m_bindPropsDic;
    bool m_autoRefresh = true;
    bool m_autoBind = true;
    QPointer<QObject> m_owner;
    bool m_ownerSet = false;
};
