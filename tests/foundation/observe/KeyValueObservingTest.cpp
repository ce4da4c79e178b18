/*
 * Checks when and with what values observers of a key path are called. Tests register either a
 * KVObserver with options and a context, or a callback through kvo::observe, whose handle ends the
 * observation by reset(). Recorder collects the reports in order and changes() turns them into
 * texts such as "a -> b", so a whole sequence is compared at once. The later tests replace objects
 * along a path, change observations from within a callback, and destroy the target, the observer
 * or an object in between.
 */
#include "KeyValueCoding.h"
#include "KeyValueObserving.h"
#include "TestModel.h"
#include "QtPrinters.h"
#include "Value.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// object and context are plain copies for comparing; a report does not keep the observed object
// alive.
struct Report
{
    QString keyPath;
    QObject *object = nullptr;
    KVChange change;
    void *context = nullptr;
};

class Recorder : public KVObserver
{
public:
    void observeValueForKeyPath(const QString &keyPath, QObject *object, const KVChange &change,
                                void *context) override
    {
        reports.append({keyPath, object, change, context});
        if (onReport)
            onReport();
    }

    QList<Report> reports;
    std::function<void()> onReport;
};

// The old and new values of the reports, as texts, for short comparisons.
QStringList changes(const QList<Report> &reports)
{
    // describe writes an invalid value as (null) and the null object as <null>. The first means
    // that this side was not asked for, the second that there was nothing at the path.
    QStringList out;
    for (const Report &r : reports)
        out.append(value::describe(r.change.oldValue) + QStringLiteral(" -> ")
                   + value::describe(r.change.newValue));
    return out;
}

TEST(KeyValueObserving, ReportsEveryAssignmentWithTheRegistration)
{
    auto node = TestNode::make(QStringLiteral("a"));
    Recorder recorder;
    // Only the address matters: it is handed back with each report and its value is not used.
    int context = 0;
    kvo::addObserver(node.data(), &recorder, QStringLiteral("name"), KVONew | KVOOld, &context);
    node->setName(QStringLiteral("b"));
    node->setName(QStringLiteral("b")); // an equal value is reported too
    node->setLevel(5);                   // another key is not
    ASSERT_EQ(changes(recorder.reports), QStringList({"a -> b", "b -> b"}));
    const Report &r = recorder.reports.first();
    EXPECT_EQ(r.keyPath, QStringLiteral("name"));
    EXPECT_EQ(r.object, node.data());
    EXPECT_EQ(r.context, &context);
    EXPECT_EQ(r.change.toMap(), (QVariantMap{{QStringLiteral("old"), QStringLiteral("a")},
                                             {QStringLiteral("new"), QStringLiteral("b")}}));
}

TEST(KeyValueObserving, OptionsChooseWhatIsReported)
{
    // The options choose which sides are filled in, not whether a change is reported: KVOInitial
    // alone still gives two reports, both with empty sides. The initial report comes before
    // addObserver returns, as it shows x and not y, and its old side is empty even with KVOOld.
    const struct
    {
        int options;
        QStringList expected; // the initial report (if any), then the change "x" -> "y"
    } cases[] = {
        {KVONew, {"(null) -> y"}},
        {KVOOld, {"x -> (null)"}},
        {KVONew | KVOOld, {"x -> y"}},
        {KVONew | KVOInitial, {"(null) -> x", "(null) -> y"}},
        {KVONew | KVOOld | KVOInitial, {"(null) -> x", "x -> y"}},
        {KVOInitial, {"(null) -> (null)", "(null) -> (null)"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.options);
        auto node = TestNode::make(QStringLiteral("x"));
        Recorder recorder;
        kvo::addObserver(node.data(), &recorder, QStringLiteral("name"), c.options);
        node->setName(QStringLiteral("y"));
        EXPECT_EQ(changes(recorder.reports), c.expected);
    }
}

TEST(KeyValueObserving, NothingAtThePathIsReportedAsTheNullObject)
{
    auto root = TestNode::make(QStringLiteral("root"));
    Recorder recorder;
    kvo::addObserver(root.data(), &recorder, QStringLiteral("child.name"),
                     KVONew | KVOOld | KVOInitial);
    // root starts without a child, so the first report already came from addObserver with the null
    // object as its new value. This call makes the second one, from nothing to kid.
    root->setChild(TestNode::make(QStringLiteral("kid")));
    ASSERT_EQ(recorder.reports.size(), 2);
    EXPECT_TRUE(value::isNull(recorder.reports[0].change.newValue));
    EXPECT_TRUE(value::isNull(recorder.reports[1].change.oldValue));
    EXPECT_EQ(recorder.reports[1].change.newValue, QStringLiteral("kid"));
}

TEST(KeyValueObserving, KeyPathKeepsReportingAfterAnIntermediateIsReplaced)
{
    auto oldLeaf = TestNode::make(QStringLiteral("x"));
    auto oldMiddle = TestNode::make(QStringLiteral("m1"), oldLeaf);
    auto root = TestNode::make(QStringLiteral("root"), oldMiddle);
    Recorder recorder;
    kvo::addObserver(root.data(), &recorder, QStringLiteral("child.child.name"), KVONew | KVOOld);

    auto newLeaf = TestNode::make(QStringLiteral("y"));
    // Replacing m1 by m2 changes the end of the path from x to y, which is one report although no
    // name was set. The observation has to move from the two old nodes to the two new ones.
    root->setChild(TestNode::make(QStringLiteral("m2"), newLeaf));
    // This change and the next touch nodes that have left the path, so they must add nothing to
    // the list.
    oldLeaf->setName(QStringLiteral("off the path"));
    oldMiddle->setChild(TestNode::make(QStringLiteral("off the path too")));
    newLeaf->setName(QStringLiteral("z"));
    // The path now ends early, reported as z -> <null>. The registration lives on, since the next
    // line brings <null> -> w.
    root->child()->setChild(nullptr);
    root->child()->setChild(TestNode::make(QStringLiteral("w")));
    root->child()->child()->setName(QStringLiteral("v"));

    EXPECT_EQ(changes(recorder.reports),
              QStringList({"x -> y", "y -> z", "z -> <null>", "<null> -> w", "w -> v"}));
    for (const Report &r : std::as_const(recorder.reports)) {
        // Reports name the full path and the object it was registered on, whichever node along the
        // way changed.
        EXPECT_EQ(r.keyPath, QStringLiteral("child.child.name"));
        EXPECT_EQ(r.object, root.data());
    }
    // Silence is not enough: the old nodes must no longer be hooked up at all.
    EXPECT_FALSE(kvo::isObserved(oldLeaf.data()));
    EXPECT_FALSE(kvo::isObserved(oldMiddle.data()));
}

TEST(KeyValueObserving, PathsIntoDictionaries)
{
    auto root = TestNode::make(QStringLiteral("root"));
    root->setInfo(KVDictionary::fromMap({{QStringLiteral("Author"), QStringLiteral("Li")}}));
    root->setStyle({{QStringLiteral("NSFont"), QStringLiteral("Song")}});
    Recorder entry;
    Recorder style;
    Recorder font;
    kvo::addObserver(root.data(), &entry, QStringLiteral("info.Author"), KVONew | KVOOld);
    kvo::addObserver(root.data(), &style, QStringLiteral("style"), KVONew | KVOOld);
    kvo::addObserver(root.data(), &font, QStringLiteral("style.NSFont"), KVONew | KVOOld);

    root->info()->setValue(QStringLiteral("Author"), QStringLiteral("Wang"));
    // Adds no report of its own, so the expected list goes from Li -> Wang straight to quiet ->
    // Zhao.
    root->info()->setValueSilently(QStringLiteral("Author"), QStringLiteral("quiet"));
    // The old value is what the replaced dictionary holds now, silent change included.
    root->setInfo(KVDictionary::fromMap({{QStringLiteral("Author"), QStringLiteral("Zhao")}}));
    kvc::setValueForKeyPath(root.data(), QStringLiteral("info.Author"), QStringLiteral("Sun"));
    EXPECT_EQ(changes(entry.reports), QStringList({"Li -> Wang", "quiet -> Zhao", "Zhao -> Sun"}));

    // A map is a value: writing an entry replaces the whole map, which both paths report.
    kvc::setValueForKeyPath(root.data(), QStringLiteral("style.NSFont"), QStringLiteral("Hei"));
    EXPECT_EQ(changes(font.reports), QStringList({"Song -> Hei"}));
    // The observer of the whole map also gets one report, and it carries the complete new map
    // instead of the single entry.
    ASSERT_EQ(style.reports.size(), 1);
    EXPECT_EQ(style.reports[0].change.newValue.toMap().value(QStringLiteral("NSFont")),
              QStringLiteral("Hei"));
}

TEST(KeyValueObserving, RemovalEndsTheLatestMatchingRegistrationAndIsIdempotent)
{
    auto node = TestNode::make(QStringLiteral("n"));
    Recorder recorder;
    int context = 0;
    const QString name = QStringLiteral("name");
    // Equal registrations are not merged: each one brings its own report for a change.
    kvo::addObserver(node.data(), &recorder, name, KVONew);
    kvo::addObserver(node.data(), &recorder, name, KVONew);
    kvo::addObserver(node.data(), &recorder, name, KVONew, &context);
    kvo::addObserver(node.data(), &recorder, QStringLiteral("level"), KVONew);
    // Clears the list first, so the result counts the registrations still in force: three on name
    // and one on level give 4 at the start.
    const auto countOneChangeEach = [&] {
        recorder.reports.clear();
        node->setName(QStringLiteral("x"));
        node->setLevel(1);
        return recorder.reports.size();
    };
    EXPECT_EQ(countOneChangeEach(), 4);
    // Removal without a context takes away one registration made without a context. The count
    // falls from 4 to 3, then to 2, and the third call finds no match and does nothing.
    kvo::removeObserver(node.data(), &recorder, name);
    EXPECT_EQ(countOneChangeEach(), 3);
    kvo::removeObserver(node.data(), &recorder, name);
    kvo::removeObserver(node.data(), &recorder, name);
    EXPECT_EQ(countOneChangeEach(), 2); // the one with a context stays
    // Without a key path, all that this observer still has on the node ends, the registration with
    // a context and the one on level included.
    kvo::removeObserver(node.data(), &recorder);
    EXPECT_EQ(countOneChangeEach(), 0);
    EXPECT_FALSE(kvo::isObserved(node.data()));
    kvo::removeObserver(node.data(), &recorder);
}

TEST(KeyValueObserving, ObserversMayChangeObservationsAndValuesWhileCalled)
{
    auto node = TestNode::make(QStringLiteral("n"));
    QStringList log;
    // Declared ahead of first, whose callback uses both by reference. node and log come earlier
    // still, so they outlive the handles when the test ends.
    KVObservation second;
    KVObservation added;
    KVObservation level = kvo::observe(node.data(), QStringLiteral("level"), KVONew,
                                       [&](const KVChange &c) {
                                           log.append(QStringLiteral("level ")
                                                      + value::describe(c.newValue));
                                       });
    KVObservation first = kvo::observe(node.data(), QStringLiteral("name"), KVONew,
                                       [&](const KVChange &c) {
                                           log.append(QStringLiteral("first ")
                                                      + value::describe(c.newValue));
                                           // True only during the first change, so the
                                           // rearrangement below happens once and the second
                                           // change meets a settled list.
                                           if (!added.isActive()) {
                                               second.reset();
                                               added = kvo::observe(node.data(),
                                                                    QStringLiteral("name"), KVONew,
                                                                    [&](const KVChange &) {
                                                                        log.append("added");
                                                                    });
                                               node->setLevel(7); // reported inside this call
                                           }
                                       });
    second = kvo::observe(node.data(), QStringLiteral("name"), KVONew,
                          [&](const KVChange &) { log.append(QStringLiteral("second")); });

    // second was reset before its turn and is not called, although it was registered when the
    // change began. added came during the change and has to wait for the next one. The level
    // report arrives inside the call of first, hence after "first a".
    node->setName(QStringLiteral("a"));
    EXPECT_EQ(log, QStringList({"first a", "level 7"}));
    log.clear();
    node->setName(QStringLiteral("b"));
    EXPECT_EQ(log, QStringList({"first b", "added"}));

    // An observation may also end itself while it is called.
    KVObservation once;
    // The callback ends the very registration it is running from, so it has to stay alive until it
    // returns.
    once = kvo::observe(node.data(), QStringLiteral("name"), KVONew, [&](const KVChange &) {
        log.append(QStringLiteral("once"));
        once.reset();
    });
    log.clear();
    node->setName(QStringLiteral("c"));
    node->setName(QStringLiteral("d"));
    // Counts one text because first and added write to the log as well. The change to c calls the
    // callback, the change to d no longer does.
    EXPECT_EQ(log.count(QStringLiteral("once")), 1);
}

TEST(KeyValueObserving, ObservationsEndWithTheirTargetOrObserver)
{
    auto root = TestNode::make(QStringLiteral("root"));
    KVObservation handle = kvo::observe(root.data(), QStringLiteral("child.name"), KVONew,
                                        [](const KVChange &) {});
    auto kid = TestNode::make(QStringLiteral("kid"));
    // Giving root a child extends the observation to kid. The test holds its own pointer to kid,
    // so it can still look at it once root is gone.
    root->setChild(kid);
    EXPECT_TRUE(kvo::isObserved(kid.data()));
    // Drops the last pointer to root. The observation has to end with its target and also let go
    // of kid, which lives on.
    root.reset();
    EXPECT_FALSE(handle.isActive());
    EXPECT_FALSE(kvo::isObserved(kid.data()));
    kid->setName(QStringLiteral("after")); // nothing left to call

    auto node = TestNode::make(QStringLiteral("n"));
    {
        // Goes out of scope with both registrations open. Its destruction alone must end them, or
        // the setName after the block would call a dead object.
        Recorder recorder;
        kvo::addObserver(node.data(), &recorder, QStringLiteral("name"), KVONew);
        kvo::addObserver(node.data(), &recorder, QStringLiteral("child.name"), KVONew);
        EXPECT_TRUE(kvo::isObserved(node.data()));
    }
    EXPECT_FALSE(kvo::isObserved(node.data()));
    node->setName(QStringLiteral("after"));
}

TEST(KeyValueObserving, DestroyedIntermediateIsNeverRead)
{
    auto root = TestNode::make(QStringLiteral("root"));
    // view is held as a plain pointer, so unlike child the property neither keeps the object alive
    // nor notices its end.
    auto *view = new TestNode;
    view->setName(QStringLiteral("first view"));
    root->setView(view);
    Recorder recorder;
    kvo::addObserver(root.data(), &recorder, QStringLiteral("view.name"), KVONew | KVOOld);
    delete view; // the property still holds the dangling pointer
    TestNode replacement;
    replacement.setName(QStringLiteral("second view"));
    // The old side is <null> and not "first view": a destroyed object counts as nothing at the
    // path. The deletion itself brought no report, as the expected list starts with this change.
    root->setView(&replacement);
    replacement.setName(QStringLiteral("renamed"));
    EXPECT_EQ(changes(recorder.reports),
              QStringList({"<null> -> second view", "second view -> renamed"}));
    // replacement is destroyed before root, so the property lets go of it while it still exists.
    // The report this causes comes after the comparison.
    root->setView(nullptr);
}

TEST(KeyValueObserving, ObservationHandleMovesAndResets)
{
    auto node = TestNode::make(QStringLiteral("n"));
    int calls = 0;
    KVObservation moved;
    {
        KVObservation handle =
            kvo::observe(node.data(), QStringLiteral("name"), KVONew, [&](const KVChange &) {
                ++calls;
            });
        // The emptied handle is destroyed at the end of this block, which must not end the
        // observation that moved now owns.
        moved = std::move(handle);
    }
    node->setName(QStringLiteral("a"));
    EXPECT_EQ(calls, 1);
    moved.reset();
    node->setName(QStringLiteral("b"));
    EXPECT_EQ(calls, 1);
    // reset() has to unhook the node as well as silence the callback.
    EXPECT_FALSE(kvo::isObserved(node.data()));
}

} // namespace
