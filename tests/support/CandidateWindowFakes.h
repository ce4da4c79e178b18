#pragma once

// What a candidate window talks to, faked for the tests and benchmarks of the window and its
// layout engines: a model whose answers are fields, an owner that notes what it is told, and
// picture sources that hand out pictures kept in memory.

#include "AnimationFrames.h"
#include "Font.h"
#include "Geometry.h"
#include "Image.h"
#include "ZVCandidateDataSourceProtocol.h"
#include "ZVCandidateUIDelegateProtocal.h"
#include "ZVImageNode.h"
#include "ZVMacSkinLayoutSourceLoaderProtocol.h"
#include "ZVSkinLayoutSourceLoaderProtocol.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// The model. It answers the optional questions listed in `provided`; page turns are counted and
// the tip counters it is told are noted in `told`.
class TestCandidates : public ZVCandidateDataSourceProtocol
{
public:
    QStringList list{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")};
    qint32 selected = 0;
    quint64 pageSize = 5;
    QString pinyin = QStringLiteral("ni");
    Font userFont;
    bool single = true;
    bool scrollAvailable = false;
    bool scrollOn = false;
    qint64 row = 0;
    bool singleUrl = false;
    // Whether pages lie before and after the one shown: what a page turn answers, and what
    // hasPreviousPage() and hasNextPage() answer without turning.
    bool canPageUp = false;
    bool canPageDown = true;
    int pageUps = 0;
    int pageDowns = 0;
    QSet<Optional> provided{Optional::candidatesCount, Optional::hasPreviousPage, Optional::hasNextPage};
    QStringList told;

    bool respondsTo(Optional method) const override { return provided.contains(method); }
    qint64 candidatesCount() override { return list.size(); }
    QStringList candidates() override { return list; }
    qint32 selectedCandIndex() override { return selected; }
    QString pinyinText() override { return pinyin; }
    quint64 displayCursorLocation() override { return quint64(pinyin.size()); }
    bool fetchMoreCandidates() override { return false; }
    qint32 cloudCandidateStatus() override { return 0; }
    qint32 cloudScrollCandidateStatus() override { return 0; }
    Font userPreferedFont() override { return userFont; }
    quint64 candPageSize() override { return pageSize; }
    bool urlMode() override { return false; }
    bool numMode() override { return false; }
    bool singleLineMod() override { return single; }
    bool pageUp() override
    {
        ++pageUps;
        return canPageUp;
    }
    bool pageDown() override
    {
        ++pageDowns;
        return canPageDown;
    }
    QString currentSkinPath() override { return QString(); }
    bool candAnimation() override { return false; }
    qint64 curRow() override { return row; }
    bool isScrollCandi() override { return scrollAvailable; }
    bool currentScrollCandiState() override { return scrollOn; }
    bool shouldShowSingleUrl() override { return singleUrl; }
    void setShowSingleUrl(qint64) override {}
    bool hasPreviousPage() override { return canPageUp; }
    bool hasNextPage() override { return canPageDown; }

    void setAccessPicTipShowTimes(qint64 times) override { told << QStringLiteral("picShown %1").arg(times); }
    void setAccessPunTipShowTimes(qint64 times) override { told << QStringLiteral("punShown %1").arg(times); }
    void setAuthBtnClickCountByDefaultTip() override { told << QStringLiteral("authDefault"); }
    void setIgnoreBtnClickCountByDefaultTip() override { told << QStringLiteral("ignoreDefault"); }
    void setAuthBtnClickCountByPuncTip() override { told << QStringLiteral("authPunc"); }
    void setIgnoreBtnClickCountByPuncTip() override { told << QStringLiteral("ignorePunc"); }
};

// The window's owner: it provides the optional methods listed in `provided` and notes what it
// is told. `frame` is the frame of the window that holds the candidate window.
class TestWindowOwner : public ZVCandidateUIDelegateProtocal
{
public:
    QSet<Optional> provided;
    QStringList told;
    Rect frame;

    bool respondsTo(Optional method) const override { return provided.contains(method); }
    void commitCandidateAtIndex(qint32 index) override { told << QStringLiteral("commit %1").arg(index); }
    void prepareDeleteWordAtIndex(qint64 index) override { told << QStringLiteral("prepareDelete %1").arg(index); }
    void submitDeleteWord() override { told << QStringLiteral("submitDelete"); }
    void showCandidateTips(const Rect &, qint32 index) override { told << QStringLiteral("showTips %1").arg(index); }
    void closeCandidateTipsAtIndex(qint32 index) override { told << QStringLiteral("closeTips %1").arg(index); }
    void refreshWindow() override { told << QStringLiteral("refresh"); }
    Rect windowFrame() override { return frame; }
    Rect currentWndRect() override { return frame; }
    void buttonInTipViewClick(qint64 button) override { told << QStringLiteral("tipButton %1").arg(button); }
    void loadHandWritingBundle() override { told << QStringLiteral("handwriting"); }
};

// Pictures by name, handed out by node; counts the questions it gets.
class MemoryPictures : public ZVMacSkinLayoutSourceLoaderProtocol
{
public:
    QHash<QString, Image> pictures;
    int byNode = 0;
    int byName = 0;

    QSharedPointer<AnimationFrames> animationFramesByImageNode(const QSharedPointer<ZVImageNode> &node) override
    {
        ++byNode;
        return AnimationFrames::animationFramesFromImage(pictures.value(node->imgName()));
    }
    QSharedPointer<AnimationFrames> animationFramesByName(const QString &name) override
    {
        ++byName;
        return AnimationFrames::animationFramesFromImage(pictures.value(name));
    }
    bool fileExistInSkin(const QString &name) override { return pictures.contains(name); }
};

// The same pictures, asked only by name.
class NamedPictures : public ZVSkinLayoutSourceLoaderProtocol
{
public:
    MemoryPictures memory;
    QSharedPointer<AnimationFrames> animationFramesByName(const QString &name) override
    {
        return memory.animationFramesByName(name);
    }
    bool fileExistInSkin(const QString &name) override { return memory.fileExistInSkin(name); }
};
