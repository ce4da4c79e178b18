/*
 * Checks that the candidate page and the candidate text layer of the open skin stay in step in
 * both directions. The fixture opens a skin before each test and builds the page on first use, so
 * a test decides whether the model changes before or after the page exists. Edits enter through
 * the page's controls or setters, and results are read back from the layer, the controls and the
 * undo stack. Fonts take a longer path: the page opens the shared font panel, becomes its target,
 * and then receives what is picked there.
 */
#include "AppearanceTestSupport.h"
#include "KeyValueCoding.h"
#include "TextAttributes.h"
#include "ZVCandLayerNode.h"
#include "ZVCandViewController.h"
#include "ZVCandViewNode.h"
#include "ZVColorPickerView.h"
#include "ZVCustomTabBar.h"
#include "ZVDataControl.h"
#include "ZVFontPanel.h"
#include "ZVShadowAdjustViewController.h"
#include "ZVUndoStack.h"

#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using appearancetest::enter;
using appearancetest::outlet;
using appearancetest::undoDepth;

// The user picks a font in the panel the page opened.
void pick(const QString &family, double size, bool bold = false)
{
    QFont font(family);
    // The style name selects the face: "Bold" ends up as DejaVuSans-Bold in the model and "Book"
    // as plain DejaVuSans.
    font.setStyleName(bold ? QStringLiteral("Bold") : QStringLiteral("Book"));
    font.setPointSizeF(size);
    // Setting the dialog's current font is the whole act of picking, with no further call to the
    // page. The page therefore has to be the panel's target already, which is why callers press
    // the font button first.
    ZVFontPanel::sharedFontPanel()->dialog()->setCurrentFont(font);
}

// Walks the shared undo stack from the top and counts the elements that isRecord accepts.
// Comparing the count before and after a call shows whether that call recorded a value change.
qsizetype valueRecords()
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < ZVUndoStack::sharedInstance()->count(); ++i)
        n += ZVUndoStack::isRecord(ZVUndoStack::sharedInstance()->elementFromTop(i));
    return n;
}

class CandidatePage : public ::testing::Test
{
public:
    void SetUp() override { skin.open(); }
    // Looked up at each call and not cached, because opening another skin can put a different
    // layer behind the same accessor.
    QSharedPointer<ZVCandLayerNode> layer() const { return skin.candViewNode()->candLayerNode(); }
    ZVCandViewController &page()
    {
        // Built on first use, after SetUp has opened the skin. The fixed size matters to the
        // screenshot test, which reads pixels at fixed positions.
        if (!m_page) {
            m_page = std::make_unique<ZVCandViewController>();
            m_page->resize(802, 260);
        }
        return *m_page;
    }
    template <typename T>
    T *control(const char *name) { return outlet<T>(&page(), name); }
    Font styleFont() const { return TextAttributes::fontOf(layer()->style()); }
    Font hotFont() const { return TextAttributes::fontOf(layer()->hotStyle()); }

    appearancetest::SkinFixture skin;

private:
    // Declared after skin, so it is destroyed first and the page goes away while the skin fixture
    // still exists.
    std::unique_ptr<ZVCandViewController> m_page;
};

TEST_F(CandidatePage, ShowsTheCandidateTextLayer)
{
    EXPECT_EQ(page().font(), styleFont());
    EXPECT_EQ(control<QPushButton>("fontChangeBtn")->text(), QStringLiteral("DejaVu Sans   16pt"));
    EXPECT_EQ(control<ZVColorPickerView>("focusFontColorPickView")->color(),
              TextAttributes::colorOf(layer()->hotStyle()));
    EXPECT_EQ(control<ZVColorPickerView>("nonFocusFontColorPickView")->color(),
              TextAttributes::colorOf(layer()->style()));
    // The four paddings differ, 5, 6, 7 and 8, so a control bound to the wrong side would show a
    // wrong number.
    EXPECT_EQ(control<ZVDataControl>("topPadding")->intValue(), 5);
    EXPECT_EQ(control<ZVDataControl>("rightPadding")->intValue(), 6);
    EXPECT_EQ(control<ZVDataControl>("bottomPadding")->intValue(), 7);
    EXPECT_EQ(control<ZVDataControl>("leftPadding")->intValue(), 8);
    EXPECT_EQ(page().shadowPage()->shadowNode(), layer()->shadowNode());
}

TEST_F(CandidatePage, EachControlWritesItsValueAsOneUndoStep)
{
    // The same colour as the typed "336699": hex 33 is 51, and 51 / 255 = 0.2; 66 gives 0.4 and 99
    // gives 0.6.
    const Color blue = Color::calibratedRGB(0.2, 0.4, 0.6);
    // One row for each control: edit drives the control, keyPath names the model value it should
    // change, and shown reads back what the page displays, which for the font is the button's
    // text.
    struct Case {
        const char *what;
        std::function<void(CandidatePage &)> edit;
        const char *keyPath; // from the candidate text layer
        QVariant expected;
        std::function<QVariant(CandidatePage &)> shown;
    };
    const Case cases[] = {
        {"focus colour", [](CandidatePage &t) { t.control<ZVColorPickerView>("focusFontColorPickView")->handleStringColor("336699"); },
         "hotStyle.NSColor", QVariant::fromValue(blue),
         [](CandidatePage &t) { return QVariant::fromValue(t.control<ZVColorPickerView>("focusFontColorPickView")->color()); }},
        {"non-focus colour", [](CandidatePage &t) { t.control<ZVColorPickerView>("nonFocusFontColorPickView")->handleStringColor("336699"); },
         "style.NSColor", QVariant::fromValue(blue),
         [](CandidatePage &t) { return QVariant::fromValue(t.control<ZVColorPickerView>("nonFocusFontColorPickView")->color()); }},
        {"top padding", [](CandidatePage &t) { enter(t.control<ZVDataControl>("topPadding"), 11); }, "padding.topPadding",
         qint64(11), [](CandidatePage &t) { return QVariant(t.control<ZVDataControl>("topPadding")->intValue()); }},
        {"left padding", [](CandidatePage &t) { enter(t.control<ZVDataControl>("leftPadding"), -2); }, "padding.leftPadding",
         qint64(-2), [](CandidatePage &t) { return QVariant(t.control<ZVDataControl>("leftPadding")->intValue()); }},
        {"bottom padding", [](CandidatePage &t) { enter(t.control<ZVDataControl>("bottomPadding"), 0); },
         "padding.bottomPadding", qint64(0),
         [](CandidatePage &t) { return QVariant(t.control<ZVDataControl>("bottomPadding")->intValue()); }},
        {"right padding", [](CandidatePage &t) { enter(t.control<ZVDataControl>("rightPadding"), 40); },
         "padding.rightPadding", qint64(40),
         [](CandidatePage &t) { return QVariant(t.control<ZVDataControl>("rightPadding")->intValue()); }},
        {"font",
         [](CandidatePage &t) {
             // The click has to come before pick, since it is what opens the panel for this page.
             QTest::mouseClick(t.control<QPushButton>("fontChangeBtn"), Qt::LeftButton);
             pick(QStringLiteral("DejaVu Sans"), 20, true);
         },
         "style.NSFont", QVariant::fromValue(Font::named(QStringLiteral("DejaVuSans-Bold"), 20)),
         [](CandidatePage &t) { return QVariant(t.control<QPushButton>("fontChangeBtn")->text()); }},
    };
    // Builds the page before the first model value is read, so nothing done during its
    // construction falls between the before and after readings.
    page();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QVariant before = kvc::valueForKeyPath(layer().data(), QLatin1String(c.keyPath));
        const QVariant shownBefore = c.shown(*this);
        const qsizetype depth = undoDepth();
        c.edit(*this);
        EXPECT_TRUE(value::isEqual(kvc::valueForKeyPath(layer().data(), QLatin1String(c.keyPath)), c.expected))
            << value::describe(kvc::valueForKeyPath(layer().data(), QLatin1String(c.keyPath))).toStdString();
        // Read together with the check after the undo: the edit must raise the depth, and a single
        // undo must bring it back. An edit that left two steps behind would fail there.
        EXPECT_GT(undoDepth(), depth);
        appearancetest::undo();
        EXPECT_EQ(undoDepth(), depth);
        EXPECT_TRUE(value::isEqual(kvc::valueForKeyPath(layer().data(), QLatin1String(c.keyPath)), before));
        // The control has to follow the undo as well as the model, without the page being rebuilt.
        EXPECT_TRUE(value::isEqual(c.shown(*this), shownBefore)) << value::describe(c.shown(*this)).toStdString();
    }
}

TEST_F(CandidatePage, FontsAreHeldToTwelveToNinetySixPointsInBothStyles)
{
    page().fontChangeBtnClick();
    EXPECT_EQ(ZVFontPanel::sharedFontPanel()->target(), &page());
    // 10 points lies under the lower limit, so 12 is stored, and the button shows the stored size
    // and not the picked one.
    pick(QStringLiteral("DejaVu Sans"), 10);
    EXPECT_EQ(styleFont(), Font::named(QStringLiteral("DejaVuSans"), 12));
    EXPECT_EQ(hotFont(), styleFont());
    EXPECT_EQ(control<QPushButton>("fontChangeBtn")->text(), QStringLiteral("DejaVu Sans   12pt"));
    // 120 points is cut to 96. The bold face has to survive the resizing, and the hot style has to
    // receive the same font as the normal one.
    pick(QStringLiteral("DejaVu Sans"), 120, true);
    EXPECT_EQ(styleFont(), Font::named(QStringLiteral("DejaVuSans-Bold"), 96)); // the chosen face, never none
    EXPECT_EQ(hotFont(), styleFont());
    EXPECT_EQ(control<QPushButton>("fontChangeBtn")->text(), QStringLiteral("DejaVu Sans Bold   96pt"));

    // The font that is set already writes nothing.
    const qsizetype records = valueRecords();
    // The last pick was 120 points bold, which is held to 96 and so equals the font already in the
    // layer. The comparison has to be made after the limit is applied, or this call would add a
    // record.
    page().changeFont(ZVFontPanel::sharedFontPanel());
    EXPECT_EQ(valueRecords(), records);
    EXPECT_EQ(styleFont(), Font::named(QStringLiteral("DejaVuSans-Bold"), 96));
}

TEST_F(CandidatePage, ColoursTouchOnlyTheirOwnStyle)
{
    // Both maps are kept as values, so they still hold the old attributes after the layer changes.
    const QVariantMap style = layer()->style();
    const QVariantMap hotStyle = layer()->hotStyle();
    page().setFocusColor(Color::calibratedRGB(1, 0, 0));
    EXPECT_EQ(layer()->style(), style);
    EXPECT_NE(layer()->hotStyle(), hotStyle);
    page().setNonFocusColor(Color::calibratedRGB(0, 1, 0));
    // Red was set before green, so finding it here shows that the second setter left the hot style
    // alone.
    EXPECT_EQ(TextAttributes::colorOf(layer()->hotStyle()), Color::calibratedRGB(1, 0, 0));
    EXPECT_EQ(TextAttributes::colorOf(layer()->style()), Color::calibratedRGB(0, 1, 0));
}

TEST_F(CandidatePage, PaddingsAreHeldToAThousand)
{
    enter(control<ZVDataControl>("bottomPadding"), -2000);
    EXPECT_EQ(layer()->padding()->bottomPadding(), -1000);
    // The control must show the limited value too: -2000 was typed, -1000 is stored and displayed.
    EXPECT_EQ(control<ZVDataControl>("bottomPadding")->intValue(), -1000);
    enter(control<ZVDataControl>("topPadding"), 2000);
    EXPECT_EQ(layer()->padding()->topPadding(), 1000);
}

TEST_F(CandidatePage, ModelChangesAndANewSkinReachTheControls)
{
    // The page must exist before the model changes; otherwise it would just read the new values
    // while being built and the test would not cover live updates.
    page();
    layer()->padding()->setLeftPadding(33);
    EXPECT_EQ(control<ZVDataControl>("leftPadding")->intValue(), 33);
    QVariantMap style = layer()->style();
    style.insert(TextAttributes::foregroundColor, QVariant::fromValue(Color::calibratedRGB(0, 0, 1)));
    style.insert(TextAttributes::font, QVariant::fromValue(Font::named(QStringLiteral("DejaVuSans"), 30)));
    // The map edited above is a local copy, so the layer and the page learn of the new colour and
    // font through this call.
    layer()->setStyle(style);
    EXPECT_EQ(control<ZVColorPickerView>("nonFocusFontColorPickView")->color(), Color::calibratedRGB(0, 0, 1));
    EXPECT_EQ(page().font().pointSize(), 30);

    skin.open(appearancetest::SkinFixture::defaultDescriptionWith(
        QStringLiteral("FontSetting"), [](QVariantMap &candidates) { candidates.insert(QStringLiteral("Padding"), QStringLiteral("1,2,3,4")); }));
    // layer() now comes from the newly opened skin, so equality means the existing page has bound
    // itself to that skin's layer.
    EXPECT_EQ(page().candLayerNode(), layer());
    EXPECT_EQ(control<ZVDataControl>("topPadding")->intValue(), 1);
    EXPECT_EQ(control<ZVDataControl>("leftPadding")->intValue(), 4);
    EXPECT_EQ(page().font(), styleFont());
    EXPECT_EQ(page().shadowPage()->shadowNode(), layer()->shadowNode());
    // Showing the new values is not enough: an edit made after the switch must also land in the
    // new layer.
    enter(control<ZVDataControl>("topPadding"), 9);
    EXPECT_EQ(layer()->padding()->topPadding(), 9);
}

TEST_F(CandidatePage, ScreenshotOfTheFontTab)
{
    page().show();
    const QImage shot = appearancetest::snapshot(&page());
    appearancetest::saveSnapshot(shot, QStringLiteral("candidate-page-font"));
    const auto *tabs = control<ZVCustomTabBar>("settingTabBar");
    ASSERT_EQ(tabs->tabButtons().size(), 3);
    for (const ZVCustomTabButton *tab : tabs->tabButtons())
        EXPECT_FALSE(tab->normalImage().isNull() || tab->activeImage().isNull());
    EXPECT_EQ(shot.pixel(3, 3), qRgb(29, 30, 34)); // the font tab, active
    // geometry() is relative to the button's parent, so the rectangle is moved down by 25 to match
    // positions in the snapshot of the whole page.
    const QRect button = control<QPushButton>("fontChangeBtn")->geometry().translated(0, 25);
    EXPECT_EQ(shot.pixel(button.left() + 2, button.top() + 2), qRgb(68, 71, 81));
    EXPECT_EQ(control<ZVColorPickerView>("focusFontColorPickView")->inputTextField()->text(), QStringLiteral("#ffc83232"));
    // Index 2 is the last of the three tabs. This picture is saved for viewing and no pixel of it
    // is checked.
    control<ZVCustomTabBar>("settingTabBar")->selectButtonAtIndex(2);
    appearancetest::saveSnapshot(appearancetest::snapshot(&page()), QStringLiteral("candidate-page-position"));
}

} // namespace
