/*
 * Builds a skin in a temporary folder, opens it through the editor's loader and drives the
 * editor's widgets with synthetic input. The fixture's constructor makes the folders and pictures
 * first, and open() then adds skin.plist and loads the whole. The loaded skin is reached through
 * the shared application delegate, and the image cache and undo stack are shared by the process
 * too, so the destructor empties those two for the next test. The input helpers deliver their
 * events or calls directly, so their effect can be checked on the next line.
 */
#include "AppearanceTestSupport.h"

#include "ApplicationResources.h"
#include "NotificationCenter.h"
#include "ZVDataControl.h"
#include "ZVDragDropView.h"
#include "ZVImageImportNotification.h"
#include "PropertyList.h"
#include "ZVAppDelegate.h"
#include "ZVImageCache.h"
#include "ZVShadowDragAdjustView.h"
#include "ZVSkinEditorSkinLoader.h"
#include "ZVUndoManager.h"
#include "ZVUndoStack.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QFile>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace appearancetest {

namespace {

// All values are text, numbers included, and the same holds for the other builders here. The
// default centre is four zeros.
QVariantMap picture(const QString &name, const QString &centre = QStringLiteral("0,0,0,0"))
{
    return {{QStringLiteral("ImgName"), name},
            {QStringLiteral("StretchCenter"), centre},
            {QStringLiteral("StretchTypeH"), QStringLiteral("0")},
            {QStringLiteral("StretchTypeV"), QStringLiteral("0")}};
}

QVariantMap shadow(const QString &available, const QString &radius, const QString &offset, const QString &color)
{
    return {{QStringLiteral("Available"), available},
            {QStringLiteral("Radius"), radius},
            {QStringLiteral("Offset"), offset},
            {QStringLiteral("Color"), color}};
}

QVariantMap textStyle(const QString &color)
{
    return {{QStringLiteral("FontName"), QStringLiteral("DejaVuSans")},
            {QStringLiteral("FontSize"), QStringLiteral("16")},
            {QStringLiteral("FontStyle"), QStringLiteral("0|0")},
            {QStringLiteral("FontColor"), color}};
}

// The pictures become the "Component" list in the order given, with the default centre. For
// example, level 4, alignment 22 and one name give "Level" "4", "Alignment" "22" and a list of one
// entry.
QVariantMap imageLayer(int level, int align, const QString &padding, const QStringList &pictures)
{
    QVariantList components;
    for (const QString &name : pictures)
        components.append(picture(name));
    return {{QStringLiteral("Level"), QString::number(level)},
            {QStringLiteral("Alignment"), QString::number(align)},
            {QStringLiteral("Padding"), padding},
            {QStringLiteral("Component"), components}};
}

// The stem "up" gives "up_0.png" to "up_3.png". The constructor writes files under these names and
// the default description refers to them, so both must go on using this function.
QStringList buttonPictures(const QString &stem)
{
    QStringList names;
    for (int k = 0; k < 4; ++k)
        names.append(QStringLiteral("%1_%2.png").arg(stem).arg(k));
    return names;
}

} // namespace

// The editor's picture source keeps the resources folder it was made with, so every test of
// the process shares one.
QString resourcesFolder()
{
    // Made on the first call and removed when the process ends, so later calls return the same
    // path whichever fixture is alive.
    static QTemporaryDir folder;
    return folder.path();
}

SkinFixture::SkinFixture()
{
    appresources::setResourcePathForTesting(resourcesFolder());
    ZVAppDelegate::sharedDelegate()->setSourceTmpPath(m_dir.filePath(QStringLiteral("work")));
    // Creates "work" and "Skin" together. Saving an image creates no folders, so this has to come
    // before the first writePicture().
    QDir().mkpath(skinFolder());
    writePicture(QStringLiteral("bg.png"), 40, 30);
    for (const QString &stem : {QStringLiteral("up"), QStringLiteral("down")}) {
        for (const QString &name : buttonPictures(stem)) {
            writePicture(name, 20, 20, qRgb(60, 60, 200));
            writePicture(QString(name).replace(QStringLiteral(".png"), QStringLiteral("@2x.png")), 40, 40,
                         qRgb(60, 60, 200));
        }
    }
    writePicture(QStringLiteral("deco.png"), 30, 20, qRgb(60, 200, 60));
    writePicture(QStringLiteral("deco2.png"), 16, 16, qRgb(60, 200, 200));
    // The cache outlives a fixture, so whatever earlier tests left in it is dropped before this
    // skin is opened.
    ZVImageCache::clearCache();
    // The notification carries the picture's name and the path of its source file. A picture
    // already in the skin folder under that name is kept as it is.
    NotificationCenter::defaultCenter().addObserver(
        &m_importer, imageimport::kSkinEndoterSaveImageToTmpPath, nullptr, [this](const Notification &n) {
            const QString target = QDir(skinFolder()).filePath(n.userInfo.value(imageimport::kSkinImageName).toString());
            if (!QFile::exists(target))
                QFile::copy(n.userInfo.value(imageimport::kSkinImagePath).toString(), target);
        });
}

// This runs before m_dir is destroyed, so the cache is emptied while the skin's files still exist.
// Undo steps left behind would be counted by undoDepth() in the next test.
SkinFixture::~SkinFixture()
{
    ZVImageCache::clearCache();
    ZVUndoStack::sharedInstance()->clear();
}

// Built anew on each call, so a caller may change its result freely. The picture names have to
// match the files the constructor writes.
QVariantMap SkinFixture::defaultDescription()
{
    const QVariantMap background{
        {QStringLiteral("Level"), QStringLiteral("0")},
        {QStringLiteral("ImgNode"),
         QVariantMap{{QStringLiteral("ImgName"), QStringLiteral("bg.png")},
                     {QStringLiteral("StretchCenter"), QStringLiteral("10,5,15,20")},
                     {QStringLiteral("StretchTypeH"), QStringLiteral("0")},
                     {QStringLiteral("StretchTypeV"), QStringLiteral("1")}}},
        {QStringLiteral("CurOffset"), QStringLiteral("3,4")},
        {QStringLiteral("Shadow"), shadow(QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("2,-3"),
                                          QStringLiteral("0,0,0,0.5"))}};
    // This shadow is switched off ("Available" is "0") while the background's is on, so the
    // default skin holds both states.
    const QVariantMap candidates{
        {QStringLiteral("Level"), QStringLiteral("1")},
        {QStringLiteral("Padding"), QStringLiteral("5,6,7,8")},
        {QStringLiteral("Style"), textStyle(QStringLiteral("20,30,40,1"))},
        {QStringLiteral("HotStyle"), textStyle(QStringLiteral("200,50,50,1"))},
        {QStringLiteral("Shadow"), shadow(QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("1,1"),
                                          QStringLiteral("10,10,10,1"))}};
    const QVariantList decorations{imageLayer(4, 22, QStringLiteral("20,20,20,20"), {QStringLiteral("deco.png")}),
                                   imageLayer(5, 11, QStringLiteral("0,7,9,0"), {QStringLiteral("deco2.png")})};
    return {{QStringLiteral("AdditionalInfo"),
             QVariantMap{{QStringLiteral("ProtocolVersion"), QStringLiteral("1.0.0")},
                         {QStringLiteral("SkinName"), QStringLiteral("测试皮肤")}}},
            {QStringLiteral("SkinInfo"),
             QVariantMap{{QStringLiteral("TrunkImageInfo"), background},
                         {QStringLiteral("FontSetting"), candidates},
                         {QStringLiteral("PageUpInfo"), imageLayer(2, 13, QStringLiteral("4,4,4,4"), buttonPictures(QStringLiteral("up")))},
                         {QStringLiteral("PageDownInfo"), imageLayer(3, 33, QStringLiteral("3,3,3,3"), buttonPictures(QStringLiteral("down")))},
                         {QStringLiteral("Characterization"), decorations}}}};
}

// A failed ASSERT_TRUE leaves just this function: the test is marked as failed, but the caller
// carries on with its next line.
void SkinFixture::writeResource(const QString &name, int width, int height, QRgb colour)
{
    QImage pixels(width, height, QImage::Format_ARGB32);
    pixels.fill(colour);
    ASSERT_TRUE(pixels.save(QDir(resourcesFolder()).filePath(name), "PNG")) << name.toStdString();
}

// The "outside" folder lies beside "work" in the same temporary directory, so the picture is not
// part of the skin yet still goes away with the fixture.
QString SkinFixture::outsidePicture(const QString &name, int width, int height, QRgb colour)
{
    QDir().mkpath(m_dir.filePath(QStringLiteral("outside")));
    const QString path = m_dir.filePath(QStringLiteral("outside/") + name);
    QImage pixels(width, height, QImage::Format_ARGB32);
    pixels.fill(colour);
    pixels.save(path, "PNG");
    return path;
}

// toMap() returns copies, so the changed section is put back into "SkinInfo" and that into the
// description; without both inserts the change would be lost. An unknown section reaches `change`
// as an empty map and is then added. "Characterization" holds a list, which also arrives as an
// empty map, so it can't be edited this way.
QVariantMap SkinFixture::defaultDescriptionWith(const QString &section, const std::function<void(QVariantMap &)> &change)
{
    QVariantMap description = defaultDescription();
    QVariantMap info = description.value(QStringLiteral("SkinInfo")).toMap();
    QVariantMap entry = info.value(section).toMap();
    change(entry);
    info.insert(section, entry);
    description.insert(QStringLiteral("SkinInfo"), info);
    return description;
}

QString SkinFixture::skinFolder() const
{
    return m_dir.filePath(QStringLiteral("work/Skin"));
}

void SkinFixture::writePicture(const QString &name, int width, int height, QRgb colour)
{
    QImage pixels(width, height, QImage::Format_ARGB32);
    pixels.fill(colour);
    ASSERT_TRUE(pixels.save(QDir(skinFolder()).filePath(name), "PNG")) << name.toStdString();
}

// Pictures that differ from the default ones should be written before this call. The loader is
// given "work", the parent of skinFolder(), not the skin folder itself.
void SkinFixture::open(const QVariantMap &description)
{
    ASSERT_TRUE(PropertyList::write(QDir(skinFolder()).filePath(QStringLiteral("skin.plist")), description));
    ZVError error;
    ASSERT_TRUE(ZVSkinEditorSkinLoader::defaultLoader().loadSkinAtPath(m_dir.filePath(QStringLiteral("work")), &error))
        << error.domain().toStdString() << " " << error.code();
}

QSharedPointer<ZVSKinEditorSkinObject> SkinFixture::skinObject() const
{
    return ZVAppDelegate::sharedDelegate()->skinObject();
}

// Needs a skin opened before, since the skin object and its data are dereferenced without a check.
QSharedPointer<ZVCandViewNode> SkinFixture::candViewNode() const
{
    return skinObject()->skinData()->candViewNode();
}

// All keys add to one total: two keys assigned once each give 2. The callbacks hold `this`, so the
// counter must stay where it is while it observes.
AssignmentCounter::AssignmentCounter(QObject *object, const QStringList &keys)
{
    for (const QString &key : keys)
        m_observations.push_back(kvo::observe(object, key, KVONew, [this](const KVChange &) { ++m_count; }));
}

void importPicture(ZVDragDropView *pair, bool retina, const QString &path)
{
    ZVDragDropImageView *well = retina ? pair->biggerWell() : pair->normalWell();
    ZVDragDropImageView::setOpenPanelForTesting([path] { return path; });
    well->addImage();
    // The hook belongs to the class and not to one well, so leaving it set would make later
    // imports in other tests pick this path.
    ZVDragDropImageView::setOpenPanelForTesting({});
}

void clearWell(ZVDragDropView *pair, bool retina)
{
    pair->dragOut(retina ? pair->biggerWell() : pair->normalWell());
}

// Setting the text from code does not end the editing, so the commit is called explicitly.
void enter(ZVDataControl *stepper, qint64 value)
{
    stepper->showText()->setText(QString::number(value));
    stepper->controlTextDidEndEditing();
}

namespace {

// `buttons` is the state after the event, so a press includes the left button and its release does
// not. A move names no button of its own, as Qt expects.
void mouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

} // namespace

// The release comes at the last point of the path: from (5,5) along (10,5) and (20,5) it is at
// (20,5). With an empty path it comes at `from`, which makes a plain click.
void drag(QWidget *widget, QPoint from, const QList<QPoint> &path)
{
    mouse(widget, QEvent::MouseMove, from, Qt::NoButton);
    mouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
    QPoint last = from;
    for (QPoint p : path) {
        mouse(widget, QEvent::MouseMove, p, Qt::LeftButton);
        last = p;
    }
    mouse(widget, QEvent::MouseButtonRelease, last, Qt::NoButton);
}

// In a control 100 wide and 80 high, the point (10,20) becomes 10 + 50 = 60 across and 40 - 20 =
// 20 down. Fractions are cut off towards zero.
QPoint inControl(const ZVShadowDragAdjustView *control, Point p)
{
    return QPoint(int(p.x + control->width() / 2.0), int(control->height() / 2.0 - p.y));
}

qsizetype undoDepth()
{
    return ZVUndoStack::sharedInstance()->count();
}

void undo()
{
    ZVUndoManager::sharedUndoManager()->undo();
}

// grab() renders the widget and its children itself, so the widget need not be visible on a
// screen.
QImage snapshot(QWidget *widget)
{
    return widget->grab().toImage();
}

void saveSnapshot(const QImage &picture, const QString &name)
{
    const QString folder = qEnvironmentVariable("APPEARANCE_TEST_SNAPSHOTS");
    if (!folder.isEmpty())
        picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace appearancetest

// Both lists grow together, so entry i of each belongs to the same notification. The senders are
// plain pointers, fit for comparing but not for use once the sender is gone.
Heard::Heard(const QString &name)
{
    NotificationCenter::defaultCenter().addObserver(this, name, nullptr, [this](const Notification &n) {
        senders.append(n.object);
        infos.append(n.userInfo);
    });
}
