// Animations made by independent tools (tests/data/pictures/README.md), against the frames those
// tools were given or composed.

#include "AnimFileDecoder.h"
#include "PictureFiles.h"
#include "TestPaths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace picturefiles;

namespace {

QString fixture(const QString &name)
{
    return testpaths::dataDir() + QStringLiteral("/pictures/") + name;
}

TEST(ToolMadeFiles, FramesMatchTheirReferences)
{
    // The references are listed in frame order, so their number is also the expected frame count.
    struct Case {
        const char *file;
        QStringList references;
        qint32 firstDelay;
    } cases[] = {
        {"anim-apngasm.png", {"a0.png", "a1.png", "a2.png"}, 30},
        {"gifsicle-disposal.gif",
         {"gifsicle-disposal-0.png", "gifsicle-disposal-1.png", "gifsicle-disposal-2.png", "gifsicle-disposal-3.png"}, 200},
        {"im-optimized.gif", {"b0.png", "b1.png", "b2.png"}, 150},
    };
    for (const Case &c : cases) {
        const auto frames = AnimFileDecoder().decodeImageAtPath(fixture(QLatin1String(c.file)));
        ASSERT_TRUE(frames) << c.file;
        // This has to stop the test on a mismatch, because the loop below indexes the decoded
        // frames by the number of references.
        ASSERT_EQ(frames->frames().size(), c.references.size()) << c.file;
        EXPECT_EQ(frames->frames().first().delayTime(), c.firstDelay) << c.file;
        EXPECT_EQ(frames->loop(), 1);
        for (qsizetype i = 0; i < c.references.size(); ++i) {
            const QImage reference(fixture(c.references.at(i)));
            // A missing or unreadable reference loads as a null image; stopping here reports that
            // file rather than a pixel difference.
            ASSERT_FALSE(reference.isNull()) << qPrintable(c.references.at(i));
            EXPECT_EQ(differenceFromReference(frames->frames().at(i).image(), reference), QString())
                << c.file << " frame " << i;
        }
    }
}

// The frame dumper sits in the build tree beside the tests.
QString framedumpPath()
{
    // The path starts from the test program's own folder, so the working directory doesn't matter.
    // An absent or non-executable file gives an empty string, which the caller turns into a skip.
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/../../tools/framedump/framedump");
    return QFileInfo(path).isExecutable() ? path : QString();
}

TEST(ToolMadeFiles, FramedumpWritesEveryFrame)
{
    const QString framedump = framedumpPath();
    if (framedump.isEmpty())
        GTEST_SKIP() << "framedump is not built";
    QTemporaryDir dir;
    QProcess run;
    run.start(framedump, {fixture(QStringLiteral("gifsicle-disposal.gif")), dir.filePath(QStringLiteral("out"))});
    // False means the program did not start or ran past the time limit; the exit code and output
    // are worth reading only after this holds.
    ASSERT_TRUE(run.waitForFinished());
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(run.readAllStandardOutput()),
              QStringLiteral("frame 0 delay 200 size 16x12\nframe 1 delay 300 size 16x12\n"
                             "frame 2 delay 400 size 16x12\nframe 3 delay 500 size 16x12\nloop 1\n"));
    // Dumped files are numbered from zero, so the fourth and last frame is 003.
    const QImage last(dir.filePath(QStringLiteral("out/frame-003.png")));
    EXPECT_EQ(differenceFromReference(Image::fromQImage(last), QImage(fixture(QStringLiteral("gifsicle-disposal-3.png")))),
              QString());

    // The same QProcess can be started again because the first run has finished. This run gets a
    // file that is neither format and must fail with exit code 1.
    run.start(framedump, {fixture(QStringLiteral("README.md")), dir.filePath(QStringLiteral("none"))});
    ASSERT_TRUE(run.waitForFinished());
    EXPECT_EQ(run.exitCode(), 1);
    const QString message = QString::fromUtf8(run.readAllStandardError());
    // Only the end is compared, since the text before it depends on where the test data lies.
    EXPECT_TRUE(message.endsWith(QStringLiteral("README.md: neither a PNG nor a GIF file\n"))) << qPrintable(message);
    // One newline, already matched at the end above, means the error is a single line.
    EXPECT_EQ(message.count(u'\n'), 1);
    // A rejected input must not leave an output folder behind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("none"))));
}

} // namespace
