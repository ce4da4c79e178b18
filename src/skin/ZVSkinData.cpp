/*
 * Turns the whole skin dictionary into the model tree: candidate window, growl and humming states,
 * banner, and the author and additional information. The notification states sit in lists where
 * the index is the state's type, and empty slots hold a null value so that positions never shift.
 * growlState and hummingState are the typed way into those lists and give null for an empty or
 * out-of-range slot. The setters replace a whole member through assign.
 */
#include "ZVSkinData.h"

#include "NumberText.h"
#include "Value.h"
#include "ZVSkinPathHelper.h"

namespace {

QVariantList emptySlots()
{
    QVariantList states;
    // Fills every slot up front, so a state can be stored by index in any order.
    for (int i = 0; i < ZVSkinData::kStateSlots; ++i)
        states.append(value::null());
    return states;
}

template <typename Node>
QVariantList statesBySlot(const QVariant &entries)
{
    QVariantList states = emptySlots();
    for (const QVariant &entry : entries.toList()) {
        if (!value::isDictionary(entry))
            continue;
        const QVariantMap dict = entry.toMap();
        // A missing "Type" must not be read as a number, since the entry could then land in a slot
        // it never named.
        if (!dict.contains(QStringLiteral("Type")))
            continue;
        // The unsigned cast lets one comparison reject both ends: -1 becomes 18446744073709551615,
        // which is far above the slot count.
        const auto type = static_cast<quint64>(numtext::integerValue(dict.value(QStringLiteral("Type"))));
        // Position in the input does not matter: entries of types 2 and 0 go to slots 2 and 0.
        // When two entries share a type, the later one replaces the earlier.
        if (type < quint64(ZVSkinData::kStateSlots))
            states[qsizetype(type)] = QVariant::fromValue(QSharedPointer<Node>::create(entry));
    }
    return states;
}

template <typename Node>
QSharedPointer<Node> stateAt(const QVariantList &states, int slot)
{
    // Checks against the list's real size, not kStateSlots, because the setters accept lists of
    // any length.
    if (slot < 0 || slot >= states.size())
        return nullptr;
    return ZVModelObject::sharedObject<Node>(states.at(slot));
}

} // namespace

// An empty skin still has full-length state lists; the other nodes stay null.
ZVSkinData::ZVSkinData()
    : m_hummingArr(emptySlots())
    , m_growlArr(emptySlots())
{
}

ZVSkinData::ZVSkinData(const QVariantMap &skinProtolDict)
{
    // Lives until the constructor ends, so it spans the building of all nodes below, whose
    // pictures ask ZVSkinPathHelper whether their files exist.
    const ZVSkinPathHelper::Listing listing;
    const QVariant skinInfo = skinProtolDict.value(QStringLiteral("SkinInfo"));
    if (value::isDictionary(skinInfo))
        m_candViewNode = QSharedPointer<ZVCandViewNode>::create(skinInfo);

    // A missing section becomes an empty map, which gives two lists of empty slots and no banner.
    const QVariantMap notificationInfo = skinProtolDict.value(QStringLiteral("NotificationInfo")).toMap();
    m_growlArr = statesBySlot<ZVGrowlStateNode>(notificationInfo.value(QStringLiteral("GrowlNotif")));
    m_hummingArr = statesBySlot<ZVHummingStateNode>(notificationInfo.value(QStringLiteral("HummingNotif")));
    const QVariant banner = notificationInfo.value(QStringLiteral("BannerNotif"));
    if (value::isDictionary(banner))
        m_bannerNode = QSharedPointer<ZVBannerNode>::create(banner);

    const QVariant author = skinProtolDict.value(QStringLiteral("AuthorInfo"));
    if (value::isDictionary(author))
        m_authorInfo = KVDictionary::fromMap(author.toMap());
    const QVariant additional = skinProtolDict.value(QStringLiteral("AdditionalInfo"));
    if (value::isDictionary(additional)) {
        m_additInfo = KVDictionary::fromMap(additional.toMap());
        // Writes the version back so the key is present even when the skin has none; an existing
        // version keeps its value.
        const QVariant version = m_additInfo->value(QStringLiteral("SkinVersion"));
        m_additInfo->setValueSilently(QStringLiteral("SkinVersion"),
                                      version.isValid() ? version : QVariant(QString(QLatin1String(""))));
    }
    // Read from the notification section, not the additional information. A negative number wraps
    // to a large unsigned one.
    m_defaultNotification = static_cast<quint64>(
        numtext::integerValue(notificationInfo.value(QStringLiteral("AuthorSpecifiedNotification"))));
}

void ZVSkinData::setCandViewNode(const QSharedPointer<ZVCandViewNode> &value)
{
    assign("candViewNode", m_candViewNode, value);
}

void ZVSkinData::setBannerNode(const QSharedPointer<ZVBannerNode> &value)
{
    assign("bannerNode", m_bannerNode, value);
}

void ZVSkinData::setHummingArr(const QVariantList &value)
{
    assign("hummingArr", m_hummingArr, value);
}

void ZVSkinData::setGrowlArr(const QVariantList &value)
{
    assign("growlArr", m_growlArr, value);
}

void ZVSkinData::setAdditInfo(const QSharedPointer<KVDictionary> &value)
{
    assign("additInfo", m_additInfo, value);
}

void ZVSkinData::setAuthorInfo(const QSharedPointer<KVDictionary> &value)
{
    assign("authorInfo", m_authorInfo, value);
}

void ZVSkinData::setDefaultNotification(quint64 value)
{
    assign("defaultNotification", m_defaultNotification, value);
}

QSharedPointer<ZVGrowlStateNode> ZVSkinData::growlState(int slot) const
{
    return stateAt<ZVGrowlStateNode>(m_growlArr, slot);
}

QSharedPointer<ZVHummingStateNode> ZVSkinData::hummingState(int slot) const
{
    return stateAt<ZVHummingStateNode>(m_hummingArr, slot);
}
