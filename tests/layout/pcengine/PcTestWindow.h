/*
 * Builds the view tree once, in the window's constructor, and then lets a test drive it in two
 * steps: setPcSkin hands the engine the line mode, the settings and the picture source, and update
 * lays everything out and applies it. The engine reaches the sub-views, the user's font and the
 * list of extra buttons through the layout protocol, while the text views take their content from
 * the model. A test changes the model's fields between those steps. The skin folder supplies both
 * arguments of setPcSkin, so its ini and pictures have to be written first. Model and folder
 * belong to the test.
 */
#pragma once

// A small candidate window made of the real sub-views with a PC layout engine, answering the
// layout and delegate protocols the way the input method's window does, over a model whose
// answers are fields; and a skin folder with a "skin.ini" and pictures written by the test.
// Shared by the engine tests and the layout benchmark.

#include "AnimationFrames.h"
#include "ViewAnimation.h"
#include "ZVAnimBackgroundView.h"
#include "ZVAnimImageBtn.h"
#include "ZVCandTextView.h"
#include "ZVCandidateDataSourceProtocol.h"
#include "ZVCandidateDelegateProtocol.h"
#include "ZVCommonTipView.h"
#include "ZVPCSkinLayoutEngine.h"
#include "ZVPinyinTextView.h"
#include "ZVShadowView.h"
#include "ZVSkinLayoutBasicCandiViewProtocol.h"
#include "ZVSkinSetting.h"
#include "ZVSkinSourceLoader.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <utility>

class PcCandidates : public ZVCandidateDataSourceProtocol
{
public:
    // Three entries against a page size of 5, so the default content is less than one page.
    QStringList list{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")};
    qint32 selected = 0;
    quint64 pageSize = 5;
    QString pinyin = QStringLiteral("ni");
    // Left default-constructed, this stands for a user without a font of their own; a test assigns
    // one to override the skin's font.
    Font userFont;
    bool single = false;

    // A caller that asks first will skip every other optional method, whatever its body below
    // returns.
    bool respondsTo(Optional method) const override { return method == Optional::candidatesCount; }
    qint64 candidatesCount() override { return list.size(); }
    QStringList candidates() override { return list; }
    qint32 selectedCandIndex() override { return selected; }
    QString pinyinText() override { return pinyin; }
    // The caret sits behind the last character: 2 for "ni".
    quint64 displayCursorLocation() override { return quint64(pinyin.size()); }
    bool fetchMoreCandidates() override { return false; }
    qint32 cloudCandidateStatus() override { return 0; }
    qint32 cloudScrollCandidateStatus() override { return 0; }
    Font userPreferedFont() override { return userFont; }
    quint64 candPageSize() override { return pageSize; }
    bool urlMode() override { return false; }
    bool numMode() override { return false; }
    bool singleLineMod() override { return single; }
    // Both paging answers are fixed and do not follow list, pageSize or curRow.
    bool pageUp() override { return false; }
    bool pageDown() override { return true; }
    QString currentSkinPath() override { return QString(); }
    bool candAnimation() override { return false; }
    qint64 curRow() override { return 0; }
    bool isScrollCandi() override { return false; }
    bool currentScrollCandiState() override { return false; }
    bool shouldShowSingleUrl() override { return false; }
    void setShowSingleUrl(qint64) override {}
};

class PcTestWindow : public ZVShadowView,
                     public ZVSkinLayoutBasicCandiViewProtocol,
                     public ZVCandidateDelegateProtocol
{
public:
    ZVPCSkinLayoutEngine engine;

    // The model is borrowed: the window never deletes it, and it must not be null, because
    // setPcSkin, singleLine and userPreferedFont use it unchecked.
    explicit PcTestWindow(PcCandidates *model) : ZVShadowView(Rect(0, 0, 1, 1)), m_model(model)
    {
        m_bg = new ZVAnimBackgroundView();
        m_bg->setAutoresizingMask(MinYMargin); // keeps its distance to the window's top
        m_pinyin = new ZVPinyinTextView();
        m_cands = new ZVCandTextView();
        m_cands->setDelegate(this);
        m_cands->setWithoutAnimation(true);
        m_up = new ZVAnimImageBtn();
        m_down = new ZVAnimImageBtn();
        m_tip = new ZVCommonTipView();
        m_tip->setDelegate(this);
        // From the back: background, candidates, page-up, page-down, composition, tip bar.
        addSubview(m_bg);
        // Each view put above the background lands directly over it and beneath those placed
        // earlier. Adding tip, composition, candidates therefore gives candidates, composition,
        // tip from the back; the page buttons then go just below the composition line. Reordering
        // these calls changes the stacking.
        addSubview(m_tip, Ordering::Above, m_bg);
        addSubview(m_pinyin, Ordering::Above, m_bg);
        addSubview(m_cands, Ordering::Above, m_bg);
        addSubview(m_up, Ordering::Below, m_pinyin);
        addSubview(m_down, Ordering::Below, m_pinyin);
        m_tip->setHidden(true);
        m_cands->setDataSource(model);
        m_pinyin->setDataSource(model);
        // Comes last, so that every sub-view accessor already returns a real view when the engine
        // gets hold of the window.
        engine.setCandiView(this);
    }
    // The body runs before the members and the base class go, so the button list and the views can
    // still be used here. The text views let go of the model before the rest is torn down.
    ~PcTestWindow() override
    {
        removeAllAdorningView();
        m_cands->setDataSource(nullptr);
        m_pinyin->setDataSource(nullptr);
    }

    // The window's own order of work: a skin, then a layout and an update.
    void setPcSkin(const _ZVSkinSetting &setting, const QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> &source)
    {
        // The mode goes in before the skin because setSkin chooses the scheme by it. After
        // changing single on the model, call setPcSkin again; singleLine() reads the model live,
        // but the engine's own mode is passed only here.
        engine.setSingleLineMode(m_model->singleLineMod());
        engine.setSkin(setting, source);
    }
    Rect update()
    {
        // The returned rectangle is the one the layout worked out, taken before updateView runs. A
        // skin must have been set first.
        const Rect whole = engine.layoutEverything();
        engine.updateView();
        return whole;
    }

    // Layout protocol.
    QList<View *> adorningViews() const override { return m_adornings; }
    View *adorningViewAtIndex(qint32 index) const override
    {
        return index >= 0 && index < m_adornings.size() ? m_adornings[index] : nullptr;
    }
    // Only records the view; putting it among the subviews is the caller's job. The window takes
    // ownership, since both removal methods delete, so a view must be added once only and must
    // come from new.
    void addAdorningView(View *view) override { m_adornings.append(view); }
    void removeAdorningView(View *view) override
    {
        // A view that is not in the list is left alone and not deleted.
        if (m_adornings.removeOne(view)) {
            view->removeFromSuperview();
            delete view;
        }
    }
    void removeAllAdorningView() override
    {
        // The list is emptied before the first deletion, so whoever asks for the extra views
        // meanwhile finds none rather than a dangling pointer.
        const QList<View *> views = std::exchange(m_adornings, {});
        for (View *view : views) {
            view->removeFromSuperview();
            delete view;
        }
    }
    Font userPreferedFont() override { return m_model->userPreferedFont(); }
    // An empty rectangle, so a layout never depends on an earlier window position.
    Rect currWindFrame() override { return Rect(); }
    bool singleLine() override { return m_model->singleLineMod(); }
    ZVAnimBackgroundView *bgView() const override { return m_bg; }
    ZVAnimImageBtn *pageUpBtn() const override { return m_up; }
    ZVAnimImageBtn *pageDownBtn() const override { return m_down; }
    ZVPinyinTextView *pinyinView() const override { return m_pinyin; }
    ZVCandTextView *candisView() const override { return m_cands; }
    ZVCommonTipView *comTipView() const override { return m_tip; }
    QList<std::shared_ptr<ViewAnimation>> &arrOfAnimations() override { return m_animations; }
    bool isDefaultSkins() const override { return false; }
    // This setter and the ones below drop their value: the matching getters keep answering false
    // whatever the engine or a view sets.
    void setIsDefaultSkins(bool) override {}
    bool isVmode() const override { return false; }
    void setIsVmode(bool) override {}
    bool shouldVModeTip() const override { return false; }
    void setShouldVModeTip(bool) override {}
    bool shouldUModeTip() const override { return false; }
    void setShouldUModeTip(bool) override {}
    bool isComTip() const override { return false; }
    void setIsComTip(bool) override {}

    // Delegate protocol.
    void selecteCandidateAtIndex(qint32) override {}
    // The sense is reversed: being able to page means the button is not inactive.
    void setCanPageUp(bool can) override { m_up->setInactive(!can); }
    void setCanPageDown(bool can) override { m_down->setInactive(!can); }
    void prepareDeleteWordAtIndex(qint64) override {}
    void submitDeleteWord() override {}

private:
    PcCandidates *m_model;
    ZVAnimBackgroundView *m_bg;
    ZVPinyinTextView *m_pinyin;
    ZVCandTextView *m_cands;
    ZVAnimImageBtn *m_up;
    ZVAnimImageBtn *m_down;
    ZVCommonTipView *m_tip;
    // Owned by the window, in the order added; tests compare this order.
    QList<View *> m_adornings;
    QList<std::shared_ptr<ViewAnimation>> m_animations;
};

// A skin folder: "skin.ini" and pictures written into a private temporary folder.
class PcSkinFolder
{
public:
    QString path() const { return m_dir.path(); }

    // An opaque picture of one colour; the first `clearTopRows` rows are transparent.
    void picture(const QString &name, int width, int height, QColor color, int clearTopRows = 0) const
    {
        // The format needs an alpha channel for the transparent rows. QImage leaves new pixels
        // uninitialised, hence the fill.
        QImage pixels(width, height, QImage::Format_ARGB32);
        pixels.fill(color);
        // With 6 clear rows, rows 0 to 5 are transparent and row 6 is the first opaque one; a
        // count above the height clears the whole picture.
        for (int y = 0; y < clearTopRows && y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.setPixelColor(x, y, Qt::transparent);
        // The format is given explicitly, so a name with an unusual extension such as "a.p" still
        // gets a real PNG.
        pixels.save(m_dir.filePath(name), "PNG");
    }
    void file(const QString &name, const QByteArray &bytes) const
    {
        QFile out(m_dir.filePath(name));
        // Truncating lets a test replace an earlier picture or ini under the same name, without
        // remains of a longer file.
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(bytes);
    }
    // Written as UTF-8 with a byte-order mark, so that Chinese names read as they stand.
    void ini(const QByteArray &text) const { file(QStringLiteral("skin.ini"), "\xEF\xBB\xBF" + text); }

    // Reads the folder anew on each call, so write the ini before calling and call again after
    // changing it.
    std::unique_ptr<_ZVSkinSetting> setting() const { return ZVReadSkinSettingAtPath(path()); }
    QSharedPointer<ZVSkinSourceLoader> source() const
    {
        auto loader = QSharedPointer<ZVSkinSourceLoader>::create();
        loader->setPathToSkin(path());
        return loader;
    }

private:
    // Removes the folder and its files when destroyed, so keep this object alive while a loader
    // may still read pictures.
    QTemporaryDir m_dir;
};
