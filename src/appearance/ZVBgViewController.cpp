/*
 * Keeps the background page and the background layer's node in step, in both directions. Model
 * changes arrive through observers in modelChanged, which updates the page's copies and controls;
 * user input arrives through the steppers, combo boxes and picture pair and is written to the
 * node. Each value is compared with the page's copy first, which stops a change from going round
 * in a circle. The stretch centre depends on the size of the loaded picture, so the picture must
 * be set before the centre. When the whole node is replaced, the observers are taken off, the page
 * is reloaded and the observers are put back.
 */
#include "ZVBgViewController.h"

#include "NibLoading.h"
#include "ZVAppearancePictures.h"
#include "ZVAppearanceTexts.h"
#include "ZVCandViewNode.h"
#include "ZVImageCache.h"
#include "ZVSKinEditorSkinObject.h"
#include "ZVShadowAdjustViewController.h"

#include "ui_ZVBgViewController.h"

#include <algorithm>
#include <cstdint>

const QString ZVBgViewController::kDefaultNormalName = QStringLiteral("skin_def.png");
const QString ZVBgViewController::kDefaultRetinaName = QStringLiteral("skin_def@2x.png");
const Rect ZVBgViewController::kDefaultCenter(7, 5, 46, 22);

namespace {

const QString kCursorOffsetPath = QStringLiteral("bgNode.cursorOffset");
const QString kImgNamePath = QStringLiteral("bgNode.imgNode.imgName");
const QString kNormalNamePath = QStringLiteral("bgNode.imgNode.seNormalImageName");
const QString kRetinaNamePath = QStringLiteral("bgNode.imgNode.seRetinaImageName");
const QString kStretchCenterPath = QStringLiteral("bgNode.imgNode.stretchCenter");
const QString kStretchTypeVPath = QStringLiteral("bgNode.imgNode.stretchTypeV");
const QString kStretchTypeHPath = QStringLiteral("bgNode.imgNode.stretchTypeH");
const QString kRootPath = QStringLiteral("_appDelegate.skinObject.skinData.candViewNode.bgNode");

constexpr qint64 kPaddingLimit = 1000;

// Drops the fraction towards zero, so 7.9 gives 7 and -7.9 gives -7. The value must fit in 32
// bits, since the conversion is undefined beyond that range.
qint64 whole(double value)
{
    return qint64(std::int32_t(value));
}

} // namespace

ZVBgViewController::ZVBgViewController(QWidget *parent)
    : ZVSettingsPage(parent), m_ui(std::make_unique<Ui::ZVBgViewController>()),
      m_pair(this, {kDefaultNormalName, kDefaultRetinaName})
{
    m_ui->setupUi(this);
    m_pair.setWells(m_ui->importImgSettingView);
    m_pair.nameChosen = [this](const QString &choice) { setImageName(choice); };
    // resetStretchCenter looks at m_imageName, so the name has to be in place before this runs.
    // When the picture does not load, the centre stays as it was, because there is no size to hold
    // a new one against.
    m_pair.showChoice = [this](const QString &choice) {
        setImage(ZVImageCache::imageFromName(choice, true));
        if (!m_image.isNull())
            resetStretchCenter();
    };
    m_ui->importImgSettingView->setOwner(this);
    m_ui->custom9stretchView->setOwner(this);
    nib::awake(this);

    // Without a skin object the node is null and the page is still built, showing zeros; the code
    // below therefore tests m_bgNode before each use.
    m_bgNode = appDelegate()->skinObject() ? appDelegate()->skinObject()->skinData()->candViewNode()->bgNode() : nullptr;
    m_pair.setNode(pictureNode());
    addObservers();
    setUpTabs(m_ui->settingTabBar,
              {{appearancepictures::imageNamed(QStringLiteral("bg_load_image_normal")),
                appearancepictures::tabPicture(201, appearancetexts::kImportPictures, true), m_ui->importImgSettingView},
               {appearancepictures::imageNamed(QStringLiteral("bg_stretch_normal")),
                appearancepictures::tabPicture(200, appearancetexts::kNinePartStretch, true), m_ui->StrethView},
               {appearancepictures::imageNamed(QStringLiteral("bg_shadow_normal")),
                appearancepictures::tabPicture(200, appearancetexts::kShadowParameters, true), m_ui->shadowView},
               {appearancepictures::imageNamed(QStringLiteral("bg_position_normal")),
                appearancepictures::tabPicture(201, appearancetexts::kRelativePosition, true), m_ui->positionView}});

    m_shadowPage = new ZVShadowAdjustViewController(m_ui->shadowView);
    m_shadowPage->setShadowNode(m_bgNode ? m_bgNode->shadowNode() : nullptr);

    // The order of the items matters: the item's index is itself the code stored in the node.
    for (ZVComboBox *box : {m_ui->typeV, m_ui->typeH})
        box->addItems({appearancetexts::kStretch, appearancetexts::kTile});
    // QComboBox emits activated only for a choice by the user, so the setCurrentIndex calls in
    // modelChanged and setUp9Stretch do not write back to the node.
    connect(m_ui->typeV, &QComboBox::activated, this, &ZVBgViewController::setStretchTypeV);
    connect(m_ui->typeH, &QComboBox::activated, this, &ZVBgViewController::setStretchTypeH);

    m_ui->importImgSettingView->startBind();
    m_ui->custom9stretchView->startBind();
    setUp9Stretch();
    for (ZVDataControl *stepper : {m_ui->topPadding, m_ui->leftPadding, m_ui->horizontalLeft, m_ui->horizontalRight,
                                   m_ui->verticalDown, m_ui->verticalUp})
        stepper->setDelegate(this);
    settingTabBar()->selectButtonAtIndex(0);
    setPaddingValue();
    buildImportImgView();
}

ZVBgViewController::~ZVBgViewController()
{
    // The observer callback captures this, so it has to be gone before the members it uses are
    // destroyed.
    removeObservers();
}

QSharedPointer<ZVImageNode> ZVBgViewController::pictureNode() const
{
    return m_bgNode ? m_bgNode->imgNode() : nullptr;
}

void ZVBgViewController::addObservers()
{
    m_bindDict.observe(this,
                       {kCursorOffsetPath, kImgNamePath, kNormalNamePath, kRetinaNamePath, kStretchCenterPath,
                        kStretchTypeVPath, kStretchTypeHPath, kRootPath},
                       [this](const QString &path, const KVChange &change) { modelChanged(path, change); });
}

void ZVBgViewController::removeObservers()
{
    m_bindDict.clear();
}

// Takes a change of the model into the page. Every branch first compares the new value with the
// page's own copy, so a change that the page itself made, and has already stored, ends here.
void ZVBgViewController::modelChanged(const QString &path, const KVChange &change)
{
    const QVariant v = pagevalue::normalized(change.newValue);
    const QSharedPointer<ZVImageNode> picture = pictureNode();
    if (path == kRootPath) {
        if (!pagevalue::differs(QVariant::fromValue(m_bgNode), v))
            return;
        // Every other observed path starts at bgNode, which is about to change. The observers come
        // off first so that the swap is not reported piece by piece; refreshForNewNode puts them
        // back.
        removeObservers();
        ZVImageCache::clearCache();
        setBgNode(v.value<QSharedPointer<ZVBGLayerNode>>());
        refreshForNewNode();
        return;
    }
    if (path == kCursorOffsetPath) {
        if (pagevalue::differs(QVariant::fromValue(m_cursorOffset), v)) {
            setCursorOffset(v.value<Point>());
            setPaddingValue();
        }
    } else if (path == kImgNamePath) {
        // Only the name and the picture follow here. The stretch centre is left alone, unlike
        // after a choice in the wells, because a change of it arrives under its own path.
        if (pagevalue::differs(m_imageName, v)) {
            setImageName(v.toString());
            setImage(picture ? ZVImageCache::imageFromName(picture->imgName(), true) : Image());
        }
    } else if (path == kNormalNamePath || path == kRetinaNamePath) {
        const bool retina = path == kRetinaNamePath;
        if (!pagevalue::differs(retina ? biggerPicName() : normalPicName(), v))
            return;
        m_pair.setPicName(retina, v.toString());
        m_pair.setPic(retina, m_pair.shownPicture(retina));
    } else if (path == kStretchCenterPath) {
        // The centre from the model goes through the same limits as one from the user, so one that
        // overruns the picture is cut and the cut rect is written back.
        if (pagevalue::differs(QVariant::fromValue(m_stretchRect), v))
            setStretchRect(v.value<Rect>());
    } else if (path == kStretchTypeVPath) {
        if (pagevalue::differs(m_typeVIndex, v)) {
            setTypeVIndex(v.toLongLong());
            m_ui->typeV->setCurrentIndex(int(m_typeVIndex));
        }
    } else if (path == kStretchTypeHPath) {
        if (pagevalue::differs(m_typeHIndex, v)) {
            setTypeHIndex(v.toLongLong());
            m_ui->typeH->setCurrentIndex(int(m_typeHIndex));
        }
    }
}

// Reloads every tab from m_bgNode. It expects the observers to be off and attaches them last, so
// that values written while loading do not come back through modelChanged.
void ZVBgViewController::refreshForNewNode()
{
    ZVImageCache::clearCache();
    m_shadowPage->setShadowNode(m_bgNode ? m_bgNode->shadowNode() : nullptr);
    setPaddingValue();
    setUp9Stretch();
    buildImportImgView();
    addObservers();
}

void ZVBgViewController::setBgNode(const QSharedPointer<ZVBGLayerNode> &node)
{
    kvo::assign(this, "bgNode", m_bgNode, node);
    // The pair works on the picture node inside the layer, so it has to be moved along whenever
    // the layer changes.
    m_pair.setNode(pictureNode());
}

void ZVBgViewController::setImageName(const QString &name)
{
    kvo::assign(this, "imageName", m_imageName, name);
}

void ZVBgViewController::setImage(const Image &picture)
{
    kvo::assign(this, "image", m_image, picture);
}

void ZVBgViewController::setCursorOffset(const Point &offset)
{
    kvo::assign(this, "cursorOffset", m_cursorOffset, offset);
}

void ZVBgViewController::setTypeVIndex(qint64 index)
{
    kvo::assign(this, "typeVIndex", m_typeVIndex, index);
}

void ZVBgViewController::setTypeHIndex(qint64 index)
{
    kvo::assign(this, "typeHIndex", m_typeHIndex, index);
}

// Gives the built-in pictures their fixed centre and other pictures the centre held by the node.
// Either one passes through setStretchRect and is fitted to the new picture: 7, 5, 46, 22 on a
// picture 40 wide and 32 high becomes 7, 5, 33, 22.
void ZVBgViewController::resetStretchCenter()
{
    const QSharedPointer<ZVImageNode> picture = pictureNode();
    if (m_imageName != kDefaultNormalName && m_imageName != kDefaultRetinaName)
        setStretchRect(picture ? picture->stretchCenter() : Rect());
    else
        setStretchRect(kDefaultCenter);
}

// Fits the rect to the picture one axis at a time: a negative length becomes 0, an origin outside
// the picture returns to 0, and only then is the length cut at the far edge. On a 60 x 32 picture,
// 50, 40, 20, 10 becomes 50, 0, 10, 10. An origin exactly on the far edge is kept, with length 0.
void ZVBgViewController::setStretchRect(const Rect &rect)
{
    const QSharedPointer<ZVImageNode> picture = pictureNode();
    const Rect old = m_stretchRect;
    if (m_image.isNull()) {
        // The picture's size is unknown: nothing to hold the centre against.
        m_stretchRect = rect;
        showStretchEdges();
        kvo::didChangeValueForKey(this, "stretchRect", QVariant::fromValue(old), QVariant::fromValue(m_stretchRect));
        return;
    }
    const double W = m_image.size().width;
    const double H = m_image.size().height;
    double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    if (w < 0)
        w = 0;
    if (x < 0 || x > W)
        x = 0;
    if (x + w > W)
        w = W - x;
    if (h < 0)
        h = 0;
    if (y < 0 || y > H)
        y = 0;
    if (y + h > H)
        h = H - y;
    m_stretchRect = Rect(x, y, w, h);
    // m_stretchRect already holds the new value, so the change this write reports finds no
    // difference in modelChanged and does not lead back here.
    if (picture && picture->stretchCenter() != m_stretchRect)
        picture->setStretchCenter(m_stretchRect);
    showStretchEdges();
    // Reports the rect as fitted, not as passed in, so whoever set one that was too large can
    // learn what was kept.
    kvo::didChangeValueForKey(this, "stretchRect", QVariant::fromValue(old), QVariant::fromValue(m_stretchRect));
}

// Turns the centre into distances from the four edges. For a 60 x 32 picture and the centre 7, 5,
// 46, 22 that is left 7, lower 5, right 60 - 7 - 46 = 7 and upper 32 - 5 - 22 = 5. Without a
// picture the right and upper distances cannot be worked out and show 0.
void ZVBgViewController::showStretchEdges()
{
    const Rect &r = m_stretchRect;
    const double W = m_image.isNull() ? 0 : m_image.size().width;
    const double H = m_image.isNull() ? 0 : m_image.size().height;
    m_ui->horizontalLeft->setIntValue(whole(r.origin.x));
    m_ui->verticalDown->setIntValue(whole(r.origin.y));
    m_ui->horizontalRight->setIntValue(m_image.isNull() ? 0 : whole(W - r.origin.x - r.size.width));
    m_ui->verticalUp->setIntValue(m_image.isNull() ? 0 : whole(H - r.origin.y - r.size.height));
}

void ZVBgViewController::buildImportImgView()
{
    m_pair.setNode(pictureNode());
    m_pair.buildImportImgView();
}

void ZVBgViewController::setUp9Stretch()
{
    const QSharedPointer<ZVImageNode> picture = pictureNode();
    setImageName(picture ? picture->imgName() : QString());
    setImage(picture ? ZVImageCache::imageFromName(picture->imgName(), true) : Image());
    // The picture has to be loaded by now. Against the previous picture's size the new node's
    // centre could be cut wrongly, and the cut rect would be written into that node.
    if (picture)
        setStretchRect(picture->stretchCenter());
    setTypeVIndex(picture ? picture->stretchTypeV() : 0);
    setTypeHIndex(picture ? picture->stretchTypeH() : 0);
    m_ui->typeV->setCurrentIndex(int(m_typeVIndex));
    m_ui->typeH->setCurrentIndex(int(m_typeHIndex));
}

// Reads the node and not m_cursorOffset, so the steppers are right even if the copy has not caught
// up yet. Without a node both show 0.
void ZVBgViewController::setPaddingValue()
{
    const Point offset = m_bgNode ? m_bgNode->cursorOffset() : Point{};
    m_ui->topPadding->setIntValue(whole(offset.y));
    m_ui->leftPadding->setIntValue(whole(offset.x));
}

qint64 ZVBgViewController::tagOf(const ZVDataControl *control) const
{
    // The position in this array plus one is the tag that setPading switches on, so the order here
    // and the cases there must change together. An unknown control gets 0 and is ignored.
    const ZVDataControl *const steppers[] = {m_ui->topPadding, m_ui->leftPadding, m_ui->horizontalLeft,
                                             m_ui->horizontalRight, m_ui->verticalDown, m_ui->verticalUp};
    for (qint64 i = 0; i < 6; ++i) {
        if (steppers[i] == control)
            return i + 1;
    }
    return 0;
}

void ZVBgViewController::setPading(ZVDataControl *control, qint64 value)
{
    const qint64 tag = tagOf(control);
    if (tag == 1 || tag == 2) {
        if (!m_bgNode)
            return;
        // An entry of 1500 is stored as 1000. setPaddingValue then reads the node again, so the
        // stepper shows the stored number and not the typed one.
        const double v = double(std::clamp(value, -kPaddingLimit, kPaddingLimit));
        const Point offset = m_bgNode->cursorOffset();
        m_bgNode->setCursorOffset(tag == 1 ? Point{offset.x, v} : Point{v, offset.y});
        setPaddingValue();
        return;
    }
    if (tag < 3 || tag > 6)
        return;
    if (value < 0 || m_image.isNull()) {
        showStretchEdges();
        if (value < 0)
            control->setIntValue(0);
        return;
    }
    const double v = double(value);
    const double x = m_stretchRect.origin.x, y = m_stretchRect.origin.y;
    const double w = m_stretchRect.size.width, h = m_stretchRect.size.height;
    const double W = m_image.size().width, H = m_image.size().height;
    // Each case moves one edge and leaves the opposite one in place. An edge pushed past its
    // opposite first collapses the centre to length 0; once it is collapsed, a further push
    // changes nothing and the stepper gets the current distance back.
    switch (tag) {
    case 3:
        // With the centre 7, 5, 46, 22 the right side lies at 53. An entry of 10 gives 10, 5, 43,
        // 22, and an entry of 60 gives 53, 5, 0, 22.
        if (x + w - v >= 0)
            setStretchRect(Rect(v, y, x + w - v, h));
        else if (w > 0)
            setStretchRect(Rect(x + w, y, 0, h));
        else
            control->setIntValue(whole(x));
        break;
    case 4:
        // The entry is a distance from the right side of the picture, so the width is what
        // remains: with width 60 and x 7, an entry of 10 leaves 43, and 55 would leave -2 and
        // collapses the centre at x 7.
        if (W - x - v >= 0)
            setStretchRect(Rect(x, y, W - x - v, h));
        else if (w > 0)
            setStretchRect(Rect(x, y, 0, h));
        else
            control->setIntValue(whole(W - x - w));
        break;
    case 5:
        // The same as the left edge, on the y axis: with y 5 and height 22, an entry of 8 leaves
        // 27 - 8 = 19.
        if (y + h - v >= 0)
            setStretchRect(Rect(x, v, w, y + h - v));
        else if (h > 0)
            setStretchRect(Rect(x, y + h, w, 0));
        else
            control->setIntValue(whole(y));
        break;
    case 6:
        if (H - y - v >= 0)
            setStretchRect(Rect(x, y, w, H - y - v));
        else if (h > 0)
            setStretchRect(Rect(x, y, w, 0));
        else
            control->setIntValue(whole(H - y - h));
        break;
    default:
        break;
    }
}

// Writes the node only. m_typeVIndex follows when the observer on the node's path reports the
// change.
void ZVBgViewController::setStretchTypeV(int index)
{
    if (const QSharedPointer<ZVImageNode> picture = pictureNode())
        picture->setStretchTypeV(index);
}

void ZVBgViewController::setStretchTypeH(int index)
{
    if (const QSharedPointer<ZVImageNode> picture = pictureNode())
        picture->setStretchTypeH(index);
}
