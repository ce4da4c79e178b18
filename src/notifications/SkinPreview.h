#pragma once

#include "Font.h"
#include "Image.h"
#include "ZVCandidateDataSourceProtocol.h"
#include "ZVCandidateUIDelegateProtocal.h"
#include "ZVHummingViewSettingProtocol.h"
#include "ZVNotifViewProtocol.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

class ZVBannerNode;
class ZVCandidatesView3;
class ZVSkinLoader;
class ZVSkinSourceLoader;

// Draws preview pictures of a skin folder off screen: the input method's candidate window
// (ZVCandidatesView3, never shown) over a fixed sample of candidates, loaded with a ZVSkinLoader
// as the input method loads the folder, and a whole preview that stacks that window with the
// pictures of the skin's humming, growl and banner notifications. The skin upload renders the
// pictures it publishes with it; the check pages and the preview tool use it too.
//
// The renderer is its window's model and owner and its loader's notification views. Its loads
// are previews: they never tell a running input method anything. While a whole preview is
// composed the renderer lends its picture source to ZVNotiUtil and takes it back on every way
// out. Main thread only.
class SkinPreview : public ZVCandidateDataSourceProtocol,
                    public ZVCandidateUIDelegateProtocal,
                    public ZVHummingViewSettingProtocol,
                    public ZVNotifViewProtocol
{
public:
    SkinPreview();
    ~SkinPreview() override;
    SkinPreview(const SkinPreview &) = delete;
    SkinPreview &operator=(const SkinPreview &) = delete;

    // Loads the folder into the window, without the input method's version check; the outcome
    // is not examined: a failed load leaves the skin loaded before.
    void loadSkinAtPath(const QString &path);
    // The folder's candidate window (Mac and PC skins alike): null when the window has no skin
    // or lays out to nothing.
    Image generatePreview(const QString &path);
    // The candidate window at the top left; under it a row of up to six humming pictures, up
    // to two rows of three growl pictures and the banner, rows 5 points apart, pictures within
    // a row 5 apart and top-aligned, 10 points of margin all round. Empty state slots are
    // skipped, and so is a state whose picture cannot be made. Null for a PC skin and when
    // there is no candidate window picture.
    Image generateWholePreview(const QString &path);

    ZVCandidatesView3 *candiView() const { return m_candiView.get(); }
    ZVSkinLoader *skinLoader() const { return m_skinLoader.get(); }

    // The sample, which a caller may change before rendering.
    QStringList candiTexts() const { return m_candiTexts; }
    void setCandiTexts(const QStringList &texts) { m_candiTexts = texts; }
    qint32 selCandiIdx() const { return m_selCandiIdx; }
    void setSelCandiIdx(qint32 index) { m_selCandiIdx = index; }
    QString pinyin() const { return m_pinyin; }
    void setPinyin(const QString &text) { m_pinyin = text; }
    // -1: at the end of the composition text.
    qint32 cursorLocation() const { return m_cursorLocation; }
    void setCursorLocation(qint32 location) { m_cursorLocation = location; }
    qint32 cloudStat() const { return m_cloudStat; }
    void setCloudStat(qint32 status) { m_cloudStat = status; }
    qint32 candiPageSize() const { return m_candiPageSize; }
    void setCandiPageSize(qint32 size) { m_candiPageSize = size; }
    void setSingleLineMod(bool on) { m_singleLineMod = on; }
    qint32 contactIdx() const { return m_contactIdx; }
    void setContactIdx(qint32 index) { m_contactIdx = index; }
    qint32 emojiIdx() const { return m_emojiIdx; }
    void setEmojiIdx(qint32 index) { m_emojiIdx = index; }
    void setUserPreferedFont(const Font &font) { m_userPreferedFont = font; }

    // What the last load gave the notification views.
    QVariantList humNodes() const { return m_humNodes; }
    QVariantList growlNodes() const { return m_growlNodes; }
    QSharedPointer<ZVBannerNode> bannerNode() const { return m_bannerNode; }
    QSharedPointer<ZVSkinSourceLoader> sourceLoader() const { return m_sourceLoader; }

    // ZVHummingViewSettingProtocol, ZVNotifViewProtocol.
    void setHummingNodes(const QVariantList &hummingNodes, const QSharedPointer<ZVSkinSourceLoader> &sourceLoader) override;
    void setBannerData(const QSharedPointer<ZVBannerNode> &bannerNode, const QVariantList &growlNodes,
                       const QSharedPointer<ZVSkinSourceLoader> &sourceLoader) override;

    // ZVCandidateUIDelegateProtocal: nothing the user does reaches a window never shown.
    bool respondsTo(ZVCandidateUIDelegateProtocal::Optional) const override { return false; }
    void commitCandidateAtIndex(qint32) override {}

    // ZVCandidateDataSourceProtocol: the sample's answers; one page of five, the second
    // selected, a page after it and none before, no marks of any kind.
    bool respondsTo(ZVCandidateDataSourceProtocol::Optional method) const override;
    QStringList candidates() override { return m_candiTexts; }
    qint32 selectedCandIndex() override { return m_selCandiIdx; }
    QString pinyinText() override { return m_pinyin; }
    quint64 displayCursorLocation() override;
    bool fetchMoreCandidates() override { return false; }
    qint32 cloudCandidateStatus() override { return m_cloudStat; }
    qint32 cloudScrollCandidateStatus() override { return 0; }
    Font userPreferedFont() override { return m_userPreferedFont; }
    quint64 candPageSize() override { return quint64(m_candiPageSize); }
    bool urlMode() override { return false; }
    bool numMode() override { return false; }
    bool singleLineMod() override { return m_singleLineMod; }
    bool pageUp() override { return false; }
    bool pageDown() override { return true; }
    bool hasPreviousPage() override { return false; }
    bool hasNextPage() override { return true; }
    QString currentSkinPath() override { return m_currentSkinPath; }
    bool candAnimation() override { return false; }
    qint64 curRow() override { return 0; }
    bool isScrollCandi() override { return false; }
    bool currentScrollCandiState() override { return false; }
    bool shouldShowSingleUrl() override { return false; }
    void setShowSingleUrl(qint64) override {}
    qint64 candidatesCount() override { return m_candiTexts.size(); }
    bool canRemoveCandidateAtIndx(qint32) override { return true; }
    qint64 contactCandidateIndex() override { return m_contactIdx; }
    qint64 contactCandidateAbsoluteIndex() override { return -1; }
    QList<qint64> emojiCandidateIndexs() override { return {}; }
    QList<qint64> emojiCandidateAbsoluteIndexs() override { return {}; }
    QList<qint64> emojiWithTipCandidateIndexs() override { return {}; }
    QList<qint64> emojiWithTipCandidateAbsoluteIndexs() override { return {}; }
    qint64 locCloudCandidateIndex() override { return -1; }
    qint64 tipShowTimes() override { return 0; }
    void setTipShowTimes(qint64) override {}
    bool isPreference() override { return true; }
    bool isPaging() override { return false; }
    qint64 vModeShowType() override { return 0; }
    bool isDateFormat() override { return false; }
    qint64 expressionCandiIndex() override { return -1; }

private:
    // The pictures of the non-empty slots, in slot order; a state without a picture is left out.
    static QList<Image> statePictures(const QVariantList &slots);

    QStringList m_candiTexts;
    qint32 m_selCandiIdx = 1;
    QString m_pinyin;
    qint32 m_cursorLocation = -1;
    qint32 m_cloudStat = 0;
    qint32 m_candiPageSize = 5;
    bool m_singleLineMod = false;
    qint32 m_contactIdx = -1;
    qint32 m_emojiIdx = -1;
    Font m_userPreferedFont;
    std::unique_ptr<ZVCandidatesView3> m_candiView;
    QString m_currentSkinPath;
    QVariantList m_humNodes;
    QVariantList m_growlNodes;
    QSharedPointer<ZVBannerNode> m_bannerNode;
    QSharedPointer<ZVSkinSourceLoader> m_sourceLoader;
    std::unique_ptr<ZVSkinLoader> m_skinLoader;
};
