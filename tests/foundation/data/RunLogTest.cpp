/*
 * Drives ZVLogManager through its recording calls and checks the property list file it leaves
 * behind: which types are logged, how a line looks, and what happens when the file is full or
 * damaged. The fixture writes a configuration into its temporary folder and then builds a manager
 * on it, so each test sets its own rules. The last test looks at the shared instance instead and
 * checks where its log lives.
 */
#include "PropertyList.h"
#include "TempRoot.h"
#include "Value.h"
#include "ZVLogManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A log manager over its own configuration and folder in a temporary folder.
class RunLog : public testing::Test
{
protected:
    // The configuration is written before the manager is built on its path. An empty map writes no
    // file and does not remove one from an earlier call, so a test that wants no configuration
    // must delete it first.
    std::unique_ptr<ZVLogManager> manager(const QVariantMap &config)
    {
        const QString configPath = dir.filePath(QStringLiteral("logConfig.plist"));
        if (!config.isEmpty()) {
            EXPECT_TRUE(PropertyList::write(configPath, config));
        }
        return std::make_unique<ZVLogManager>(configPath, dir.filePath(QStringLiteral("log")));
    }
    QStringList lines(const ZVLogManager &log) const
    {
        // A missing or unreadable log reads as an invalid variant, which becomes an empty list.
        return PropertyList::read(log.logFilePath()).toStringList();
    }
    // Replaces the log with count old lines. The log folder must exist by then, because
    // PropertyList::write fails in a missing one, so the manager is made first.
    void fill(const ZVLogManager &log, int count) const
    {
        QVariantList existing;
        for (int i = 0; i < count; ++i)
            existing.append(QStringLiteral("old %1").arg(i));
        ASSERT_TRUE(PropertyList::write(log.logFilePath(), existing));
    }
    // The dated copies: every file of the log folder but the log itself.
    QStringList copies(const ZVLogManager &log) const
    {
        QStringList files = QDir(dir.filePath(QStringLiteral("log"))).entryList(QDir::Files);
        files.removeAll(QFileInfo(log.logFilePath()).fileName());
        return files;
    }

    // Belongs to one test and is deleted with its contents when that test's fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(RunLog, WritesOnlyTheEnabledTypes)
{
    // Without a configuration nothing is logged. A type passes if "logconfig" lists it or
    // "enableall" is true; a false "enableall" does not cancel the list, as the last row shows
    // with 58.
    const struct
    {
        QVariantMap config;
        qint64 type;
        bool written;
    } cases[] = {{{}, 52, false},
                 {{{"logconfig", QVariantList{27, 52}}}, 52, true},
                 {{{"logconfig", QVariantList{27, 52}}}, 29, false},
                 {{{"logconfig", QVariantList{}}}, 52, false},
                 {{{"enableall", true}}, 58, true},
                 {{{"enableall", false}, {"logconfig", QVariantList{58}}}, 58, true}};
    for (const auto &c : cases) {
        // The rows share one folder. A configuration left by another row would apply to a row with
        // an empty map, and a log left by one would look like a written line.
        QFile::remove(dir.filePath(QStringLiteral("logConfig.plist")));
        const auto log = manager(c.config);
        QFile::remove(log->logFilePath());
        // Both the manager's answer and the effect on the disk are checked, so the two cannot
        // drift apart.
        EXPECT_EQ(log->canRecordLog(c.type), c.written);
        log->recordRunLogP4("caller", 1, QStringLiteral("a long text that is not logged unless enabled"), c.type);
        EXPECT_EQ(QFileInfo::exists(log->logFilePath()), c.written) << value::describe(c.config).toStdString();
    }
}

TEST_F(RunLog, LinesAreStampedInAPropertyListArray)
{
    // Output 3 still reaches the file, unlike output 2 in the console test below.
    const auto log = manager({{"logconfig", QVariantList{52}}, {"output", 3}});
    log->recordRunLogP4("ZVSkinProtocolValueTransformer::colorFromString", 120, QStringLiteral("beg"), 52);
    log->recordRunLogP5("ZVSkinProtocolValueTransformer::pointFromString", 98, QStringLiteral("type"), 2, 52);
    // An invalid variant is logged as "(null)", not left out.
    log->recordRunLogP5("GetInputMethodVersion", 145, QStringLiteral("fullVersion"), QVariant(), 52);
    const QStringList written = lines(*log);
    ASSERT_EQ(written.size(), 3);
    // The time differs from run to run, so just its shape is checked, down to three digits of
    // milliseconds. The group captures the text after it, which can then be compared exactly.
    const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} : (.*)$"));
    QStringList texts;
    for (const QString &line : written) {
        const QRegularExpressionMatch match = stamp.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        texts.append(match.captured(1));
    }
    EXPECT_EQ(texts, QStringList({"ZVSkinProtocolValueTransformer::colorFromString 120 : beg",
                                  "ZVSkinProtocolValueTransformer::pointFromString 98 : type = 2",
                                  "GetInputMethodVersion 145 : fullVersion = (null)"}));
}

TEST_F(RunLog, AFullFileStartsAgainAfterAnOptionalCopy)
{
    // The file starts again when it already holds more lines than the limit, not when it reaches
    // it: with a limit of 2, two old lines grow to 3, while three are replaced by the new one. A
    // dated copy is kept for "savetype" 2, but not for 1 or when the key is absent.
    const struct
    {
        QVariantMap config;
        int filled;
        int linesAfter;
        int copies;
    } cases[] = {
        // "maxcount" 0 and below mean 500.
        {{{"enableall", true}, {"maxcount", 0}}, 500, 501, 0},
        {{{"enableall", true}, {"maxcount", -3}}, 501, 1, 0},
        {{{"enableall", true}, {"maxcount", 2}}, 2, 3, 0},
        {{{"enableall", true}, {"maxcount", 2}, {"savetype", 2}}, 3, 1, 1},
        {{{"enableall", true}, {"maxcount", 2}, {"savetype", 1}}, 3, 1, 0},
    };
    for (const auto &c : cases) {
        // Removes the copies made by earlier rows, which would spoil the count below.
        QDir(dir.filePath(QStringLiteral("log"))).removeRecursively();
        const auto log = manager(c.config);
        fill(*log, c.filled);
        log->recordRunLogP4("caller", 1, QStringLiteral("new"), 1);
        const QStringList written = lines(*log);
        EXPECT_EQ(written.size(), c.linesAfter) << value::describe(c.config).toStdString();
        EXPECT_TRUE(written.last().endsWith(QLatin1String("caller 1 : new")));
        const QStringList dated = copies(*log);
        ASSERT_EQ(dated.size(), c.copies);
        if (c.copies) {
            EXPECT_TRUE(dated.first().startsWith(QLatin1String("kestro_")));
            // The copy holds the old lines without the new one: 3 in the row that makes a copy.
            EXPECT_EQ(PropertyList::read(QDir(dir.filePath("log")).filePath(dated.first())).toList().size(), c.filled);
        }
    }
}

TEST_F(RunLog, ConsoleOutputAndDamagedFilesWriteNothingToTheFile)
{
    const auto console = manager({{"enableall", true}, {"output", 2}});
    console->recordRunLogP4("caller", 1, QStringLiteral("to the console"), 1);
    EXPECT_FALSE(QFileInfo::exists(console->logFilePath()));

    // Uses the same paths as the console manager, but its configuration replaces the first and has
    // no "output" key, so lines go to the file.
    const auto log = manager({{"enableall", true}});
    QFile damaged(log->logFilePath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a property list");
    // Closed so that the bytes are on disk before the manager reads them.
    damaged.close();
    log->recordRunLogP4("caller", 1, QStringLiteral("dropped"), 1);
    QFile reread(log->logFilePath());
    ASSERT_TRUE(reread.open(QIODevice::ReadOnly));
    // A log that does not parse is left as it is and the new line is lost, instead of the file
    // being overwritten.
    EXPECT_EQ(reread.readAll(), QByteArray("not a property list"));
}

TEST_F(RunLog, TheSharedLogLivesInThePrivatePerUserRoot)
{
    const QFileInfo folder(QFileInfo(ZVLogManager::sharedInstance().logFilePath()).path());
    EXPECT_EQ(folder.fileName(), QStringLiteral("local.zorvi.inputmethod"));
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QDir(folder.path()).canonicalPath(), QDir(TempRoot::path()).canonicalPath());
    EXPECT_NE(QDir(folder.path()).canonicalPath(), QDir(QDir::tempPath()).canonicalPath());
    // Masks out the owner's bits; what remains must be empty, so neither the group nor others have
    // access to the root.
    EXPECT_EQ(QFileInfo(TempRoot::path()).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                                          | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_TRUE(QFileInfo(ZVLogManager::sharedInstance().logFilePath()).fileName().startsWith(QLatin1String("kestro_")));
}

} // namespace
