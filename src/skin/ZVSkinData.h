#pragma once

#include "KVDictionary.h"
#include "ZVBannerNode.h"
#include "ZVCandViewNode.h"
#include "ZVGrowlStateNode.h"
#include "ZVHummingStateNode.h"

#include <QVariantList>
#include <QVariantMap>

// The root of a skin: the candidate window, the notification states and banner, and the
// author and additional information of a "skin.plist".
class ZVSkinData : public ZVModelObject
{
    Q_OBJECT
    Q_PROPERTY(QSharedPointer<ZVCandViewNode> candViewNode READ candViewNode WRITE setCandViewNode)
    Q_PROPERTY(QSharedPointer<ZVBannerNode> bannerNode READ bannerNode WRITE setBannerNode)
    Q_PROPERTY(QVariantList hummingArr READ hummingArr WRITE setHummingArr)
    Q_PROPERTY(QVariantList growlArr READ growlArr WRITE setGrowlArr)
    Q_PROPERTY(QSharedPointer<KVDictionary> additInfo READ additInfo WRITE setAdditInfo)
    Q_PROPERTY(QSharedPointer<KVDictionary> authorInfo READ authorInfo WRITE setAuthorInfo)
    Q_PROPERTY(quint64 defaultNotification READ defaultNotification WRITE setDefaultNotification)
public:
    static constexpr int kStateSlots = 8;

    // No sections; both state arrays hold 8 null objects.
    ZVSkinData();
    // From a whole "skin.plist" dictionary. Each growl or humming entry goes to the slot of its
    // "Type" (0-7; a later entry of the same type wins, others are dropped); a missing
    // "SkinVersion" of "AdditionalInfo" is set to "".
    explicit ZVSkinData(const QVariantMap &skinProtolDict);

    QSharedPointer<ZVCandViewNode> candViewNode() const { return m_candViewNode; }
    void setCandViewNode(const QSharedPointer<ZVCandViewNode> &value);
    QSharedPointer<ZVBannerNode> bannerNode() const { return m_bannerNode; }
    void setBannerNode(const QSharedPointer<ZVBannerNode> &value);
    // Eight slots indexed by state type; an empty slot holds the null object, a filled one a
    // QSharedPointer<ZVHummingStateNode> (hummingArr) or QSharedPointer<ZVGrowlStateNode>.
    QVariantList hummingArr() const { return m_hummingArr; }
    void setHummingArr(const QVariantList &value);
    QVariantList growlArr() const { return m_growlArr; }
    void setGrowlArr(const QVariantList &value);
    QSharedPointer<KVDictionary> additInfo() const { return m_additInfo; }
    void setAdditInfo(const QSharedPointer<KVDictionary> &value);
    QSharedPointer<KVDictionary> authorInfo() const { return m_authorInfo; }
    void setAuthorInfo(const QSharedPointer<KVDictionary> &value);
    // The notification the skin's author chose as default ("AuthorSpecifiedNotification").
    quint64 defaultNotification() const { return m_defaultNotification; }
    void setDefaultNotification(quint64 value);

    // The state in a slot, or null for an empty slot or an index out of range.
    QSharedPointer<ZVGrowlStateNode> growlState(int slot) const;
    QSharedPointer<ZVHummingStateNode> hummingState(int slot) const;

    QSharedPointer<ZVSkinData> copy() const { return shallowCopy(*this); }

private:
    QSharedPointer<ZVCandViewNode> m_candViewNode;
    QSharedPointer<ZVBannerNode> m_bannerNode;
    QVariantList m_hummingArr;
    QVariantList m_growlArr;
    QSharedPointer<KVDictionary> m_additInfo;
    QSharedPointer<KVDictionary> m_authorInfo;
    quint64 m_defaultNotification = 0;
};
