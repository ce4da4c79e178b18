/*
 * Keeps the editor's lasting settings and its usage statistics in two property lists, and supplies
 * facts about the machine and the application. m_userData holds the lasting values; m_userDict
 * maps each day, written yyyyMMdd, to a record of that day. Both are read in the constructor,
 * changed in memory and written out whole after a change. The counting methods add to today's
 * record, while the report getters read the previous day's. Methods call one another with m_lock
 * held, so it has to be a recursive mutex.
 */
#include "ZVAppConfig.h"

#include "ApplicationResources.h"
#include "CFormat.h"
#include "Font.h"
#include "NumberText.h"
#include "PathText.h"
#include "PropertyList.h"
#include "TextAttributes.h"
#include "UniqueFileName.h"
#include "Value.h"
#include "ZVAppDelegate.h"
#include "ZVNotiUtil.h"
#include "ZVSKinEditorSkinObject.h"
#include "ZVSkinEditorSourceLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QStandardPaths>
#include <QSysInfo>

namespace {

const QString kUserDataFile = QStringLiteral("user.plist");
const QString kUserDictFile = QStringLiteral("pb.plist");
const QString kOriginalChannel = QStringLiteral("originalChannel");
const QString kUsedTime = QStringLiteral("usedTime");
const QString kSknew = QStringLiteral("sknew");
const QString kSkedit = QStringLiteral("skedit");
const QString kSkinEditList = QStringLiteral("kSkinEditList");
const QString kSkinsInfo = QStringLiteral("kSkinsInfo");

QVariantMap readDictionary(const QString &path)
{
    // Anything but a dictionary at the root gives an empty map, so the stores start empty instead
    // of passing an error on.
    const QVariant value = PropertyList::read(path);
    return value::isDictionary(value) ? value.toMap() : QVariantMap();
}

bool detectSandbox()
{
    // Either sign is enough: the variable that Flatpak sets or the file it places in the sandbox's
    // root, which is still there when the environment has been cleared.
    return !qEnvironmentVariableIsEmpty("FLATPAK_ID") || QFileInfo::exists(QStringLiteral("/.flatpak-info"));
}

QVariantMap applicationInfo()
{
    const QVariant read = PropertyList::read(appresources::resourcePath() + QStringLiteral("/Info.plist"));
    QVariantMap info = value::isDictionary(read) ? read.toMap() : QVariantMap();
    // The application object only fills gaps; a value in Info.plist wins. Its name and version
    // must be set before systemEnvironment is first called, because the result is kept from then
    // on.
    if (!info.contains(QStringLiteral("CFBundleShortVersionString")))
        info.insert(QStringLiteral("CFBundleShortVersionString"), QCoreApplication::applicationVersion());
    if (!info.contains(QStringLiteral("CFBundleName")))
        info.insert(QStringLiteral("CFBundleName"), QCoreApplication::applicationName());
    return info;
}

// The first line of a small system file, without control characters; empty when unreadable.
QString firstLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // At most 127 bytes are read, so a longer line is cut there.
    QByteArray bytes = file.read(127);
    const qsizetype end = bytes.indexOf('\n');
    if (end >= 0)
        bytes.truncate(end);
    // Device-tree strings end in a zero byte, which trimmed would leave in the text.
    bytes.replace('\0', "");
    return QString::fromLatin1(bytes).trimmed();
}

// The in-animation style number the summary records: the style index of the code, plus one.
qint64 animationStyleNumber(qint64 code)
{
    return ZVNotiUtil::animationTypeForAnimation(code) + 1;
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

bool imageNodeIsDefault(const QSharedPointer<ZVImageNode> &node)
{
    // A missing node counts as default, and one that exists does so only when both its normal and
    // its Retina name are default.
    return !node
           || (!ZVAppConfig::isNotDefalutName(node->seNormalImageName())
               && !ZVAppConfig::isNotDefalutName(node->seRetinaImageName()));
}

bool layerPicturesAreDefault(const QSharedPointer<ZVImageLayerNode> &layer)
{
    if (!layer)
        return true;
    for (const auto &node : layer->imageNodes()) {
        if (!imageNodeIsDefault(node))
            return false;
    }
    return true;
}

bool shadowOn(const QSharedPointer<ZVSkinLayerNode> &layer)
{
    return layer && layer->shadowNode() && layer->shadowNode()->available();
}

// Fields of one state array: "all pictures default", then the style number of every filled slot.
template <typename Node>
void appendStates(QStringList &fields, const QVariantList &states, bool textHidden,
                  QSharedPointer<Node> (ZVSkinData::*state)(int) const, const ZVSkinData &data)
{
    // The text flag goes out first and is inverted: hidden text gives "0".
    fields.append(ZVAppConfig::getBOOLPBStr(!textHidden));
    QStringList styles;
    bool allDefault = true;
    for (int i = 0; i < states.size(); ++i) {
        const QSharedPointer<Node> node = (data.*state)(i);
        // Empty slots are skipped without a placeholder, so a style's place in the list does not
        // tell its slot. Three slots with the middle one empty give two style numbers.
        if (!node)
            continue;
        if (!imageNodeIsDefault(node->imgNode()))
            allDefault = false;
        styles.append(cformat("%lld", animationStyleNumber(node->animIn())));
    }
    // The styles were gathered apart because this flag precedes them and is known only after the
    // loop.
    fields.append(ZVAppConfig::getBOOLPBStr(allDefault));
    fields.append(styles);
}

} // namespace

const ZVAppConfig::Environment &ZVAppConfig::systemEnvironment()
{
    static const Environment env = [] {
        Environment e;
        e.inSandbox = detectSandbox();
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        // Inside Flatpak the generic data folder already belongs to this application alone;
        // elsewhere all programs share it, so a subfolder is needed.
        e.dataFolder = e.inSandbox ? data : data + QStringLiteral("/Zorvi/SkinEditor");
        e.infoDic = applicationInfo();
        e.bundlePath = QCoreApplication::applicationFilePath();
        e.now = [] { return QDateTime::currentDateTime(); };
        e.machineId = [] { return QSysInfo::machineUniqueId(); };
        return e;
    }();
    return env;
}

ZVAppConfig &ZVAppConfig::sharedInstance()
{
    // Made once, under the lock of a function-local static.
    static ZVAppConfig *config = new ZVAppConfig(systemEnvironment());
    return *config;
}

ZVAppConfig::ZVAppConfig(Environment environment) : m_env(std::move(environment))
{
    if (!m_env.now)
        m_env.now = [] { return QDateTime::currentDateTime(); };
    if (!m_env.machineId)
        m_env.machineId = [] { return QByteArray(); };
    m_userData = readDictionary(m_env.dataFolder + QLatin1Char('/') + kUserDataFile);
    m_userDict = readDictionary(m_env.dataFolder + QLatin1Char('/') + kUserDictFile);
}

QString ZVAppConfig::appDataFolder()
{
    // The static path helpers follow the system environment, not m_env, so they do not describe an
    // instance made with another data folder.
    const QString folder = systemEnvironment().dataFolder;
    QDir().mkpath(folder);
    return folder;
}

QString ZVAppConfig::userDataPath()
{
    return appDataFolder() + QLatin1Char('/') + kUserDataFile;
}

QString ZVAppConfig::userDictPath()
{
    return appDataFolder() + QLatin1Char('/') + kUserDictFile;
}

bool ZVAppConfig::inSandbox()
{
    return systemEnvironment().inSandbox;
}

QString ZVAppConfig::todayString(const QDateTime &now)
{
    return now.toLocalTime().toString(QStringLiteral("yyyyMMdd"));
}

// On a 25-hour day, 23:30 less 86400 seconds is 00:30 of that same day, so the result equals
// todayString there.
QString ZVAppConfig::lastdayString(const QDateTime &now)
{
    // 86400 seconds back, not a calendar day: across a time change the two differ.
    return now.addSecs(-86400).toLocalTime().toString(QStringLiteral("yyyyMMdd"));
}

QDateTime ZVAppConfig::now() const
{
    return m_env.now();
}

// ---- stores

void ZVAppConfig::writeUserDataLocked()
{
    // The caller holds m_lock. The folder is made before the write because the constructor only
    // reads and does not create it.
    QDir().mkpath(m_env.dataFolder);
    PropertyList::write(m_env.dataFolder + QLatin1Char('/') + kUserDataFile, m_userData);
}

void ZVAppConfig::writeUserDictLocked()
{
    QDir().mkpath(m_env.dataFolder);
    PropertyList::write(m_env.dataFolder + QLatin1Char('/') + kUserDictFile, m_userDict);
}

QVariantMap ZVAppConfig::todayRecordLocked() const
{
    // A day without a record gives an invalid variant and so an empty map, which is how the first
    // value saved on a new day starts a fresh record.
    return m_userDict.value(todayString()).toMap();
}

QVariant ZVAppConfig::getUserDataForKey(const QString &key)
{
    std::lock_guard lock(m_lock);
    return m_userData.value(key);
}

void ZVAppConfig::saveUserData(const QVariant &value, const QString &key)
{
    std::lock_guard lock(m_lock);
    m_userData.insert(key, value);
    writeUserDataLocked();
}

QVariant ZVAppConfig::getPBValueForKey(const QString &key)
{
    std::lock_guard lock(m_lock);
    return todayRecordLocked().value(key);
}

void ZVAppConfig::savePBValue(const QVariant &value, const QString &key)
{
    std::lock_guard lock(m_lock);
    // A map inside a QVariant cannot be changed in place, so the record is copied out, changed and
    // put back; the day's other keys survive.
    QVariantMap record = todayRecordLocked();
    record.insert(key, value);
    m_userDict.insert(todayString(), record);
    writeUserDictLocked();
}

QVariant ZVAppConfig::getLastDayValueForKey(const QString &key)
{
    std::lock_guard lock(m_lock);
    // A missing day and a missing key both end in an invalid QVariant; hasLastDayData tells the
    // two apart.
    return m_userDict.value(lastdayString()).toMap().value(key);
}

bool ZVAppConfig::hasLastDayData()
{
    std::lock_guard lock(m_lock);
    return m_userDict.contains(lastdayString());
}

void ZVAppConfig::removeUselessData(const QString &reportedDay)
{
    std::lock_guard lock(m_lock);
    // The file is rewritten only when the day was really there.
    if (m_userDict.remove(reportedDay) > 0)
        writeUserDictLocked();
}

QVariantMap ZVAppConfig::userDict()
{
    std::lock_guard lock(m_lock);
    // The caller gets its own copy, which later changes to the store do not reach.
    return m_userDict;
}

// ---- statistics

void ZVAppConfig::pbStartUsing()
{
    std::lock_guard lock(m_lock);
    m_startDate = now();
}

void ZVAppConfig::pbEndUsing()
{
    std::lock_guard lock(m_lock);
    // Without a preceding pbStartUsing there is no start time and nothing is recorded.
    if (!m_startDate.isValid())
        return;
    // Whole minutes; a clock set back counts as no time rather than a negative one.
    const qint64 minutes = std::max<qint64>(0, m_startDate.secsTo(now()) / 60);
    // Both parts are clamped at zero before they become unsigned, since a negative number would
    // turn into a huge one. With 12 minutes stored, a session of 119 seconds adds 1 and saves 13.
    // A session that crosses midnight goes wholly to the day on which it ends.
    const quint64 used = quint64(std::max<qint64>(0, numtext::integerValue(getPBValueForKey(kUsedTime))));
    savePBValue(QVariant::fromValue<quint64>(used + quint64(minutes)), kUsedTime);
}

void ZVAppConfig::setHasSaveSkin(bool value)
{
    std::lock_guard lock(m_lock);
    m_hasSavedSkin = value;
}

bool ZVAppConfig::hasSavedSkin()
{
    std::lock_guard lock(m_lock);
    return m_hasSavedSkin;
}

void ZVAppConfig::pbNewSkin()
{
    std::lock_guard lock(m_lock);
    // This flag is shared with pbEditSKin: whichever runs first counts, and neither counts again
    // until setHasSaveSkin(false).
    if (m_hasSavedSkin)
        return;
    m_hasSavedSkin = true;
    savePBValue(numtext::integerValue(getPBValueForKey(kSknew)) + 1, kSknew);
}

void ZVAppConfig::pbEditSKin(const QString &packagePath)
{
    std::lock_guard lock(m_lock);
    if (m_hasSavedSkin)
        return;
    // Set before the list is checked, so even a package already counted today closes the gate for
    // pbNewSkin.
    m_hasSavedSkin = true;
    QVariantList list = getPBValueForKey(kSkinEditList).toList();
    // A package counts once a day. Saving A, B and A again, with the flag cleared between them,
    // leaves the count 2 higher and both paths in the list.
    if (list.contains(QVariant(packagePath)))
        return;
    savePBValue(numtext::integerValue(getPBValueForKey(kSkedit)) + 1, kSkedit);
    list.append(packagePath);
    savePBValue(list, kSkinEditList);
}

void ZVAppConfig::pbSkinInfo(const QString &packagePath)
{
    ZVAppDelegate *delegate = ZVAppDelegate::sharedDelegate();
    const QSharedPointer<ZVSKinEditorSkinObject> skin = delegate->skinObject();
    if (!skin)
        return;
    // The cast gives null for a loader of another type; skinSummary accepts that and reports the
    // picture sizes as "0".
    auto *loader = qobject_cast<ZVSkinEditorSourceLoader *>(delegate->srcLoader().data());
    // The summary may load pictures, so it is made before the lock is taken and other threads are
    // not kept waiting for the stores.
    const QString summary = skinSummary(*skin, loader);
    std::lock_guard lock(m_lock);
    QVariantMap infos = getPBValueForKey(kSkinsInfo).toMap();
    // Keyed by path, so a later summary of the same package replaces the earlier one of that day.
    infos.insert(packagePath, summary);
    savePBValue(infos, kSkinsInfo);
}

QString ZVAppConfig::utime()
{
    return cformat("%lld", numtext::integerValue(getLastDayValueForKey(kUsedTime)));
}

QString ZVAppConfig::sknew()
{
    return cformat("%lld", numtext::integerValue(getLastDayValueForKey(kSknew)));
}

QString ZVAppConfig::skedit()
{
    return cformat("%lld", numtext::integerValue(getLastDayValueForKey(kSkedit)));
}

QString ZVAppConfig::skinfo()
{
    QStringList summaries;
    const QVariantMap infos = getLastDayValueForKey(kSkinsInfo).toMap();
    // The map runs in key order, so summaries come sorted by package path. Each has its own
    // brackets, giving "[[...],[...]]", or "[]" when there are none.
    for (auto it = infos.cbegin(); it != infos.cend(); ++it)
        summaries.append(it.value().toString());
    return QLatin1Char('[') + summaries.join(QLatin1Char(',')) + QLatin1Char(']');
}

// ---- facts

QString ZVAppConfig::version() const
{
    return m_env.infoDic.value(QStringLiteral("CFBundleShortVersionString")).toString();
}

QString ZVAppConfig::appName() const
{
    return m_env.infoDic.value(QStringLiteral("CFBundleName")).toString();
}

QString ZVAppConfig::channel() const
{
    const QString value = m_env.infoDic.value(QStringLiteral("channel")).toString();
    return value.isEmpty() ? QStringLiteral("0000") : value;
}

QString ZVAppConfig::originalChannel()
{
    // The sandbox answer is fixed and is neither read from nor written to the store.
    if (m_env.inSandbox)
        return QStringLiteral("0001");
    std::lock_guard lock(m_lock);
    const QString stored = m_userData.value(kOriginalChannel).toString();
    if (!stored.isEmpty())
        return stored;
    // The first channel seen is stored and returned from then on, even if Info.plist later names
    // another. The fallback "0000" is not empty, so it sticks as well.
    const QString current = channel();
    saveUserData(current, kOriginalChannel);
    return current;
}

QString ZVAppConfig::hardwareModel()
{
    std::lock_guard lock(m_lock);
    // "Unknown" also fills the cache, so the files are not read again after a failure. The first
    // path serves machines with DMI tables, the second those described by a device tree.
    if (m_hardwareModel.isEmpty()) {
        QString model = firstLine(QStringLiteral("/sys/class/dmi/id/product_name"));
        if (model.isEmpty())
            model = firstLine(QStringLiteral("/proc/device-tree/model"));
        m_hardwareModel = model.isEmpty() ? QStringLiteral("Unknown") : model;
    }
    return m_hardwareModel;
}

QString ZVAppConfig::osVersion()
{
    return QSysInfo::productVersion();
}

QString ZVAppConfig::uuid()
{
    std::lock_guard lock(m_lock);
    if (m_uuid.isEmpty()) {
        // An empty id leaves m_uuid empty, so the next call asks again.
        const QByteArray id = m_env.machineId().trimmed();
        if (!id.isEmpty())
            m_uuid = applicationMachineId(id);
    }
    return m_uuid;
}

QString ZVAppConfig::applicationMachineId(const QByteArray &machineId)
{
    // Keyed with the machine's id, the editor's own name gives a value that stays the same on
    // this machine and says nothing about the machine id itself or what other programs report.
    const QByteArray digest = QMessageAuthenticationCode::hash(QByteArrayLiteral("local.zorvi.SkinEditor"),
                                                               machineId, QCryptographicHash::Sha256);
    // Half of the 32-byte digest is kept, which gives 32 upper-case hexadecimal digits.
    return QString::fromLatin1(digest.left(16).toHex()).toUpper();
}

// ---- feature summary

QString ZVAppConfig::getBOOLPBStr(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

bool ZVAppConfig::isNotDefalutName(const QString &name)
{
    // The mark may stand anywhere in the name, and an empty name counts as default too.
    return !name.isEmpty() && !name.contains(QStringLiteral("_def"));
}

QString ZVAppConfig::imgPixelPBInfo(const QString &name, ZVSkinEditorSourceLoader *loader)
{
    const QString none = quoted(QStringLiteral("0"));
    // A default name, a missing loader and a picture that cannot be loaded all give the same
    // quoted "0". Otherwise the size is in pixels, not points: 300 by 190 pixels gives "300x190"
    // with its quotes.
    if (!isNotDefalutName(name) || !loader)
        return none;
    const Image picture = loader->imageByName(name, false);
    if (picture.isNull())
        return none;
    return quoted(cformat("%dx%d", picture.pixelsWide(), picture.pixelsHigh()));
}

QString ZVAppConfig::skinSummary(const ZVSKinEditorSkinObject &skin, ZVSkinEditorSourceLoader *loader)
{
    // Fields are told apart only by position, so each is appended even when its node is missing.
    // The first eleven places are fixed; after them the positions shift with the number of filled
    // growl and humming slots.
    QStringList fields;
    const QSharedPointer<ZVSkinData> data = skin.skinData();
    // Each step tests the one before it, so a gap anywhere in the chain leaves the later pointers
    // null instead of being followed.
    const QSharedPointer<ZVCandViewNode> cand = data ? data->candViewNode() : nullptr;
    const QSharedPointer<ZVBGLayerNode> bg = cand ? cand->bgNode() : nullptr;
    const QSharedPointer<ZVImageNode> bgImage = bg ? bg->imgNode() : nullptr;
    const QSharedPointer<ZVCandLayerNode> text = cand ? cand->candLayerNode() : nullptr;

    fields.append(getBOOLPBStr(shadowOn(bg)));
    fields.append(imgPixelPBInfo(bgImage ? bgImage->seNormalImageName() : QString(), loader));
    fields.append(imgPixelPBInfo(bgImage ? bgImage->seRetinaImageName() : QString(), loader));
    const QVariant fontValue = text ? text->style().value(TextAttributes::font) : QVariant();
    const Font font = fontValue.value<Font>();
    fields.append(quoted(font.isNull() ? QStringLiteral("(null)") : font.fontName()));
    // The cast drops any fraction, so 13.5 points is recorded as 13.
    fields.append(cformat("%d", font.isNull() ? 0 : int(font.pointSize())));
    fields.append(getBOOLPBStr(shadowOn(text)));
    // A skin without this button gets "1", because a missing layer counts as default.
    fields.append(getBOOLPBStr(layerPicturesAreDefault(cand ? cand->pageUpNode() : nullptr)));
    fields.append(getBOOLPBStr(layerPicturesAreDefault(cand ? cand->pageDownNode() : nullptr)));
    fields.append(cformat("%lld", qint64(cand ? cand->charNodesArr().size() : 0)));
    if (data) {
        appendStates<ZVGrowlStateNode>(fields, data->growlArr(), skin.growlTextHidden(), &ZVSkinData::growlState,
                                       *data);
        appendStates<ZVHummingStateNode>(fields, data->hummingArr(), skin.hummingTextHidden(),
                                         &ZVSkinData::hummingState, *data);
    } else {
        // These are the same two flags per group that appendStates writes for an empty array, so a
        // skin without data keeps the layout.
        fields << getBOOLPBStr(!skin.growlTextHidden()) << getBOOLPBStr(true)
               << getBOOLPBStr(!skin.hummingTextHidden()) << getBOOLPBStr(true);
    }
    const QSharedPointer<ZVBannerNode> banner = data ? data->bannerNode() : nullptr;
    fields.append(getBOOLPBStr(imageNodeIsDefault(banner ? banner->bgImg() : nullptr)));
    // Style index 0 is written as 1, while a skin without a banner gets 0.
    fields.append(cformat("%lld", banner ? animationStyleNumber(banner->animIn()) : qint64(0)));
    return QLatin1Char('[') + fields.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString ZVAppConfig::getFileNameByPath(const QString &path)
{
    return uniquefilename::fromPath(path);
}
