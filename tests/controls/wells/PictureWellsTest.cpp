/*
 * Exercises a drop view with two picture wells, one for the 1x and one for the 2x picture, against
 * the object it is bound to. Pair wires a view to a logging Page, writes pictures into a temporary
 * folder and answers the open panel and the drag loop through test hooks, so clicks and drags need
 * no user. A picture enters through a well, the view judges both wells together, and the outcome
 * is read from the lock value, the page log and the posted notifications. Tests clear the log to
 * isolate the step they examine.
 */
#include "KVObject.h"
#include "NotificationCenter.h"
#include "ZVDragDropView.h"
#include "ZVImageImportNotification.h"
#include "ZVImageLockView.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The page a pair publishes to; every write is logged as "key=value".
class Page : public KVObject
{
    Q_OBJECT
    Q_PROPERTY(Image normalPic READ normalPic WRITE setNormalPic)
    Q_PROPERTY(Image biggerPic READ biggerPic WRITE setBiggerPic)
    Q_PROPERTY(QString normalPicName READ normalPicName WRITE setNormalPicName)
    Q_PROPERTY(QString biggerPicName READ biggerPicName WRITE setBiggerPicName)
public:
    Image normalPic() const { return m_normalPic; }
    // The entry is logged before assign runs, so a write that repeats the current value is
    // recorded too. An empty log therefore means that no setter was called since the last clear.
    void setNormalPic(const Image &v) { log.append(QStringLiteral("normalPic")); assign("normalPic", m_normalPic, v); }
    Image biggerPic() const { return m_biggerPic; }
    void setBiggerPic(const Image &v) { log.append(QStringLiteral("biggerPic")); assign("biggerPic", m_biggerPic, v); }
    QString normalPicName() const { return m_normalPicName; }
    void setNormalPicName(const QString &v) { log.append(QStringLiteral("normalPicName=") + v); assign("normalPicName", m_normalPicName, v); }
    QString biggerPicName() const { return m_biggerPicName; }
    void setBiggerPicName(const QString &v) { log.append(QStringLiteral("biggerPicName=") + v); assign("biggerPicName", m_biggerPicName, v); }

    QStringList log;

private:
    Image m_normalPic, m_biggerPic;
    QString m_normalPicName, m_biggerPicName;
};

// Uses static hooks shared by all wells, so two of these alive at once would overwrite each
// other's panel and drag answers.
struct Pair
{
    Pair()
    {
        view.resize(400, 200);
        view.setProperty("backgroundImgName", QStringLiteral("drag_drop_bg"));
        view.setProperty("type", 1);
        // Each key yields a dynamic property such as _bind_normalPic with the value normalPic.
        // These and the owner are set before startBind is called.
        for (const char *key : {"normalPic", "biggerPic", "normalPicName", "biggerPicName"})
            view.setProperty(QByteArray("_bind_") + key, QString::fromLatin1(key));
        view.setOwner(&page);
        view.startBind();
        // Whatever startBind wrote to the page belongs to the setup; dropping it lets each test
        // start from an empty log.
        page.log.clear();
        NotificationCenter::defaultCenter().addObserver(
            &announcements, imageimport::kSkinEndoterSaveImageToTmpPath, nullptr,
            [this](const Notification &n) { posted.append(n.userInfo); });
    }
    // The hooks outlive the object and may hold lambdas that refer to locals of a test, so both
    // are emptied before the next test runs.
    ~Pair() { ZVDragDropImageView::setOpenPanelForTesting({}); ZVDragDropImageView::setDragRunnerForTesting({}); }

    QString picture(const QString &name, int w, int h)
    {
        // A new QImage has uninitialised pixels, hence the fill. save() picks the format from the
        // suffix of the name, so small.jpg really becomes a JPEG.
        QImage pixels(w, h, QImage::Format_ARGB32);
        pixels.fill(Qt::blue);
        const QString path = QDir(dir.path()).filePath(name);
        pixels.save(path);
        return path;
    }
    // A click on the well with the open panel answering `path`.
    void open(ZVDragDropImageView *well, const QString &path)
    {
        // The path is captured by value because the hook stays installed after this call and
        // answers later clicks too.
        ZVDragDropImageView::setOpenPanelForTesting([path] { return path; });
        QTest::mouseClick(well, Qt::LeftButton);
    }
    // Drags the picture out of `from` with the mouse; the runner decides where it lands.
    void drag(ZVDragDropImageView *from)
    {
        // The pointer goes from (20, 20) to (60, 60), a Manhattan distance of 80, well past Qt's
        // default drag start distance of 10.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), from->mapToGlobal(QPointF(20, 20)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(from, &press);
        // A move names no changed button but keeps the left one in the held set; the release below
        // does the reverse.
        QMouseEvent move(QEvent::MouseMove, QPointF(60, 60), from->mapToGlobal(QPointF(60, 60)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(from, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(60, 60), from->mapToGlobal(QPointF(60, 60)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(from, &release);
    }
    ZVDragDropImageView *normal() const { return view.normalWell(); }
    ZVDragDropImageView *bigger() const { return view.biggerWell(); }
    // The tests see three values: 0 with both wells empty, 1 with two pictures that do not match,
    // 2 with a lone picture or a matching pair.
    qint64 lock() const { return view.lockView()->lock(); }

    // Members are destroyed in reverse order: the view goes before the page it is bound to, and
    // the folder with the pictures goes last.
    QTemporaryDir dir;
    Page page;
    ZVDragDropView view;
    QObject announcements;
    QList<QVariantMap> posted;
};

TEST(PictureWells, ImportsAPairAndPublishesOnlyWhatChanged)
{
    Pair pair;
    // The width is 400/2 - 36.5 = 163.5, held as 164 in the integer rectangle; the height is 200 -
    // 24 = 176.
    EXPECT_EQ(pair.normal()->geometry(), QRect(12, 12, 164, 176)); // side by side, y up: (12, 12, w/2 - 36.5, h - 24)
    const QString small = pair.picture(QStringLiteral("small.png"), 100, 40);
    pair.open(pair.normal(), small);

    EXPECT_EQ(pair.lock(), 2);
    EXPECT_EQ(pair.normal()->detailInfo(), QStringLiteral("100 X 40"));
    EXPECT_TRUE(pair.normal()->matched());
    // The name is read back from the well because only its suffix is fixed here; the notification
    // and the page must carry the same one.
    const QString name = pair.normal()->fileName();
    EXPECT_TRUE(name.endsWith(QStringLiteral(".png")));
    ASSERT_EQ(pair.posted.size(), 1);
    EXPECT_EQ(pair.posted.first(), (QVariantMap{{imageimport::kSkinImagePath, small}, {imageimport::kSkinImageName, name}}));
    // The name is written before the picture, so whoever reacts to normalPic already finds the
    // name that goes with it.
    EXPECT_EQ(pair.page.log, (QStringList{QStringLiteral("normalPicName=") + name, QStringLiteral("normalPic")}));
    EXPECT_EQ(pair.page.normalPic().size(), (Size{100, 40}));

    pair.page.log.clear();
    // At 2x, 200 x 80 pixels make 100 x 40 points, the size of the picture in the other well, so
    // the two match.
    pair.open(pair.bigger(), pair.picture(QStringLiteral("big@2x.png"), 200, 80));
    EXPECT_EQ(pair.lock(), 2);
    EXPECT_EQ(pair.bigger()->dragInImg().size(), (Size{100, 40}));
    EXPECT_EQ(pair.normal()->dragInImg().size(), (Size{100, 40}));
    // Only the two bigger keys may be written: the normal picture did not change and is not
    // published again.
    ASSERT_EQ(pair.page.log.size(), 2);
    EXPECT_TRUE(pair.page.log.at(0).startsWith(QStringLiteral("biggerPicName=")));
    EXPECT_EQ(pair.page.log.at(1), QStringLiteral("biggerPic"));
}

TEST(PictureWells, KeepsAMismatchedPairToItself)
{
    Pair pair;
    pair.open(pair.normal(), pair.picture(QStringLiteral("a.png"), 100, 40));
    pair.page.log.clear();
    // A match needs 2 x 40 = 80 rows. With 81 the lock drops from 2 to 1 and neither slot is
    // published.
    pair.open(pair.bigger(), pair.picture(QStringLiteral("b.png"), 200, 81));
    EXPECT_EQ(pair.lock(), 1);
    EXPECT_FALSE(pair.normal()->matched());
    EXPECT_FALSE(pair.bigger()->matched());
    EXPECT_FALSE(pair.view.sizeMatched());
    EXPECT_TRUE(pair.page.log.isEmpty());
    EXPECT_EQ(pair.posted.size(), 2); // the file is copied all the same
}

TEST(PictureWells, PutsTheSmallerPictureIntoThe1xSlot)
{
    Pair pair;
    // The larger picture goes into the 1x well first. When the 100 pixel one arrives in the other
    // well, pictures and file names change places, and the page receives the swapped result.
    pair.open(pair.normal(), pair.picture(QStringLiteral("large.png"), 200, 80));
    const QString largeName = pair.normal()->fileName();
    pair.open(pair.bigger(), pair.picture(QStringLiteral("small.jpg"), 100, 40));
    EXPECT_EQ(pair.normal()->dragInImg().pixelsWide(), 100);
    EXPECT_EQ(pair.bigger()->dragInImg().pixelsWide(), 200);
    EXPECT_EQ(pair.bigger()->fileName(), largeName);
    EXPECT_EQ(pair.page.normalPic().pixelsWide(), 100);
    EXPECT_TRUE(pair.page.normalPicName().endsWith(QStringLiteral(".jpg")));
    EXPECT_EQ(pair.page.biggerPicName(), largeName);
}

TEST(PictureWells, SizesALone2xPictureAtHalfItsPixels)
{
    Pair pair;
    // Halving gives 50.5 x 25.5 points; the expected 50 x 25 shows that the fractions are cut off.
    pair.open(pair.bigger(), pair.picture(QStringLiteral("odd@2x.png"), 101, 51));
    EXPECT_EQ(pair.bigger()->dragInImg().size(), (Size{50, 25}));
    EXPECT_EQ(pair.page.biggerPic().size(), (Size{50, 25}));
}

TEST(PictureWells, MovesAPictureToTheOtherWellOrLetsItVanish)
{
    Pair pair;
    pair.open(pair.normal(), pair.picture(QStringLiteral("a.png"), 100, 40));
    const QString name = pair.normal()->fileName();
    // The drag alone carries the picture: what the user copied stays on the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("copied by the user"));

    // Onto the other well: the picture keeps its name and leaves the first well.
    ZVDragDropImageView::setDragRunnerForTesting([&](ZVDragDropImageView *well, QMimeData *data) {
        // This runs while the source well is still inside its drag, and the runner performs the
        // drop itself. A well takes its partner's picture but refuses its own.
        EXPECT_TRUE(pair.bigger()->acceptsDrag(data, well));
        EXPECT_FALSE(well->acceptsDrag(data, well));
        pair.bigger()->performDrop(data, well);
        return ZVDragDropImageView::DragEnd{pair.bigger()->mapToGlobal(QPoint(5, 5)), true};
    });
    pair.drag(pair.normal());
    EXPECT_TRUE(pair.normal()->dragInImg().isNull());
    EXPECT_EQ(pair.bigger()->fileName(), name);
    EXPECT_EQ(pair.page.biggerPicName(), name);
    EXPECT_TRUE(pair.page.normalPicName().isEmpty());
    EXPECT_EQ(pair.lock(), 2);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("copied by the user"));

    // Onto nothing: it is gone, and the pair publishes the empty slot.
    ZVDragDropImageView::setDragRunnerForTesting([&](ZVDragDropImageView *well, QMimeData *) {
        // The point lies 50 pixels left of and above the well's corner, and false reports that
        // nothing took the picture.
        return ZVDragDropImageView::DragEnd{well->mapToGlobal(QPoint(-50, -50)), false};
    });
    // The hook from open() is still installed and would answer with a.png, so a release mistaken
    // for a click would show up as a third post below.
    pair.drag(pair.bigger());
    EXPECT_TRUE(pair.bigger()->dragInImg().isNull());
    EXPECT_TRUE(pair.page.biggerPicName().isEmpty());
    EXPECT_EQ(pair.lock(), 0);
    // No click is taken for the drag: the open panel never came up.
    EXPECT_EQ(pair.posted.size(), 2);
}

TEST(PictureWells, TakesOnlyDropsOfReadablePictureFiles)
{
    Pair pair;
    const QString png = pair.picture(QStringLiteral("p.png"), 30, 20);
    const QString pdf = QDir(pair.dir.path()).filePath(QStringLiteral("doc.pdf"));
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(pdf).open(QIODevice::WriteOnly);
    const QString fake = QDir(pair.dir.path()).filePath(QStringLiteral("fake.png"));
    QFile file(fake);
    file.open(QIODevice::WriteOnly);
    // The suffix says picture but the bytes cannot be decoded, so acceptance has to look at the
    // content as well.
    file.write("not a picture");
    file.close();

    QMimeData pdfOnly;
    pdfOnly.setUrls({QUrl::fromLocalFile(pdf)});
    EXPECT_FALSE(pair.normal()->acceptsDrag(&pdfOnly, nullptr));
    QMimeData unreadable;
    unreadable.setUrls({QUrl::fromLocalFile(fake)});
    EXPECT_FALSE(pair.normal()->acceptsDrag(&unreadable, nullptr));

    // Several files: the picture shown and the file copied are the same, the first usable one.
    QMimeData mixed;
    // The usable file comes last on purpose: both the check and the drop must skip the two before
    // it.
    mixed.setUrls({QUrl::fromLocalFile(pdf), QUrl::fromLocalFile(fake), QUrl::fromLocalFile(png)});
    ASSERT_TRUE(pair.normal()->acceptsDrag(&mixed, nullptr));
    pair.normal()->performDrop(&mixed, nullptr);
    EXPECT_EQ(pair.normal()->sourceFile(), png);
    EXPECT_EQ(pair.normal()->dragInImg().pixelsWide(), 30);
    ASSERT_EQ(pair.posted.size(), 1);
    EXPECT_EQ(pair.posted.first().value(imageimport::kSkinImagePath), png);

    // A disabled well takes no drop and opens no panel.
    pair.view.setDisable(true);
    // The normal well accepted this same data while enabled, so the refusal comes from the
    // disabled state.
    EXPECT_FALSE(pair.bigger()->acceptsDrag(&mixed, nullptr));
    bool asked = false;
    ZVDragDropImageView::setOpenPanelForTesting([&] { asked = true; return png; });
    QTest::mouseClick(pair.bigger(), Qt::LeftButton);
    EXPECT_FALSE(asked);
}

TEST(PictureWells, ShowsPageValuesWithoutWritingThemBack)
{
    Pair pair;
    const Image picture = Image::fromFile(pair.picture(QStringLiteral("x.png"), 60, 30));
    pair.page.setNormalPicName(QStringLiteral("x.png"));
    pair.page.setNormalPic(picture);
    // The direct setter calls above are logged as well, so the log is emptied here and the final
    // check covers what resetCurrentView does.
    pair.page.log.clear();
    EXPECT_EQ(pair.normal()->dragInImg(), picture);
    EXPECT_EQ(pair.normal()->fileName(), QStringLiteral("x.png"));
    EXPECT_EQ(pair.lock(), 2);

    pair.view.resetCurrentView();
    EXPECT_TRUE(pair.normal()->dragInImg().isNull());
    EXPECT_EQ(pair.lock(), 0);
    EXPECT_TRUE(pair.page.log.isEmpty());
}

TEST(PictureWells, PlacesPicturesInsideTheWellAboveTheText)
{
    struct Case
    {
        Size image;
        Rect expected;
    };
    // Well 200 x 100: the free area is (5, 25, 190, 70).
    const Case cases[] = {
        {Size{50, 20}, Rect(75, 50, 50, 20)},     // fits: centred
        {Size{380, 70}, Rect(5, 42, 190, 35)},    // wide: to the area's width
        {Size{70, 140}, Rect(82, 25, 35, 70)},    // tall: to the area's height
    };
    // The text takes 25 at the bottom, and a margin of 5 leaves 190 x 70. The first picture sits
    // at x = 5 + (190 - 50)/2 = 75 and y = 25 + (70 - 20)/2 = 50. The other two are halved to fit,
    // and their centred offsets of 42.5 and 82.5 are cut to 42 and 82.
    for (const Case &c : cases)
        EXPECT_EQ(ZVDragDropImageView::adjustDragedInImage(c.image, Rect(0, 0, 200, 100), 25), c.expected);
}

} // namespace

#include "PictureWellsTest.moc"
