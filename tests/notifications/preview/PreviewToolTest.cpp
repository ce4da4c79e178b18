// The preview tool end to end: the fixture skins rendered at scale 1 and 2, each part of the
// window found in the tool's pictures where the layout engine puts it, and the failures.

#include "../../support/SkinFixtures.h"

#include "ImageCompare.h"
#include "SkinPreview.h"
#include "ZVCandidatesView3.h"
#include "ZVMacSkinLayoutEngine.h"
#include "ZVPCSkinLayoutEngine.h"
#include "ZVSkinEditorSkinFileUtility.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The -1 is none of the codes the tests expect, so a run without a result cannot pass as a success
// or as an expected failure.
struct ToolRun
{
    int exitCode = -1;
    QStringList lines;
    QString error;
};

// Blocks until the tool ends, so its pictures are on disk when this returns. Both streams are
// decoded as UTF-8 because the messages contain Chinese text.
ToolRun runTool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(SKINPREVIEW_TOOL), arguments);
    ToolRun run;
    // False after two minutes, and also when the program cannot be started. The QProcess
    // destructor then kills a tool that is still running.
    if (!tool.waitForFinished(120000))
        return run;
    run.exitCode = tool.exitCode();
    run.lines = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Qt's own notes about the environment are not the tool's.
    for (const QString &line : QString::fromUtf8(tool.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("skinpreview")))
            run.error += line;
    }
    return run;
}

// The midpoint in the rect's own coordinates, so a rect measured with y up gives a point with y
// up.
Point centre(const Rect &r)
{
    return Point{r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

class PreviewTool : public testing::Test
{
protected:
    QTemporaryDir dir;

    QString path(const QString &name) const { return dir.filePath(name); }
    // A window part: its rect in the window (y up) and the colour it must show there.
    struct Part
    {
        const char *name;
        Point at;
        QColor colour;
    };
    // Checks each part in the candidate pictures of both scales, whose window is `window`.
    void expectParts(const QString &out, Size window, const QList<Part> &parts) const
    {
        for (const int scale : {1, 2}) {
            SCOPED_TRACE(scale);
            const QImage picture(QDir(out).filePath(scale == 1 ? "candidate.png" : "candidate@2x.png"));
            // A picture that is missing loads with size 0 x 0 and fails here too. The ASSERT
            // leaves this helper but not the calling test. Fractions of a point are cut before
            // scaling: a width of 300.5 must give 300 and 600 pixels, not 601.
            ASSERT_EQ(picture.size(), QSize(int(window.width) * scale, int(window.height) * scale));
            for (const Part &part : parts) {
                // Parts are measured from the window's bottom, pictures from their top, hence the
                // flip: in a window 60 high, y 50 is read 10 points below the top. The point stays
                // in points, and colourAt gets the scale separately.
                const QColor shown = skinfixture::colourAt(picture, scale, part.at.x, window.height - part.at.y);
                EXPECT_TRUE(skinfixture::sameColour(shown, part.colour))
                    << part.name << ": " << shown.name().toStdString() << " instead of " << part.colour.name().toStdString();
            }
        }
    }
};

TEST_F(PreviewTool, DrawsEveryPartOfAMacSkinWhereTheEngineLaysItOut)
{
    skinfixture::writeMacSkin(path("mac"));
    const ToolRun run = runTool({path("mac"), path("out")});
    ASSERT_EQ(run.exitCode, 0) << run.error.toStdString();

    // A second rendering of the same skin in this process supplies the expected layout. The engine
    // is asked after generatePreview because that call loads the skin.
    SkinPreview preview;
    const Size window = preview.generatePreview(path("mac")).size();
    const ZVMacSkinLayoutEngine *engine = preview.candiView()->macSkinEngine();
    const Rect bg = engine->bgRect();
    // The lines must come in this order. The whole preview adds 10 of margin on every side, then
    // 45 for the humming row (40 and a gap of 5), 110 for two growl rows (50 and 5 each) and 75
    // for the banner (70 and 5). The width holds for a window of at least 310 points, the width of
    // three growl pictures of 100 with two gaps of 5.
    EXPECT_EQ(run.lines, (QStringList{QDir(path("out")).filePath("candidate.png") + QStringLiteral(" %1x%2").arg(window.width).arg(window.height),
                                      QDir(path("out")).filePath("preview.png") + " " + QString::number(int(window.width) + 20) + "x"
                                          + QString::number(int(window.height) + 20 + 45 + 110 + 75),
                                      QDir(path("out")).filePath("candidate@2x.png") + QStringLiteral(" %1x%2").arg(2 * window.width).arg(2 * window.height)}));
    using namespace skinfixture;
    QList<Part> parts{{"background", Point{bg.origin.x + 3, centre(bg).y}, kBackground},
                      {"page up, inactive", centre(engine->pageUpRect()), kPageUpInactive},
                      {"page down", centre(engine->pageDownRect()), kPageDown}};
    const char *decorations[] = {"top-left picture", "tall middle-right picture", "bottom-left picture", "top-centre picture"};
    // One index picks the name, the engine's rect and the fixture's colour, so the three lists
    // must keep the same order.
    for (int i = 0; i < 4; ++i)
        parts.append(Part{decorations[i], centre(engine->rectOfAdorningWithIndex(i)), kDecorations[i]});
    expectParts(path("out"), window, parts);

    // The tall picture is shown top-right: its top edge is the background's.
    EXPECT_EQ(maxY(engine->rectOfAdorningWithIndex(1)), maxY(bg));
}

TEST_F(PreviewTool, DrawsEveryPartOfAPcSkinWhereTheEngineLaysItOut)
{
    skinfixture::writePcSkin(path("pc"));
    const ToolRun run = runTool({path("pc"), path("out")});
    ASSERT_EQ(run.exitCode, 0) << run.error.toStdString();
    ASSERT_EQ(run.lines.size(), 2) << "a skin.ini skin has no whole preview";
    EXPECT_FALSE(QFile::exists(QDir(path("out")).filePath("preview.png")));

    SkinPreview preview;
    const Size window = preview.generatePreview(path("pc")).size();
    const ZVPCSkinLayoutEngine *engine = preview.candiView()->pcSkinEngine();
    // Stops here if the skin was not taken as a PC skin, since the lines below dereference the
    // engine.
    ASSERT_NE(engine, nullptr);
    const Rect separator = engine->marginedSepLineRect();
    using namespace skinfixture;
    // The separator is thin and may start at a fraction of a point, so it is sampled in the middle
    // of the point row that holds its lower edge: an origin y of 20.3 is read at 20.5. The
    // background point (3, 3) lies near the bottom left corner, as y runs up.
    expectParts(path("out"), window,
                {{"background", Point{3, 3}, kPcBackground},
                 {"separator", Point{centre(separator).x, std::floor(separator.origin.y) + 0.5}, kPcSeparator},
                 {"passport", centre(engine->rectOfCustomBtnWithIndex(2)), kPcPassport},
                 {"menu", centre(engine->rectOfCustomBtnWithIndex(3)), kPcMenu},
                 {"custom slot 1", centre(engine->rectOfCustomBtnWithIndex(5)), kPcCustom[0]},
                 {"custom slot 2", centre(engine->rectOfCustomBtnWithIndex(6)), kPcCustom[1]}});
}

TEST_F(PreviewTool, RendersAPackageLikeItsFolder)
{
    skinfixture::writeMacSkin(path("mac"));
    // The package is made from the inner Skin folder, whereas the tool is given the folder around
    // it. An empty result means that no package was made.
    const QString package = ZVSkinEditorSkinFileUtility::generateSkin(path("mac/Skin"));
    ASSERT_FALSE(package.isEmpty());
    ASSERT_TRUE(QFile::rename(package, path("fixture.zvsk")));
    const ToolRun fromPackage = runTool({path("fixture.zvsk"), path("package")});
    const ToolRun fromFolder = runTool({path("mac"), path("folder")});
    ASSERT_EQ(fromPackage.exitCode, 0) << fromPackage.error.toStdString();
    ASSERT_EQ(fromPackage.lines.size(), 3);
    for (const QString &name :
         {QStringLiteral("candidate.png"), QStringLiteral("candidate@2x.png"), QStringLiteral("preview.png")}) {
        SCOPED_TRACE(name.toStdString());
        // firstDifference returns an empty text for equal pictures; otherwise the text describes
        // the mismatch and becomes the failure message.
        EXPECT_TRUE(imagecompare::firstDifference(QImage(QDir(path("package")).filePath(name)),
                                                  QImage(QDir(path("folder")).filePath(name)))
                        .isEmpty())
            << imagecompare::firstDifference(QImage(QDir(path("package")).filePath(name)), QImage(QDir(path("folder")).filePath(name))).toStdString();
    }
}

TEST_F(PreviewTool, ASkinThatDoesNotLoadIsOneLineAndAFailure)
{
    // The Skin folder exists but is empty, so the first case gets as far as loading and fails
    // there; missing.zvsk is not there at all.
    QDir().mkpath(path("incomplete/Skin"));
    // Exit code 1 stands for a skin that cannot be loaded, 2 for a call without the output folder.
    const struct
    {
        QStringList arguments;
        int exitCode;
        const char *says;
    } cases[] = {
        {{path("incomplete"), path("out")}, 1, "皮肤不完整 (LoadSkinErr 1010)"},
        {{path("missing.zvsk"), path("out")}, 1, "neither a skin folder nor a skin package"},
        {{path("incomplete")}, 2, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ToolRun run = runTool(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.lines.isEmpty());
        // For the wrong call, just the exit code and the empty standard output are checked, not
        // the wording.
        if (c.exitCode == 1) {
            EXPECT_TRUE(run.error.contains(QString::fromUtf8(c.says))) << run.error.toStdString();
            EXPECT_EQ(run.error.count(u'\n'), 0);
        }
    }
}

} // namespace
