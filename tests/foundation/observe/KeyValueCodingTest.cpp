/*
 * Covers reading and writing values by dotted key paths over a small graph of objects. makeTree
 * builds a root with a child node, a plain map and a KVDictionary, so a path can cross objects and
 * both kinds of dictionary. Reads share one tree, while each write case gets a new one and is
 * judged by the value at the path before and after. A further test looks at what a nested write
 * does to neighbouring entries.
 */
#include "KeyValueCoding.h"
#include "TestModel.h"
#include "QtPrinters.h"
#include "Value.h"

#include <gtest/gtest.h>

namespace {

// A QObject class whose shared pointer type nothing registers anywhere.
class Unmentioned : public QObject
{
    Q_OBJECT
};

// kid is kept beside root so that a test can compare what a path yields with the very node that
// was put in.
struct Tree
{
    QSharedPointer<TestNode> root;
    QSharedPointer<TestNode> kid;
};

Tree makeTree()
{
    Tree t;
    t.kid = TestNode::make(QStringLiteral("kid"));
    t.root = TestNode::make(QStringLiteral("root"), t.kid);
    t.root->setLevel(3);
    t.root->setStyle({{QStringLiteral("NSFont"), QStringLiteral("Song")},
                      {QStringLiteral("nested"), QVariantMap{{QStringLiteral("deep"), 1}}}});
    t.root->setInfo(KVDictionary::fromMap({{QStringLiteral("Author"), QStringLiteral("Li")}}));
    return t;
}

TEST(KeyValueCoding, OwnPropertiesInDeclarationOrder)
{
    // title is listed although the write test below refuses a text for it. QObject's objectName is
    // in none of these lists, as only properties declared by the class asked about count.
    EXPECT_EQ(kvc::ownPropertyNames(&TestNode::staticMetaObject),
              QStringList({"name", "level", "image", "style", "child", "info", "view", "title"}));
    EXPECT_EQ(kvc::ownPropertyNames(&DerivedNode::staticMetaObject),
              QStringList({"flag", "ratio"}));
    EXPECT_TRUE(kvc::ownPropertyNames(&KVObject::staticMetaObject).isEmpty());
}

TEST(KeyValueCoding, ObjectFromVariant)
{
    auto node = TestNode::make(QStringLiteral("n"));
    QObject plain;
    auto unmentioned = QSharedPointer<Unmentioned>::create();
    EXPECT_EQ(kvc::objectFromVariant(QVariant::fromValue(node)), node.data());
    EXPECT_EQ(kvc::objectFromVariant(QVariant::fromValue(&plain)), &plain);
    // Qt registers the shared pointer's converter on first use: a model class declares nothing.
    EXPECT_EQ(kvc::objectFromVariant(QVariant::fromValue(unmentioned)), unmentioned.data());
    // A null shared pointer, a text and an invalid variant all give nullptr, so a caller cannot
    // tell them apart.
    EXPECT_EQ(kvc::objectFromVariant(QVariant::fromValue(QSharedPointer<TestNode>())), nullptr);
    EXPECT_EQ(kvc::objectFromVariant(QVariant(QStringLiteral("text"))), nullptr);
    EXPECT_EQ(kvc::objectFromVariant(QVariant()), nullptr);
}

TEST(KeyValueCoding, ReadsAlongKeyPaths)
{
    const Tree t = makeTree();
    // A path that leads nowhere yields an invalid variant and no error. For style.nested.deep the
    // steps are the style map, the nested map in it, then 1.
    const struct
    {
        const char *path;
        QVariant expected;
    } cases[] = {
        {"name", QStringLiteral("root")},
        {"level", qint64(3)},
        {"child.name", QStringLiteral("kid")},
        {"style.NSFont", QStringLiteral("Song")},
        {"style.nested.deep", 1},
        {"info.Author", QStringLiteral("Li")},
        {"info.absent", QVariant()},
        {"child.child.name", QVariant()}, // through a null node
        {"name.length", QVariant()},      // through a text
        {"missing", QVariant()},
        {"", QVariant()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(kvc::valueForKeyPath(t.root.data(), QString::fromLatin1(c.path)), c.expected);
    }
    // An object is handed out as the shared pointer held by the property, wrapped in a variant.
    EXPECT_EQ(kvc::valueForKey(t.root.data(), QStringLiteral("child")), QVariant::fromValue(t.kid));
}

TEST(KeyValueCoding, WritesThroughSettersAndRefusesWhatDoesNotFit)
{
    const auto other = TestNode::make(QStringLiteral("other"));
    const QVariant refused; // a refused write leaves the value as it was
    // The table keeps two kinds of nothing apart. An invalid variant turns name into an empty text
    // but is refused for level; value::null() is refused for both, while image and dictionary
    // entries take it. Texts are converted where that works: "12" becomes 12 for level, "abc" is
    // refused.
    const struct
    {
        const char *path;
        QVariant value;
        bool accepted;
        QVariant after; // read back at the path
    } cases[] = {
        {"name", QStringLiteral("new"), true, QStringLiteral("new")},
        {"name", value::null(), false, refused},
        {"name", QVariant(), true, QString()},
        {"image", value::null(), true, value::null()},
        {"image", QVariant(), true, QVariant()},
        {"level", QStringLiteral("12"), true, qint64(12)},
        {"level", QStringLiteral("abc"), false, refused},
        {"level", QVariant(), false, refused},
        {"level", value::null(), false, refused},
        {"child", QVariant::fromValue(other), true, QVariant::fromValue(other)},
        {"child", value::null(), false, refused},
        {"child", QStringLiteral("text"), false, refused},
        {"title", QStringLiteral("x"), false, refused},
        {"missing", 1, false, refused},
        {"child.name", QStringLiteral("k2"), true, QStringLiteral("k2")},
        {"child.child.name", QStringLiteral("x"), false, refused},
        {"style.NSFont", QStringLiteral("Hei"), true, QStringLiteral("Hei")},
        {"style.nested.deep", 2, true, 2},
        {"style.NSFont", value::null(), true, value::null()}, // a dictionary holds any value
        {"info.Author", QStringLiteral("Wang"), true, QStringLiteral("Wang")},
        {"info.Author", QVariant(), true, QVariant()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        // A new tree for each row, so no write can affect the next one.
        const Tree t = makeTree();
        const QString path = QString::fromLatin1(c.path);
        // A refused row must still read this afterwards. For a path that leads nowhere, such as
        // missing, both reads are invalid.
        const QVariant before = kvc::valueForKeyPath(t.root.data(), path);
        EXPECT_EQ(kvc::setValueForKeyPath(t.root.data(), path, c.value), c.accepted);
        const QVariant after = kvc::valueForKeyPath(t.root.data(), path);
        EXPECT_TRUE(value::isEqual(after, c.accepted ? c.after : before))
            << qPrintable(value::describe(after));
        // QObject::setProperty adds a dynamic property for an unknown name. This shows that a
        // write to missing did not end that way.
        EXPECT_TRUE(t.root->dynamicPropertyNames().isEmpty());
    }
}

TEST(KeyValueCoding, MapEntryWriteKeepsTheRestOfTheMap)
{
    const Tree t = makeTree();
    // Maps are values, so changing deep from 1 to 2 takes a new nested map, a new style map and a
    // call of the setter. NSFont has to survive that.
    ASSERT_TRUE(kvc::setValueForKeyPath(t.root.data(), QStringLiteral("style.nested.deep"), 2));
    EXPECT_EQ(t.root->style(),
              (QVariantMap{{QStringLiteral("NSFont"), QStringLiteral("Song")},
                           {QStringLiteral("nested"), QVariantMap{{QStringLiteral("deep"), 2}}}}));
    // Writing to a key the dictionary lacks adds it and leaves Author in place.
    ASSERT_TRUE(kvc::setValueForKeyPath(t.root.data(), QStringLiteral("info.Mail"), QStringLiteral("m")));
    EXPECT_EQ(t.root->info()->keys(), QStringList({"Author", "Mail"}));
}

} // namespace

#include "KeyValueCodingTest.moc"
