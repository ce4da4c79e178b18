/*
 * Keeps two picture wells, the lock between them and the bound picture properties in step. A
 * picture the user drops in or drags out arrives through dragIn or dragOut, which names or clears
 * the well and then runs checkImageMatchedWithInitial(false). That check sizes the pictures, may
 * swap them and publishes them through the property setters. A picture set from the page goes the
 * other way, through setNormalPic or setBiggerPic into the well, and is checked with true so that
 * it is not published again. The wells exist only after setType.
 */
#include "ZVDragDropView.h"

#include "CFormat.h"
#include "NotificationCenter.h"
#include "UniqueFileName.h"
#include "ZVControlPictures.h"
#include "ZVImageImportNotification.h"
#include "ZVImageLockView.h"
#include "ZVYUp.h"

#include <QPainter>

namespace {

const QString kNormalTitle = QStringLiteral("1X背景图");
const QString kNormalHint = QStringLiteral("适用普通屏幕");
const QString kBiggerTitle = QStringLiteral("2X背景图");
const QString kBiggerHint = QStringLiteral("适用Retina屏幕");

// The class must be ZVDragDropImageView itself: a subclass has another meta object and gives
// false, as does null. dragIn relies on this before its static_cast.
bool isExactlyWell(const QObject *object)
{
    return object && object->metaObject() == &ZVDragDropImageView::staticMetaObject;
}

} // namespace

ZVDragDropView::ZVDragDropView(QWidget *parent) : ZVBindableView(parent) {}

QString ZVDragDropView::fileNameByPath(const QString &path)
{
    return uniquefilename::fromPath(path);
}

void ZVDragDropView::setImgArr(const QList<Image> &pictures)
{
    kvo::assign(this, "imgArr", m_imgArr, pictures);
}

void ZVDragDropView::setBackgroundImgName(const QString &name)
{
    kvo::assign(this, "backgroundImgName", m_backgroundImgName, name);
}

void ZVDragDropView::setType(qint64 type)
{
    // Stored before the wells are built, because layoutWells below chooses the frames by it.
    kvo::assign(this, "type", m_type, type);
    // A new layout replaces the wells of an earlier one.
    delete m_normalWell;
    // On the first call these pointers are null, and deleting null does nothing.
    delete m_biggerWell;
    delete m_lockView;
    // The backdrop is read here only, so a later change of backgroundImgName shows after the next
    // setType.
    const Image backdrop = controlpictures::resourceImage(m_backgroundImgName);
    m_normalWell = new ZVDragDropImageView(QRect(), backdrop, this);
    m_biggerWell = new ZVDragDropImageView(QRect(), backdrop, this);
    m_lockView = new ZVImageLockView(this);
    for (ZVDragDropImageView *well : {m_normalWell, m_biggerWell}) {
        well->setDragDropDelegate(this);
        // The kept flag brings a setHasAddImg call made before the wells existed to the new wells.
        well->setHasAddImage(m_hasAddImg);
        well->show();
    }
    m_normalWell->setDisplayInfo(kNormalTitle);
    m_normalWell->setDetailInfo(kNormalHint);
    m_biggerWell->setDisplayInfo(kBiggerTitle);
    m_biggerWell->setDetailInfo(kBiggerHint);
    m_lockView->show();
    layoutWells();
}

void ZVDragDropView::layoutWells()
{
    // A resize can arrive before setType has built the wells.
    if (!m_normalWell)
        return;
    const double w = width();
    const double h = height();
    Rect normal, bigger;
    if (m_type == 1) {
        // In a view 400 wide the 1x well spans x 12 to 175.5 and the 2x well 224.5 to 388, which
        // leaves the middle free for the lock at 190 to 215.
        normal = Rect(12, 12, w / 2 - 36.5, h - 24);
        bigger = Rect(w / 2 + 24.5, 12, w / 2 - 36.5, h - 24);
    } else if (m_type == 2) {
        // With y up, the larger y is the upper place, so the 1x well stands on top: in a view 200
        // high it spans y 119.5 to 188 and the 2x well 12 to 80.5.
        normal = Rect(12, h / 2 + 19.5, w - 24, h / 2 - 31.5);
        bigger = Rect(12, 12, w - 24, h / 2 - 31.5);
    }
    yup::setFrame(m_normalWell, normal);
    yup::setFrame(m_biggerWell, bigger);
    yup::setFrame(m_lockView, Rect(w / 2 - 10, h / 2 - 5, 25, 15));
}

void ZVDragDropView::resizeEvent(QResizeEvent *event)
{
    ZVBindableView::resizeEvent(event);
    layoutWells();
}

void ZVDragDropView::setNormalPic(const Image &picture)
{
    // An equal picture ends here, which also stops a value that comes back while its own change is
    // being told.
    if (picture == m_normalPic)
        return;
    // Returns before the change is told, so observers hear nothing of a null picture.
    if (picture.isNull()) {
        m_normalPic = Image();
        return;
    }
    const Image old = m_normalPic;
    m_normalPic = picture;
    if (m_normalWell)
        m_normalWell->setDragInImg(picture);
    kvo::didChangeValueForKey(this, "normalPic", QVariant::fromValue(old), QVariant::fromValue(picture));
    setDragDropViewDisplayInfo();
    // Passing true keeps the check from calling publishPair, which would lead back into this
    // setter.
    checkImageMatchedWithInitial(true);
}

// Works as setNormalPic does, for the 2x well.
void ZVDragDropView::setBiggerPic(const Image &picture)
{
    if (picture == m_biggerPic)
        return;
    if (picture.isNull()) {
        m_biggerPic = Image();
        return;
    }
    const Image old = m_biggerPic;
    m_biggerPic = picture;
    if (m_biggerWell)
        m_biggerWell->setDragInImg(picture);
    kvo::didChangeValueForKey(this, "biggerPic", QVariant::fromValue(old), QVariant::fromValue(picture));
    setDragDropViewDisplayInfo();
    checkImageMatchedWithInitial(true);
}

void ZVDragDropView::setNormalPicName(const QString &name)
{
    // In Qt a null string equals an empty one, so the extra test lets a change between the two
    // through.
    if (name == m_normalPicName && name.isNull() == m_normalPicName.isNull())
        return;
    const QString old = m_normalPicName;
    m_normalPicName = name;
    if (m_normalWell)
        m_normalWell->setFileName(name);
    kvo::didChangeValueForKey(this, "normalPicName", old, name);
}

void ZVDragDropView::setBiggerPicName(const QString &name)
{
    if (name == m_biggerPicName && name.isNull() == m_biggerPicName.isNull())
        return;
    const QString old = m_biggerPicName;
    m_biggerPicName = name;
    if (m_biggerWell)
        m_biggerWell->setFileName(name);
    kvo::didChangeValueForKey(this, "biggerPicName", old, name);
}

void ZVDragDropView::setSizeMatched(bool matched)
{
    kvo::assign(this, "sizeMatched", m_sizeMatched, matched);
}

void ZVDragDropView::setHasAddImg(bool hasAddImg)
{
    m_hasAddImg = hasAddImg;
    if (m_normalWell) {
        m_normalWell->setHasAddImage(hasAddImg);
        m_biggerWell->setHasAddImage(hasAddImg);
    }
}

void ZVDragDropView::setDisable(bool disable)
{
    if (m_normalWell) {
        m_normalWell->setDisable(disable);
        m_biggerWell->setDisable(disable);
    }
}

void ZVDragDropView::resetCurrentView()
{
    if (!m_normalWell)
        return;
    m_normalWell->resetCurrentView();
    m_biggerWell->resetCurrentView();
    // No check runs here, so the lock is set directly; the stored pictures and names stay as they
    // are.
    m_lockView->setLock(0);
}

void ZVDragDropView::resetViewByType(qint64 type)
{
    if (m_normalWell) {
        if (type == 1)
            m_normalWell->resetCurrentView();
        else if (type == 2)
            m_biggerWell->resetCurrentView();
    }
    // A type other than 1 or 2 resets nothing but still runs the check.
    checkImageMatchedWithInitial(true);
}

void ZVDragDropView::setDragDropViewDisplayInfo()
{
    if (!m_normalWell)
        return;
    for (ZVDragDropImageView *well : {m_normalWell, m_biggerWell}) {
        const Image picture = well->dragInImg();
        // A filled well shows its size in pixels, not points, such as 200 X 100; an emptied one
        // gets its hint back.
        if (!picture.isNull())
            well->setDetailInfo(cformat("%ld X %ld", qint64(picture.pixelsWide()), qint64(picture.pixelsHigh())));
        else
            well->setDetailInfo(well == m_normalWell ? kNormalHint : kBiggerHint);
    }
}

// The order of the arguments does not matter, as the wider picture is taken as the large one. 200
// x 100 and 100 x 50 match; 201 x 100 and 100 x 50 do not.
bool ZVDragDropView::picMatch(const Image &a, const Image &b)
{
    const bool aLarger = a.pixelsWide() >= b.pixelsWide();
    const Image &large = aLarger ? a : b;
    const Image &small = aLarger ? b : a;
    return large.pixelsHigh() == 2 * small.pixelsHigh() && large.pixelsWide() == 2 * small.pixelsWide();
}

bool ZVDragDropView::checkImageMatchedWithInitial(bool initial)
{
    if (!m_normalWell)
        return true;
    QList<Image> present;
    for (ZVDragDropImageView *well : {m_normalWell, m_biggerWell}) {
        if (!well->dragInImg().isNull())
            present.append(well->dragInImg());
    }
    setImgArr(present);

    bool consistent = true;
    if (present.isEmpty()) {
        m_lockView->setLock(0);
    } else if (present.size() == 1) {
        m_lockView->setLock(2);
        m_normalWell->setMatched(true);
        m_biggerWell->setMatched(true);
    } else {
        const bool match = picMatch(present.at(0), present.at(1));
        // Written only when two pictures are compared; with none or one, sizeMatched keeps its
        // last value.
        setSizeMatched(match);
        m_lockView->setLock(match ? 2 : 1);
        m_normalWell->setMatched(match);
        m_biggerWell->setMatched(match);
        consistent = match;
    }
    // Sizing comes before publishing because it can swap the pictures and names that publishPair
    // reads from the wells.
    resizeDragedInImageWithFlage(consistent);

    // A mismatched pair stays in the wells unpublished. The 1x side goes first if its well has a
    // file name, otherwise the 2x side.
    if (!initial && consistent)
        publishPair(m_normalWell->fileName().isEmpty() ? m_biggerWell : m_normalWell);
    return consistent;
}

void ZVDragDropView::resizeDragedInImageWithFlage(bool consistent)
{
    if (!consistent)
        return;
    Image normal = m_normalWell->dragInImg();
    Image bigger = m_biggerWell->dragInImg();
    if (!normal.isNull() && bigger.isNull()) {
        normal.setSize(Size{double(normal.pixelsWide()), double(normal.pixelsHigh())});
    } else if (normal.isNull() && !bigger.isNull()) {
        bigger.setSize(Size{double(bigger.pixelsWide() / 2), double(bigger.pixelsHigh() / 2)});
    } else if (!normal.isNull() && !bigger.isNull()) {
        // Both pictures get the smaller pixel size as their point size: 100 x 50 and 200 x 100
        // pixels both become 100 x 50 points, so the larger has two pixels per point.
        const Size size{double(std::min(normal.pixelsWide(), bigger.pixelsWide())),
                        double(std::min(normal.pixelsHigh(), bigger.pixelsHigh()))};
        normal.setSize(size);
        bigger.setSize(size);
        m_normalWell->setDragInImg(normal);
        m_biggerWell->setDragInImg(bigger);
        // Holds when the 1x well has the picture with twice the pixels each way. The tests against
        // zero come first to protect the divisions.
        if (bigger.pixelsHigh() > 0 && bigger.pixelsWide() > 0 && normal.pixelsHigh() / bigger.pixelsHigh() == 2
            && normal.pixelsWide() / bigger.pixelsWide() == 2) {
            // The smaller picture always stands in the 1x well.
            const QString normalName = m_normalWell->fileName();
            m_normalWell->setDragInImg(bigger);
            // The file names move with the pictures; normalName holds the 1x name that this call
            // overwrites.
            m_normalWell->setFileName(m_biggerWell->fileName());
            m_biggerWell->setDragInImg(normal);
            m_biggerWell->setFileName(normalName);
            setDragDropViewDisplayInfo();
        }
    }
}

void ZVDragDropView::publishPair(ZVDragDropImageView *first)
{
    // All four values are read before the first setter runs, because the setters write to the
    // wells and the picture setters run the check again.
    const QString normalName = m_normalWell->fileName();
    const Image normalImage = m_normalWell->dragInImg();
    const QString biggerName = m_biggerWell->fileName();
    const Image biggerImage = m_biggerWell->dragInImg();
    if (first == m_normalWell) {
        // Each name goes before its picture, so an observer told of the picture already finds the
        // new name.
        setNormalPicName(normalName);
        setNormalPic(normalImage);
        setBiggerPicName(biggerName);
        setBiggerPic(biggerImage);
    } else {
        setBiggerPicName(biggerName);
        setBiggerPic(biggerImage);
        setNormalPicName(normalName);
        setNormalPic(normalImage);
    }
}

void ZVDragDropView::dragIn(ZVDragDropImageView *well, QObject *source)
{
    QString name = fileNameByPath(well->sourceFile());
    if (isExactlyWell(source))
        name = static_cast<ZVDragDropImageView *>(source)->fileName(); // already in the skin
    well->setFileName(name);
    setDragDropViewDisplayInfo();

    QVariantMap userInfo;
    if (!well->sourceFile().isNull()) {
        userInfo.insert(imageimport::kSkinImagePath, well->sourceFile());
        if (!name.isNull())
            userInfo.insert(imageimport::kSkinImageName, name);
    }
    // Sent before the check, so the import is announced before the pair is published. Without a
    // source file it is still posted, with an empty userInfo.
    NotificationCenter::defaultCenter().post(imageimport::kSkinEndoterSaveImageToTmpPath, nullptr, userInfo);
    checkImageMatchedWithInitial(false);
}

void ZVDragDropView::dragOut(ZVDragDropImageView *well)
{
    well->setFileName(QString());
    well->setDragInImg(Image());
    setDragDropViewDisplayInfo();
    // At most one picture is left now, which counts as consistent, so the emptied side is
    // published too.
    checkImageMatchedWithInitial(false);
}

void ZVDragDropView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(35, 37, 38));
}
