/*
 * Edits a loaded skin and checks which changes land on the undo stack, what undo puts back and
 * when the skin counts as modified. The fixture turns a raw map into a skin object and hands it to
 * the shared undo manager; edits then reach the stack through observation, and undo writes the old
 * values back. Changes in the candidate window become records, while changes elsewhere only set
 * the modified flag. The stack and the manager are shared by the process, so the fixture resets
 * them around each test.
 */
#include "KeyValueCoding.h"
#include "NotificationCenter.h"
#include "SkinTestSupport.h"
#include "ZVSkinDataObserver.h"
#include "ZVUndoManager.h"
#include "ZVUndoStack.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>

namespace {

using skintest::SkinFolder;

QVariantMap picture(const QString &name)
{
    return {{QStringLiteral("ImgName"), name}, {QStringLiteral("ScalSize"), QStringLiteral("10,10")}};
}

// The raw skin that the tests load, and so the values undo has to return to: background level 0,
// picture a.png, highlight padding 3. Growl has only an entry of type 1 and humming only one of
// type 0; tests that need an empty slot use other indexes.
QVariantMap undoSkin()
{
    // Serves for both page buttons. It holds four pictures because one case edits the page-up
    // picture at index 3.
    const QVariantMap layer{{QStringLiteral("Level"), "2"},
                            {QStringLiteral("Padding"), "1,1,1,1"},
                            {QStringLiteral("Component"), QVariantList{picture("p0.png"), picture("p1.png"),
                                                                        picture("p2.png"), picture("p3.png")}}};
    return {
        {QStringLiteral("SkinInfo"),
         QVariantMap{{QStringLiteral("TrunkImageInfo"),
                      QVariantMap{{QStringLiteral("Level"), "0"}, {QStringLiteral("ImgNode"), picture("a.png")}}},
                     {QStringLiteral("FontSetting"),
                      QVariantMap{{QStringLiteral("Padding"), "2,2,2,2"}, {QStringLiteral("HotBgPadding"), "3,3,3,3"}}},
                     {QStringLiteral("PageUpInfo"), layer},
                     {QStringLiteral("PageDownInfo"), layer},
                     {QStringLiteral("Characterization"), QVariantList{QVariantMap{
                                                              {QStringLiteral("Alignment"), "11"},
                                                              {QStringLiteral("Component"), QVariantList{picture("c.png")}}}}}}},
        {QStringLiteral("NotificationInfo"),
         QVariantMap{{QStringLiteral("GrowlNotif"), QVariantList{QVariantMap{{QStringLiteral("Type"), "1"},
                                                                              {QStringLiteral("ImgNode"), picture("g.png")}}}},
                     {QStringLiteral("HummingNotif"), QVariantList{QVariantMap{{QStringLiteral("Type"), "0"}}}},
                     {QStringLiteral("BannerNotif"), QVariantMap{{QStringLiteral("TitlePos"), "1,1"}}}}},
        {QStringLiteral("AdditionalInfo"), QVariantMap{{QStringLiteral("SkinName"), "a"}}},
        {QStringLiteral("AuthorInfo"), QVariantMap{{QStringLiteral("AuthorName"), "b"}}}};
}

ZVUndoStack *stack()
{
    return ZVUndoStack::sharedInstance();
}

ZVUndoManager *manager()
{
    return ZVUndoManager::sharedUndoManager();
}

// Counts the notifications posted around undo steps.
struct Posts : QObject
{
    // No sender is given, so posts from the test's canvas object and from the manager are both
    // counted.
    Posts()
    {
        for (const QString &name : {undonotification::kStartAutoUndo, undonotification::kFinishAutoUndo,
                                    undonotification::kAddObserver, undonotification::kAddedAdoringView,
                                    undonotification::kRemovedAdoringView}) {
            NotificationCenter::defaultCenter().addObserver(this, name, nullptr, [this](const Notification &n) {
                names.append(n.name);
                senders.append(n.object);
                // Called while the post is being delivered, so a test can sample state that holds
                // only in the middle of an undo.
                if (onPost)
                    onPost(n);
            });
        }
    }
    int count(const QString &name) const { return int(names.count(name)); }
    // Both lists grow together, so an index into one serves for the other. The name must have been
    // posted at least once: lastIndexOf gives -1 otherwise, which at() does not accept.
    QObject *lastSender(const QString &name) const { return senders.at(names.lastIndexOf(name)); }

    QStringList names;
    QList<QObject *> senders;
    std::function<void(const Notification &)> onPost;
};

// Gives each test a freshly loaded skin, an empty stack and an unmodified state, so the counts in
// the tests are absolute numbers.
class Undo : public testing::Test
{
protected:
    void SetUp() override
    {
        stack()->clear();
        // The last undone record is kept apart from the stack's contents. If it stayed, an edit
        // here could be taken for the reversal of a step undone in an earlier test and go
        // unrecorded.
        stack()->setLastPopObj(QVariant());
        skinObject = QSharedPointer<ZVSKinEditorSkinObject>::create(QSharedPointer<ZVSkinData>::create(undoSkin()));
        manager()->setSkinObj(skinObject);
        manager()->startObserver();
        // The default data is a second instance built from the same map, so edits to the skin
        // under test leave the values for revert alone.
        manager()->setDefaultSkinData(QSharedPointer<ZVSkinData>::create(undoSkin()));
    }
    void TearDown() override
    {
        // The manager outlives the fixture, so it has to let go of both skins here; otherwise it
        // would carry them into the next test.
        manager()->setSkinObj(nullptr);
        manager()->setDefaultSkinData(nullptr);
        stack()->clear();
    }

    ZVSkinData &skin() const { return *skinObject->skinData(); }
    ZVCandViewNode &candView() const { return *skin().candViewNode(); }
    ZVImageNode &background() const { return *candView().bgNode()->imgNode(); }
    void set(const QString &keyPath, const QVariant &value) const
    {
        // Paths start at the skin object, hence the "skinData." prefix in the callers. A failed
        // ASSERT leaves only this helper, not the test, so the expectations that follow still run.
        ASSERT_TRUE(kvc::setValueForKeyPath(skinObject.data(), keyPath, value)) << keyPath.toStdString();
    }

    // A member initialiser runs before SetUp, so the skin path is already in place when the skin
    // is loaded. Being declared first, the folder also goes away after skinObject.
    SkinFolder folder{{"a.png", "p0.png", "c.png"}};
    QSharedPointer<ZVSKinEditorSkinObject> skinObject;
};

TEST_F(Undo, AChangeByKeyPathIsOneStepThatUndoTakesBack)
{
    EXPECT_FALSE(stack()->needSave());
    set(QStringLiteral("skinData.candViewNode.bgNode.level"), 5);
    ASSERT_EQ(stack()->count(), 1);
    EXPECT_TRUE(stack()->needSave());
    const QVariantMap record = stack()->topElem().toMap();
    // The edit was written from the skin object, but the record's path is relative to the skin
    // data, which the record names as its object.
    EXPECT_EQ(record.value(undorecord::kKeyPath).toString(), QStringLiteral("candViewNode.bgNode.level"));
    EXPECT_EQ(kvc::objectFromVariant(record.value(undorecord::kObject)), &skin());

    manager()->undo();
    EXPECT_EQ(candView().bgNode()->level(), 0);
    // Undo changes the level itself when it writes 0 back. That change must not be recorded, or
    // the count would be 1 again.
    EXPECT_EQ(stack()->count(), 0);
    EXPECT_FALSE(stack()->needSave());

    // An equal value is no change.
    set(QStringLiteral("skinData.candViewNode.bgNode.level"), 0);
    EXPECT_EQ(stack()->count(), 0);
    EXPECT_FALSE(stack()->needSave());
}

TEST_F(Undo, ASegmentIsUndoneAsOneStep)
{
    set(QStringLiteral("skinData.candViewNode.bgNode.level"), 1);
    QObject tag;
    manager()->startSegTagObj(&tag);
    set(QStringLiteral("skinData.candViewNode.bgNode.level"), 2);
    set(QStringLiteral("skinData.candViewNode.bgNode.cursorOffset"), QVariant::fromValue(Point{4, 5}));
    set(QStringLiteral("skinData.candViewNode.candLayerNode.hotBgPadding.leftPadding"), 9);
    manager()->endSegTagObj(&tag);
    // One edit before the segment, the opening and closing markers, and three edits between them:
    // 1 + 2 + 3 = 6.
    ASSERT_EQ(stack()->count(), 6);

    Posts posts;
    QList<QObject *> tags;
    // Samples the tag at each post. The manager holds the segment's tag while it undoes the
    // segment and has dropped it by the last post.
    posts.onPost = [&](const Notification &) { tags.append(manager()->segTagObj()); };
    manager()->undo();
    // The level goes from 2 back to 1, not to 0, because the edit made before the segment is a
    // step of its own.
    EXPECT_EQ(candView().bgNode()->level(), 1);
    EXPECT_EQ(candView().bgNode()->cursorOffset(), Point{});
    EXPECT_EQ(candView().candLayerNode()->hotBgPadding()->leftPadding(), 3);
    EXPECT_EQ(stack()->count(), 1);
    EXPECT_TRUE(stack()->needSave());
    // Three values go back, yet there are four pairs of start and finish posts. That makes eight
    // posts, of which seven see the tag.
    EXPECT_EQ(posts.count(undonotification::kStartAutoUndo), 4);
    EXPECT_EQ(posts.count(undonotification::kFinishAutoUndo), 4);
    EXPECT_EQ(tags.count(&tag), 7); // every post but the last, which follows the opening marker
    EXPECT_EQ(manager()->segTagObj(), nullptr);

    // A gesture that changed nothing does not cost a step: the step below goes with it.
    manager()->startSegTagObj(&tag);
    manager()->endSegTagObj(&tag);
    // The first edit, level 1, is still on the stack, so the skin remains modified whatever the
    // empty segment did.
    EXPECT_TRUE(stack()->needSave());
    manager()->undo();
    EXPECT_EQ(candView().bgNode()->level(), 0);
    EXPECT_EQ(stack()->count(), 0);
    EXPECT_FALSE(stack()->needSave());
}

// One edit and what it must leave behind: Recorded means one record and the modified flag, Marked
// means the flag alone, Ignored means neither.
struct ChangeCase
{
    const char *what;
    std::function<void(ZVSKinEditorSkinObject &)> change;
    enum { Recorded, Marked, Ignored } outcome;
};

class UndoCases : public Undo, public testing::WithParamInterface<ChangeCase>
{
};

// Each case runs on its own fixture, so a count of 1 can only come from the one edit made here.
TEST_P(UndoCases, ChangesOfTheCandidateWindowAreRecordedOthersMarkTheSkinModified)
{
    GetParam().change(*skinObject);
    EXPECT_EQ(stack()->count(), GetParam().outcome == ChangeCase::Recorded ? 1 : 0);
    EXPECT_EQ(stack()->needSave(), GetParam().outcome != ChangeCase::Ignored);
}

ZVCandViewNode &candViewOf(ZVSKinEditorSkinObject &o)
{
    return *o.skinData()->candViewNode();
}

// The recorded cases reach the candidate window at several depths: a field, a nested padding or
// shadow, a whole picture list and a picture inside a list. The marked ones touch the banner, the
// notification states, the information dictionaries and the skin object itself. The last case
// writes the default notification's present value, 0, and so changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, UndoCases,
    testing::Values(
        ChangeCase{"background picture", [](auto &o) { candViewOf(o).bgNode()->imgNode()->setImgName("b.png"); },
                   ChangeCase::Recorded},
        ChangeCase{"highlight padding",
                   [](auto &o) { candViewOf(o).candLayerNode()->hotBgPadding()->setLeftPadding(7); },
                   ChangeCase::Recorded},
        ChangeCase{"text style", [](auto &o) { candViewOf(o).candLayerNode()->setStyle({}); }, ChangeCase::Recorded},
        ChangeCase{"page-up shadow", [](auto &o) { candViewOf(o).pageUpNode()->shadowNode()->setRadius(4); },
                   ChangeCase::Recorded},
        ChangeCase{"page-down pictures", [](auto &o) { candViewOf(o).pageDownNode()->setImageNodes({}); },
                   ChangeCase::Recorded},
        ChangeCase{"page-up picture", [](auto &o) { candViewOf(o).pageUpNode()->imageNodes().at(3)->setStretchTypeH(1); },
                   ChangeCase::Recorded},
        ChangeCase{"decorative alignment", [](auto &o) { candViewOf(o).charNodesArr().at(0)->setAlign(33); },
                   ChangeCase::Recorded},
        ChangeCase{"decorative shadow", [](auto &o) { candViewOf(o).charNodesArr().at(0)->shadowNode()->setRadius(2); },
                   ChangeCase::Recorded},
        ChangeCase{"decorative picture",
                   [](auto &o) { candViewOf(o).charNodesArr().at(0)->imageNodes().at(0)->setScalSize({5, 5}); },
                   ChangeCase::Recorded},
        ChangeCase{"banner position", [](auto &o) { o.skinData()->bannerNode()->setTitlePos({9, 9}); },
                   ChangeCase::Marked},
        ChangeCase{"banner picture",
                   [](auto &o) { o.skinData()->bannerNode()->setBgImg(ZVImageNode::withImageName("x.png")); },
                   ChangeCase::Marked},
        ChangeCase{"growl picture", [](auto &o) { o.skinData()->growlState(1)->imgNode()->setImgName("x.png"); },
                   ChangeCase::Marked},
        ChangeCase{"humming offset", [](auto &o) { o.skinData()->hummingState(0)->setCursorOffset({1, 1}); },
                   ChangeCase::Marked},
        ChangeCase{"humming state path from the growl states",
                   [](auto &o) { o.skinData()->hummingState(0)->setAnimIn(301); }, ChangeCase::Marked},
        ChangeCase{"skin name", [](auto &o) { o.skinData()->additInfo()->setValue("SkinName", "c"); },
                   ChangeCase::Marked},
        ChangeCase{"author name", [](auto &o) { o.skinData()->authorInfo()->setValue("AuthorName", "d"); },
                   ChangeCase::Marked},
        ChangeCase{"growl text switch", [](auto &o) { o.setGrowlTextHidden(true); }, ChangeCase::Marked},
        ChangeCase{"default notification", [](auto &o) { o.skinData()->setDefaultNotification(4); },
                   ChangeCase::Marked},
        ChangeCase{"a key added to the information later",
                   [](auto &o) { o.skinData()->additInfo()->setValue("SkinVersion", "2"); }, ChangeCase::Marked},
        ChangeCase{"a growl state put into an empty slot",
                   [](auto &o) {
                       // This is a local copy, so the skin sees the new state only when the whole
                       // list is set again. Slot 3 must already exist, because operator[] does not
                       // make a list longer.
                       QVariantList states = o.skinData()->growlArr();
                       states[3] = QVariant::fromValue(QSharedPointer<ZVGrowlStateNode>::create());
                       o.skinData()->setGrowlArr(states);
                   },
                   ChangeCase::Marked},
        ChangeCase{"the banner replaced",
                   [](auto &o) { o.skinData()->setBannerNode(QSharedPointer<ZVBannerNode>::create()); },
                   ChangeCase::Marked},
        ChangeCase{"an equal default notification", [](auto &o) { o.skinData()->setDefaultNotification(0); },
                   ChangeCase::Ignored}),
    [](const testing::TestParamInfo<ChangeCase> &info) {
        // Test names may not contain spaces or punctuation, so "page-up shadow" becomes
        // "page_up_shadow". Two cases whose texts become equal this way would clash, so keep them
        // distinct.
        std::string name = info.param.what;
        // The cast matters: isalnum is undefined for a negative char.
        for (char &c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Replaces a state in a list, the banner and a dictionary, then edits the replacements.
// Observation has to move to the new objects, not stay with those present at the load.
TEST_F(Undo, WhatIsPutInPlaceAfterTheLoadIsObservedToo)
{
    QVariantList states = skin().hummingArr();
    const auto placed = QSharedPointer<ZVHummingStateNode>::create();
    // Type 0 is the only humming entry in the raw skin, so slot 5 is empty until now.
    states[5] = QVariant::fromValue(placed);
    skin().setHummingArr(states);
    const auto banner = QSharedPointer<ZVBannerNode>::create();
    skin().setBannerNode(banner);
    const auto info = KVDictionary::fromMap({});
    skin().setAuthorInfo(info);

    const std::pair<const char *, std::function<void()>> edits[] = {
        {"placed state", [&] { placed->setCursorOffset({3, 3}); }},
        {"placed state's picture", [&] { placed->setImgNode(ZVImageNode::withImageName("h.png")); }},
        {"new banner", [&] { banner->setTitlePos({4, 4}); }},
        {"new dictionary", [&] { info->setValue("AuthorMail", "a@b"); }},
    };
    for (const auto &[what, edit] : edits) {
        // The replacements above, and each edit in turn, already set the flag. Without this reset
        // the next check would pass even if the edit went unnoticed.
        stack()->setNeedSave(false); // saved
        edit();
        EXPECT_TRUE(stack()->needSave()) << what;
        EXPECT_EQ(stack()->count(), 0) << what;
    }
}

TEST_F(Undo, TheSkinIsCleanOnlyAtTheRecordsOfTheLastSave)
{
    set(QStringLiteral("skinData.candViewNode.bgNode.level"), 1);
    set(QStringLiteral("skinData.candViewNode.bgNode.level"), 2);
    // The save is made with two records on the stack, levels 1 and 2. The skin is clean again only
    // when exactly these two are on the stack.
    stack()->setNeedSave(false); // saved with both changes
    set(QStringLiteral("skinData.candViewNode.bgNode.level"), 3);
    EXPECT_TRUE(stack()->needSave());
    manager()->undo();
    // The record for level 3 is gone and the two saved records are left.
    EXPECT_FALSE(stack()->needSave()) << "back at the saved state";
    manager()->undo();
    // Only the record for level 1 is left, while the saved file has level 2, so the skin differs
    // from it again.
    EXPECT_TRUE(stack()->needSave()) << "before the saved state";
    manager()->undo();
    EXPECT_EQ(stack()->count(), 0);
    EXPECT_TRUE(stack()->needSave()) << "an empty stack is not the saved state";
    // A new change at the depth of the save is not the saved state either.
    set(QStringLiteral("skinData.candViewNode.bgNode.level"), 5);
    set(QStringLiteral("skinData.candViewNode.bgNode.level"), 6);
    EXPECT_TRUE(stack()->needSave());

    // A change undo cannot take back keeps the skin modified until it is saved.
    stack()->setNeedSave(false);
    // A banner edit sets the flag but leaves no record, so no later undo can reverse it.
    skin().bannerNode()->setTitlePos({2, 2});
    set(QStringLiteral("skinData.candViewNode.bgNode.level"), 7);
    manager()->undo();
    // The undo brings the stack back to the records of the save, but the banner is still changed;
    // comparing the records alone would wrongly call the skin clean.
    EXPECT_TRUE(stack()->needSave());
}

// Undo causes just such a change when it writes the old value back. Recording it would put a step
// on the stack for the one just taken off.
TEST_F(Undo, AChangeThatReversesTheLastUndoneStepIsNotRecorded)
{
    set(QStringLiteral("skinData.candViewNode.bgNode.level"), 5);
    manager()->undo();
    // An observer of its own, called by hand, lets the test choose object, path and values freely.
    ZVSkinDataObserver observer;
    // The undone step took the level from 0 to 5, so its reversal goes from 5 to 0.
    const KVChange reversal{QVariant(5), QVariant(0)};
    observer.observeValueForKeyPath(QStringLiteral("candViewNode.bgNode.level"), &skin(), reversal, nullptr);
    EXPECT_EQ(stack()->count(), 0);
    // The same values for another object, or another key path, are a change of their own.
    const auto other = QSharedPointer<ZVSkinData>::create(undoSkin());
    observer.observeValueForKeyPath(QStringLiteral("candViewNode.bgNode.level"), other.data(), reversal, nullptr);
    observer.observeValueForKeyPath(QStringLiteral("candViewNode.pageUpNode.level"), &skin(), reversal, nullptr);
    EXPECT_EQ(stack()->count(), 2);
}

// The three names a picture well writes for one imported picture.
void replacePicture(ZVImageNode &node, const QString &normal, const QString &retina, const QString &drawn)
{
    // The records reach the stack in this order, with the drawn name on top. Undo starts from that
    // one and decides how many of the records below belong to the same replacement.
    node.setSeNormalImageName(normal);
    node.setSeRetinaImageName(retina);
    node.setImgName(drawn);
}

TEST_F(Undo, APictureReplacementIsOneStep)
{
    set(QStringLiteral("skinData.candViewNode.bgNode.level"), 1);
    replacePicture(background(), "n.png", "n@2x.png", "n.png");
    // One record for the level and one for each of the three names: 1 + 3 = 4.
    ASSERT_EQ(stack()->count(), 4);
    manager()->undo();
    EXPECT_EQ(background().imgName(), QStringLiteral("a.png"));
    // Before the replacement the normal name was a.png, like the drawn one, and the retina name
    // was empty. One undo restores all three because the drawn name equals the normal one.
    EXPECT_EQ(background().seNormalImageName(), QStringLiteral("a.png"));
    EXPECT_EQ(background().seRetinaImageName(), QString());
    EXPECT_EQ(stack()->count(), 1);

    // Drawn with the "@2x" name, the replacement goes back in two steps.
    replacePicture(background(), "m.png", "m@2x.png", "m@2x.png");
    manager()->undo();
    EXPECT_EQ(background().imgName(), QStringLiteral("a.png"));
    EXPECT_EQ(background().seRetinaImageName(), QString());
    EXPECT_EQ(background().seNormalImageName(), QStringLiteral("m.png"));
    // The drawn and retina names went together. The level and the normal name are left, so 4
    // records became 2, and the normal name needs an undo of its own.
    EXPECT_EQ(stack()->count(), 2);
    manager()->undo();
    EXPECT_EQ(background().seNormalImageName(), QStringLiteral("a.png"));
    EXPECT_EQ(stack()->count(), 1);
}

TEST_F(Undo, APictureNameWithoutItsReplacementTakesBackOnlyItself)
{
    set(QStringLiteral("skinData.candViewNode.bgNode.level"), 1);
    background().setImgName(QStringLiteral("b.png"));
    background().setImgName(QStringLiteral("c.png"));
    // The record below is another drawn name, not the normal and retina names of an import, so
    // only c.png is taken back.
    manager()->undo();
    EXPECT_EQ(background().imgName(), QStringLiteral("b.png"));
    EXPECT_EQ(stack()->count(), 2);
    manager()->undo();
    EXPECT_EQ(background().imgName(), QStringLiteral("a.png"));
    EXPECT_EQ(candView().bgNode()->level(), 1);
}

TEST_F(Undo, NoValueGoesBackAsAnEmptyValueNeverAsTheNullObject)
{
    // Non-empty values make it visible whether an undo clears them or leaves them alone. The stack
    // is emptied afterwards so that only the handmade records below are undone.
    candView().bgNode()->setCursorOffset(Point{4, 4});
    background().setImgName(QStringLiteral("b.png"));
    stack()->clear();
    // What the observer records when the path had no object before the change.
    for (const QString &keyPath : {QStringLiteral("candViewNode.bgNode.cursorOffset"),
                                   QStringLiteral("candViewNode.bgNode.imgNode.imgName")}) {
        // These records name no object, yet undo still finds the skin's nodes through the key
        // path.
        stack()->push(QVariantMap{{undorecord::kKeyPath, keyPath},
                                  {undorecord::kOld, value::null()},
                                  {undorecord::kNew, QStringLiteral("whatever")}});
    }
    // The picture name was pushed last, so it is undone first. Its null old value arrives as an
    // empty string.
    manager()->undo();
    EXPECT_TRUE(background().imgName().isEmpty());
    manager()->undo();
    // A point has no empty value: it stays.
    EXPECT_EQ(candView().bgNode()->cursorOffset(), (Point{4, 4}));
    EXPECT_EQ(stack()->count(), 0);
}

TEST_F(Undo, DecorativePicturesAddedAndRemovedOnTheCanvasAreSteps)
{
    Posts posts;
    QObject canvas;
    QObject view;
    const auto added = QSharedPointer<ZVImageLayerNode>::create();
    added->setImageNodes({ZVImageNode::withImageName(QStringLiteral("chars_def.png"))});
    candView().addCharNode(added);
    const QVariantMap info{{undorecord::kNode, QVariant::fromValue(added)}, {QStringLiteral("view"), QVariant::fromValue(&view)}};
    // The step comes from this notification, not from the list change: addCharNode by itself
    // leaves no record. The node in the info is what undo later removes.
    NotificationCenter::defaultCenter().post(undonotification::kAddedAdoringView, &canvas, info);
    // The added picture is answered by one request to observe it, which is what lets the edits
    // below be recorded.
    ASSERT_EQ(posts.count(undonotification::kAddObserver), 1);
    EXPECT_EQ(stack()->count(), 1);

    // The new picture is observed from now on.
    added->setAlign(23);
    added->imageNodes().first()->setImgName(QStringLiteral("b.png"));
    // The addition, the alignment and the picture name make three records.
    EXPECT_EQ(stack()->count(), 3);
    manager()->undo();
    manager()->undo();
    EXPECT_EQ(added->align(), 0);
    manager()->undo();
    EXPECT_FALSE(candView().charNodesArr().contains(added));
    EXPECT_EQ(posts.count(undonotification::kRemovedAdoringView), 1);
    // The sender tells this post from one made by the canvas. The stack stays empty, so the
    // manager's own removal did not become a new step.
    EXPECT_EQ(posts.lastSender(undonotification::kRemovedAdoringView), manager());
    EXPECT_EQ(stack()->count(), 0);

    // A deleted picture comes back at the end of the list; the manager ignores its own post.
    const auto first = candView().charNodesArr().first();
    // A second picture makes the position visible. The list goes from [first] to [first, new],
    // then to [new] after the removal, and undo makes it [new, first].
    candView().addCharNode(QSharedPointer<ZVImageLayerNode>::create());
    candView().removeCharNode(first);
    NotificationCenter::defaultCenter().post(undonotification::kRemovedAdoringView, &canvas,
                                             {{undorecord::kNode, QVariant::fromValue(first)}});
    EXPECT_EQ(stack()->count(), 1);
    manager()->undo();
    EXPECT_EQ(candView().charNodesArr().last(), first);
    // One post came from the canvas at the start and one from the manager just now.
    EXPECT_EQ(posts.count(undonotification::kAddedAdoringView), 2);
    EXPECT_EQ(posts.lastSender(undonotification::kAddedAdoringView), manager());
    EXPECT_EQ(stack()->count(), 0);
    // Still the single request from the first addition: a picture brought back by undo does not
    // cause another.
    EXPECT_EQ(posts.count(undonotification::kAddObserver), 1);
}

TEST_F(Undo, ASkinObjectThatIsReplacedIsNoLongerObserved)
{
    // The first skin object is still held here and by the fixture, so it stays alive and can be
    // edited after the manager has moved on.
    const auto old = skinObject;
    manager()->setSkinObj(QSharedPointer<ZVSKinEditorSkinObject>::create(QSharedPointer<ZVSkinData>::create(undoSkin())));
    // This edit would be recorded and the next would mark the skin modified, so both kinds of
    // observation are shown to have ended.
    old->skinData()->candViewNode()->bgNode()->setLevel(8);
    old->setGrowlTextHidden(true);
    EXPECT_EQ(stack()->count(), 0);
    EXPECT_FALSE(stack()->needSave());
}

// revertWithNode looks the values up in the default skin data, so what was edited in the current
// skin does not show in the result.
TEST_F(Undo, RevertGivesTheValuesAsFirstLoaded)
{
    skin().growlState(1)->setTextPos(Point{1, 2});
    const QVariantList positions = manager()->revertWithNode(skin().growlState(1).data(), 1);
    ASSERT_EQ(positions.size(), 1);
    // The raw growl entry has no text position, so the value first loaded was the default point
    // {20, 17}, not the {1, 2} set above.
    EXPECT_EQ(positions.at(0).value<Point>(), (Point{20, 17}));
    EXPECT_EQ(manager()->revertWithNode(skin().hummingState(0).data(), 1).size(), 2);
    EXPECT_EQ(manager()->revertWithNode(skin().bannerNode().data(), 0).size(), 2);
    // The second argument selects what is reverted: the same growl node gives one position for 1
    // and nothing for 2.
    EXPECT_EQ(manager()->revertWithNode(skin().growlState(1).data(), 2), QVariantList());

    // A state in a slot that was empty at load has nothing to go back to.
    const auto added = QSharedPointer<ZVGrowlStateNode>::create(QVariantMap{{QStringLiteral("Type"), "4"}});
    EXPECT_EQ(manager()->revertWithNode(added.data(), 1), QVariantList());
    // The background belongs to the candidate window, not to a notification, so the answer is an
    // empty list.
    EXPECT_EQ(manager()->revertWithNode(candView().bgNode().data(), 1), QVariantList());
}

} // namespace
