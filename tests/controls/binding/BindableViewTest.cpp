#include "KVObject.h"
#include "NibLoading.h"
#include "Value.h"
#include "ZVAppDelegate.h"
#include "ZVBindableView.h"

#include <gtest/gtest.h>

namespace {

// What a page or the model offers to bind to; counts every assignment to `name`.
class Model : public KVObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(QVariant anything READ anything WRITE setAnything)
    Q_PROPERTY(qint64 number READ number WRITE setNumber)
public:
    QString name() const { return m_name; }
    void setName(const QString &v) { ++nameWrites; assign("name", m_name, v); }
    QVariant anything() const { return m_anything; }
    void setAnything(const QVariant &v) { assign("anything", m_anything, v); }
    qint64 number() const { return m_number; }
    void setNumber(qint64 v) { assign("number", m_number, v); }

    int nameWrites = 0;

private:
    QString m_name;
    QVariant m_anything;
    qint64 m_number = 0;
};

// A control whose setters report only real changes, as the editor's controls do.
class Control : public ZVBindableView
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(QVariant anything READ anything WRITE setAnything)
public:
    using ZVBindableView::ZVBindableView;
    QString name() const { return m_name; }
    void setName(const QString &v)
    {
        if (v == m_name)
            return;
        const QString old = m_name;
        m_name = v;
        kvo::didChangeValueForKey(this, "name", old, v);
    }
    QVariant anything() const { return m_anything; }
    void setAnything(const QVariant &v) { kvo::assign(this, "anything", m_anything, v); }

    int redraws = 0;

protected:
    void setNeedsDisplay() override { ++redraws; }

private:
    QString m_name;
    QVariant m_anything;
};

class DerivedControl : public Control
{
    Q_OBJECT
    Q_PROPERTY(int extra READ extra WRITE setExtra)
public:
    using Control::Control;
    int extra() const { return 0; }
    void setExtra(int) {}
};

TEST(BindableView, TakesOnlyWellFormedAttributesForItsOwnProperties)
{
    struct Case
    {
        const char *key;
        QVariant value;
        bool binds;
    };
    const Case cases[] = {
        {"_bind_name", QStringLiteral("a"), false},          // a path of one character
        {"_bind_name", QStringLiteral("ab"), true},
        {"_bind_name", 12, false},                            // not a text
        {"_bind_objectName", QStringLiteral("name"), false},  // declared by a base class
        {"_bind_missing", QStringLiteral("name"), false},
        {"name_bind_", QStringLiteral("name"), false},        // not an attribute of this kind
        {"_bind__bind_name", QStringLiteral("xy"), true},     // every "_bind_" is removed
    };
    for (const Case &c : cases) {
        Control control;
        control.setProperty(c.key, c.value);
        EXPECT_EQ(control.bindings().size(), c.binds ? 1 : 0) << c.key;
    }

    // A subclass binds only what it declares itself.
    DerivedControl derived;
    EXPECT_EQ(derived.propertiesList(), QStringList{QStringLiteral("extra")});
    derived.setProperty("_bind_name", QStringLiteral("name"));
    EXPECT_TRUE(derived.bindings().isEmpty());

    // A later attribute for the same property replaces the earlier one.
    Control control;
    control.setProperty("_bind_name", QStringLiteral("first"));
    control.setProperty("_bind_name", QStringLiteral("second"));
    ASSERT_EQ(control.bindings().size(), 1);
    EXPECT_EQ(control.bindings().first().second, QStringLiteral("second"));
}

TEST(BindableView, SwitchesTakeNumbersOnly)
{
    Control control;
    control.setProperty("_bind_autoRefresh", QStringLiteral("0"));
    control.setProperty("_bind_autoBind", QStringLiteral("0"));
    EXPECT_TRUE(control.autoRefresh());
    EXPECT_TRUE(control.autoBind());
    control.setProperty("_bind_autoRefresh", 0);
    control.setProperty("_bind_autoBind", false);
    EXPECT_FALSE(control.autoRefresh());
    EXPECT_FALSE(control.autoBind());
}

TEST(BindableView, KeepsPropertyAndModelInStepBothWays)
{
    Model model;
    model.setName(QStringLiteral("from model"));
    model.nameWrites = 0;

    Control control;
    control.setProperty("_bind_name", QStringLiteral("name"));
    control.setOwner(&model);
    control.startBind();
    // The first value comes in and is not written back.
    EXPECT_EQ(control.name(), QStringLiteral("from model"));
    EXPECT_EQ(model.nameWrites, 0);

    // A model change reaches the property and comes back once with the same value.
    model.setName(QStringLiteral("changed"));
    EXPECT_EQ(control.name(), QStringLiteral("changed"));
    EXPECT_EQ(model.nameWrites, 2);
    EXPECT_EQ(model.name(), QStringLiteral("changed"));

    // A change of the property is written to the model and redraws.
    model.nameWrites = 0;
    control.redraws = 0;
    control.setName(QStringLiteral("typed"));
    EXPECT_EQ(model.name(), QStringLiteral("typed"));
    EXPECT_EQ(model.nameWrites, 1);
    EXPECT_EQ(control.redraws, 1);

    // Without autoRefresh the write happens but no redraw is asked for.
    control.setProperty("_bind_autoRefresh", false);
    control.setName(QStringLiteral("quiet"));
    EXPECT_EQ(model.name(), QStringLiteral("quiet"));
    EXPECT_EQ(control.redraws, 1);
}

TEST(BindableView, ResolvesAgainstTheApplicationDelegateWithoutAnOwner)
{
    ZVAppDelegate *delegate = ZVAppDelegate::sharedDelegate();
    delegate->setSourceTmpPath(QStringLiteral("/work/a/"));
    Control control;
    control.setProperty("_bind_name", QStringLiteral("sourceTmpPath"));
    control.startBind();
    EXPECT_EQ(control.name(), QStringLiteral("/work/a/"));
    control.setName(QStringLiteral("/work/b/"));
    EXPECT_EQ(delegate->sourceTmpPath(), QStringLiteral("/work/b/"));
}

TEST(BindableView, NoneReachesTheModelAsTheNullObjectOrAsAnEmptyValue)
{
    Model model;
    model.setAnything(1);
    model.setName(QStringLiteral("kept?"));
    model.setNumber(7);

    // Into a property that can hold any value, none arrives as the null object.
    Control toAny;
    toAny.setProperty("_bind_anything", QStringLiteral("anything"));
    toAny.setOwner(&model);
    toAny.startBind();
    toAny.setAnything(QVariant());
    EXPECT_TRUE(value::isNull(model.anything()));

    // A typed text property gets its empty value, not a foreign object; a number refuses.
    Control toText;
    toText.setProperty("_bind_anything", QStringLiteral("name"));
    toText.setOwner(&model);
    toText.startBind();
    toText.setAnything(QVariant());
    EXPECT_TRUE(model.name().isEmpty());

    Control toNumber;
    toNumber.setProperty("_bind_anything", QStringLiteral("number"));
    toNumber.setOwner(&model);
    toNumber.startBind();
    toNumber.setAnything(QVariant());
    EXPECT_EQ(model.number(), 7);
}

TEST(BindableView, BindingAgainReplacesAndTeardownLeavesNothing)
{
    Model page;
    page.setName(QStringLiteral("page"));
    QWidget root;
    auto *control = new Control(&root);
    control->setProperty("_bind_name", QStringLiteral("name"));

    // Loading binds against the delegate (where "name" does not resolve); the page binds again
    // against itself.
    nib::awake(&root);
    control->setOwner(&page);
    control->startBind();
    EXPECT_EQ(control->name(), QStringLiteral("page"));

    page.nameWrites = 0;
    control->setName(QStringLiteral("once"));
    EXPECT_EQ(page.nameWrites, 1);

    delete control;
    EXPECT_FALSE(kvo::isObserved(&page));
    page.setName(QStringLiteral("after"));
}

} // namespace

#include "BindableViewTest.moc"
