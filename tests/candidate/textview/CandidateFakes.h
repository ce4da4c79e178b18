#pragma once

#include "GeometryPrinting.h"
#include "AttributedString.h"
#include "Font.h"
#include "Geometry.h"
#include "TextAttributes.h"
#include "ZVCandTextView.h"
#include "ZVModeTipView.h"
#include "ZVScrollBackgroundView.h"
#include "ZVScrollTipView.h"
#include "ZVCandidateDataSourceProtocol.h"
#include "ZVCandidateDelegateProtocol.h"

#include <QSet>
#include <QStringList>

#include <cmath>
#include <ostream>

// gtest finds these by the argument's type, so they stay outside any namespace. They make a
// failure show readable text instead of a list of characters.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join(", ").toStdString() << ']'; }

// A model whose every answer is a field; tellings and the optional questions it is asked are
// noted in `log`. It provides every optional method unless `provided` names a smaller set.
class FakeDataSource : public ZVCandidateDataSourceProtocol
{
public:
    using Optional = ZVCandidateDataSourceProtocol::Optional;

    QStringList list;
    // A value of 0 or more replaces the list's length, so a test can report a count that differs
    // from the list.
    qint64 count = -1; // -1: the list's length
    qint32 selected = 0;
    quint64 pageSize = 5;
    qint32 cloudStatus = 0;
    qint32 cloudScrollStatus = 0;
    // The indices start at -1, a position no candidate has, so a test opts in to a special
    // candidate by setting one.
    qint64 cloudIndex = -1;
    qint64 cloudScrollIndex = -1;
    bool animation = false;
    qint64 row = 0;
    bool scrollAvailable = false;
    bool scrollOn = false;
    bool singleUrl = false;
    qint64 contactIndex = -1;
    qint64 contactAbsoluteIndex = -1;
    // Cell positions and absolute positions are separate fields and neither is worked out from the
    // other, so a test that needs both must keep them in step.
    QList<qint64> emojiCells;
    QList<qint64> emojiAbsolute;
    QList<qint64> emojiTipCells;
    QList<qint64> emojiTipAbsolute;
    qint64 tipTimes = 0;
    bool preference = false;
    bool paging = false;
    qint64 showType = 0;
    bool dateFormat = false;
    qint64 expression = -1;
    // These sets hold the candidate indices for which the matching question is answered with true;
    // left empty, the answer is false for all of them.
    QSet<qint64> removable;
    QSet<qint64> withTips;
    QSet<qint64> fixable;
    QSet<qint64> fixed;
    // Without a value, all optional methods count as provided. An empty set is different: it
    // provides none of them.
    std::optional<QSet<Optional>> provided;
    QStringList log;

    bool respondsTo(Optional method) const override { return !provided || provided->contains(method); }

    QStringList candidates() override { return list; }
    qint32 selectedCandIndex() override { return selected; }
    // Empty here because the candidate tests need no typed text; a test that does can override
    // this and displayCursorLocation() in a subclass.
    QString pinyinText() override { return QString(); }
    quint64 displayCursorLocation() override { return 0; }
    bool fetchMoreCandidates() override { return false; }
    qint32 cloudCandidateStatus() override { return cloudStatus; }
    qint32 cloudScrollCandidateStatus() override { return cloudScrollStatus; }
    Font userPreferedFont() override { return Font(); }
    quint64 candPageSize() override { return pageSize; }
    bool urlMode() override { return false; }
    bool numMode() override { return false; }
    bool singleLineMod() override { return false; }
    bool pageUp() override { return false; }
    bool pageDown() override { return false; }
    QString currentSkinPath() override { return QString(); }
    bool candAnimation() override { return animation; }
    qint64 curRow() override { return row; }
    bool isScrollCandi() override { return scrollAvailable; }
    bool currentScrollCandiState() override { return scrollOn; }
    bool shouldShowSingleUrl() override { return singleUrl; }
    // `singleUrl` keeps its value, so shouldShowSingleUrl() answers as before; the log is the one
    // trace of the call.
    void setShowSingleUrl(qint64 v) override { log << QStringLiteral("setShowSingleUrl %1").arg(v); }

    // With the default of -1 the count follows the list, so changing the list is enough.
    qint64 candidatesCount() override { return count < 0 ? list.size() : count; }
    // The question is logged as well as answered, so a test can see whether, for which index and
    // how often it was asked. canFixFirst() does the same; the other questions leave no trace.
    bool canRemoveCandidateAtIndx(qint32 i) override
    {
        log << QStringLiteral("canRemove %1").arg(i);
        return removable.contains(i);
    }
    bool canShowTipsCandidateAtIndex(qint32 i) override { return withTips.contains(i); }
    qint64 contactCandidateIndex() override { return contactIndex; }
    qint64 contactCandidateAbsoluteIndex() override { return contactAbsoluteIndex; }
    QList<qint64> emojiCandidateIndexs() override { return emojiCells; }
    QList<qint64> emojiCandidateAbsoluteIndexs() override { return emojiAbsolute; }
    QList<qint64> emojiWithTipCandidateIndexs() override { return emojiTipCells; }
    QList<qint64> emojiWithTipCandidateAbsoluteIndexs() override { return emojiTipAbsolute; }
    qint64 locCloudCandidateIndex() override { return cloudIndex; }
    qint64 locCloudScrollCandidateIndex() override { return cloudScrollIndex; }
    qint64 tipShowTimes() override { return tipTimes; }
    void setScrollMode(qint64 v) override { log << QStringLiteral("setScrollMode %1").arg(v); }
    // tipShowTimes() goes on returning `tipTimes`, so a view that counts up and asks again sees
    // the old number.
    void setTipShowTimes(qint64 v) override { log << QStringLiteral("setTipShowTimes %1").arg(v); }
    bool canFixFirst(qint64 a) override
    {
        log << QStringLiteral("canFixFirst %1").arg(a);
        return fixable.contains(a);
    }
    bool hasFixFirst(qint64 a) override { return fixed.contains(a); }
    // `fixed` is left alone here and in removeFixFirst(), so hasFixFirst() does not change until
    // the test edits the set.
    void addFixFirst(qint64 a) override { log << QStringLiteral("addFixFirst %1").arg(a); }
    void removeFixFirst(qint64 a) override { log << QStringLiteral("removeFixFirst %1").arg(a); }
    bool isPreference() override { return preference; }
    bool isPaging() override { return paging; }
    qint64 vModeShowType() override { return showType; }
    bool isDateFormat() override { return dateFormat; }
    qint64 expressionCandiIndex() override { return expression; }
};

// A model with the required answers only: every optional question gets its default.
class RequiredOnlyDataSource : public ZVCandidateDataSourceProtocol
{
public:
    // Two candidates, the first of them selected. respondsTo() is not overridden in this class, so
    // the protocol's own answer applies, along with its defaults for the optional questions.
    QStringList list{QStringLiteral("甲"), QStringLiteral("乙")};
    QStringList candidates() override { return list; }
    qint32 selectedCandIndex() override { return 0; }
    QString pinyinText() override { return QString(); }
    quint64 displayCursorLocation() override { return 0; }
    bool fetchMoreCandidates() override { return false; }
    qint32 cloudCandidateStatus() override { return 0; }
    qint32 cloudScrollCandidateStatus() override { return 0; }
    Font userPreferedFont() override { return Font(); }
    quint64 candPageSize() override { return 5; }
    bool urlMode() override { return false; }
    bool numMode() override { return false; }
    bool singleLineMod() override { return false; }
    bool pageUp() override { return false; }
    bool pageDown() override { return false; }
    QString currentSkinPath() override { return QString(); }
    bool candAnimation() override { return false; }
    qint64 curRow() override { return 0; }
    bool isScrollCandi() override { return false; }
    bool currentScrollCandiState() override { return false; }
    bool shouldShowSingleUrl() override { return false; }
    void setShowSingleUrl(qint64) override {}
};

// Notes every telling as text in `log`.
class FakeDelegate : public ZVCandidateDelegateProtocol
{
public:
    using Optional = ZVCandidateDelegateProtocol::Optional;

    // All tellings share one list, so their order across different methods can be checked too.
    QStringList log;
    // Grows in step with the "showTip" entries of the log: the nth rectangle belongs to the nth
    // such entry.
    QList<Rect> tipRects;
    bool systemSkin = false;
    Rect winFrame;
    // One switch for all optional methods together; the data source fake, by contrast, can be
    // limited method by method.
    bool answersOptional = true;

    bool respondsTo(Optional) const override { return answersOptional; }
    void selecteCandidateAtIndex(qint32 i) override { log << QStringLiteral("select %1").arg(i); }
    // The flag is written as a number, so true gives "canPageUp 1" and false "canPageUp 0".
    void setCanPageUp(bool b) override { log << QStringLiteral("canPageUp %1").arg(b); }
    void setCanPageDown(bool b) override { log << QStringLiteral("canPageDown %1").arg(b); }
    void prepareDeleteWordAtIndex(qint64 i) override { log << QStringLiteral("prepareDelete %1").arg(i); }
    void submitDeleteWord() override { log << QStringLiteral("submitDelete"); }
    void showCandidateTips(const Rect &r, qint32 i) override
    {
        tipRects << r;
        log << QStringLiteral("showTip %1").arg(i);
    }
    void closeCandidateTipsAtIndex(qint32 i) override { log << QStringLiteral("closeTip %1").arg(i); }
    void refreshWindow() override { log << QStringLiteral("refresh"); }
    // Questions are answered from fields and not logged, so the log holds just what the delegate
    // was told to do.
    Rect currentWinFrame() override { return winFrame; }
    void loadHandWritingBundle() override { log << QStringLiteral("handwriting"); }
    bool isSystemSkin() const override { return systemSkin; }
};

// Test styles: DejaVu Sans for the normal candidates (black), its bold face for the selected
// one (red), so that every width is known from the fonts.
inline QVariantMap candidateStyle(const QString &font, const Color &color, double size = 16)
{
    // Font and colour are wrapped in variants under the attribute keys, the form in which
    // AttributedString takes its style.
    return {{TextAttributes::font, QVariant::fromValue(Font::named(font, size))},
            {TextAttributes::foregroundColor, QVariant::fromValue(color)}};
}
inline QVariantMap normalStyle() { return candidateStyle(QStringLiteral("DejaVuSans"), Color::deviceRGB(0, 0, 0)); }
// Differs from the normal style in both face and colour, so a mix-up of the two can show in the
// measured width as well as in the ink.
inline QVariantMap hotStyle() { return candidateStyle(QStringLiteral("DejaVuSans-Bold"), Color::deviceRGB(1, 0, 0)); }

// Measures through AttributedString, so expected sizes come from the font itself and need no fixed
// numbers in the tests.
inline Size textSize(const QString &text, const QVariantMap &style)
{
    return AttributedString(text, style).size();
}

// A candidate text view over a fake model and delegate, styled, without a shadow.
struct TextViewFixture
{
    FakeDataSource model;
    FakeDelegate owner;
    // Owned by the fixture and deleted in its destructor. Being 600 wide and 40 high, it starts as
    // a single wide strip.
    ZVCandTextView *view = new ZVCandTextView(Rect(0, 0, 600, 40));

    // Connects the model, the owner and both styles before any update, so the first layout()
    // already measures with the test fonts.
    TextViewFixture()
    {
        view->setDataSource(&model);
        view->setDelegate(&owner);
        view->setCandiStyle(normalStyle(), hotStyle());
    }
    ~TextViewFixture()
    {
        // The view is cut off from the fakes before it is deleted, so nothing it does while going
        // away can reach them or add to the logs.
        view->setDataSource(nullptr);
        view->setDelegate(nullptr);
        delete view;
    }
    // A copy would delete the same view a second time, and that view would still point to the
    // first fixture's model and owner.
    TextViewFixture(const TextViewFixture &) = delete;
    TextViewFixture &operator=(const TextViewFixture &) = delete;

    // n candidates "c0", "c1", ...
    void candidates(int n)
    {
        // The old list is replaced, not extended: candidates(3) leaves "c0", "c1" and "c2". The
        // view is not told, so its layout stays stale until layout() is called.
        model.list.clear();
        for (int i = 0; i < n; ++i)
            model.list << QStringLiteral("c%1").arg(i);
    }
    Rect layout()
    {
        // The update has to come first, since the rectangle read next would otherwise describe the
        // previous candidates.
        view->updateCandidates();
        return view->candiLayout();
    }
};
