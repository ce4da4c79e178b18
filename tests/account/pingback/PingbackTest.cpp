/*
 * Checks when the daily usage report and the crash report are sent, what they contain and what is
 * remembered afterwards, using a local server and a temporary folder. The config takes the time
 * from the fixture's now, so a test saves figures under one day and then moves on to the day of
 * the report. Daily reports run in the background, and their results may be read only after
 * waitForReports(). The config's LastPBDaily and LastPBCrash record what was sent and so decide
 * whether the next report goes out.
 */
#include "AccountSettings.h"
#include "LocalHttpServer.h"
#include "PropertyList.h"
#include "TestClock.h"
#include "UserDefaults.h"
#include "ZVAppConfig.h"
#include "ZVSEPingback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Local times in March 2024: at(8, 10) is the 8th at 10:00, and a figure saved then is filed under
// 20240308.
QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute));
}

// An ASSERT in here leaves only this helper; the calling test goes on.
void touch(const QString &path, const QDateTime &modified)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("report");
    // The buffered bytes must be written before the time is set, since a write on closing would
    // move the modification time to the present.
    file.flush();
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

class Pingback : public testing::Test
{
protected:
    void SetUp() override
    {
        UserDefaults::useFileForTesting(dir.filePath(QStringLiteral("defaults.ini")));
        UserDefaults::standard().setValue(accountsettings::kPingbackRootKey, server.root() + QLatin1Char('/'));
        UserDefaults::standard().setValue(accountsettings::kCrashReportsFolderKey, crashFolder());
        // The program file's date is the lower limit for crash reports as long as none has been
        // sent.
        touch(bundlePath(), at(1, 8));
        makeConfig(false);
    }
    void TearDown() override { UserDefaults::useFileForTesting(QString()); }

    // Each call replaces the config but keeps the data folder, so the pingback to be checked has
    // to be built after it.
    void makeConfig(bool sandbox)
    {
        ZVAppConfig::Environment env;
        env.dataFolder = dir.filePath(QStringLiteral("data"));
        env.inSandbox = sandbox;
        env.infoDic = {{"CFBundleName", "SkinEditor"}, {"CFBundleShortVersionString", "2.0"}, {"channel", "3100"}};
        env.bundlePath = bundlePath();
        // Reads the member at each call, so a test can change now without building a new config.
        env.now = [this] { return now; };
        config = std::make_unique<ZVAppConfig>(env);
    }
    QString crashFolder() const { return dir.filePath(QStringLiteral("crash")); }
    QString bundlePath() const { return dir.filePath(QStringLiteral("bin/skin-editor")); }

    // Yesterday's record, and one of the day before.
    void recordFigures()
    {
        // A figure is filed under the day that now shows: sknew goes to the 8th, usedTime and
        // kSkinsInfo to the 9th. The last line moves to the 10th, which makes the 9th yesterday.
        now = at(8, 10);
        config->savePBValue(5, QStringLiteral("sknew"));
        now = at(9, 10);
        config->savePBValue(QVariant::fromValue<quint64>(42), QStringLiteral("usedTime"));
        config->savePBValue(QVariantMap{{"/a.zvsk", R"([1,"My Font&Co",16])"}}, QStringLiteral("kSkinsInfo"));
        now = at(10, 12);
    }
    void waitForReports(ZVSEPingback &pingback, TestClock &clock)
    {
        // Events are processed during the wait, for up to 20 seconds. The outcome of finished work
        // is then handled by runPending(), so both steps are needed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !pingback.hasBackgroundWork(); }, 20000));
        clock.runPending();
    }
    QStringList dailyTargets() const
    {
        QStringList targets;
        for (const auto &request : server.requests())
            targets.append(QString::fromLatin1(request.target));
        return targets;
    }

    QTemporaryDir dir;
    LocalHttpServer server;
    QDateTime now = at(10, 12);
    std::unique_ptr<ZVAppConfig> config;
};

} // namespace

TEST_F(Pingback, SendsYesterdaysFiguresOnceADay)
{
    recordFigures();
    // Made before the pingback, so the pingback's timer runs on test time and the clock outlives
    // it.
    TestClock clock;
    ZVSEPingback pingback(*config);
    pingback.startPingback();
    waitForReports(pingback, clock);

    ASSERT_EQ(server.requests().size(), 1); // no crash report: the folder has none
    const LocalHttpServer::Request &request = server.requests().first();
    EXPECT_EQ(request.path(), QByteArray("/skineditor.txt"));
    // sknew was saved as 5, but on the 8th; yesterday's record lacks it, so 0 is sent. The summary
    // drops the skin's path and puts its entry into an outer list, giving [[1,"My Font&Co",16]].
    const std::pair<const char *, QString> expected[] = {
        {"r0", "3100"}, {"r", "3100"}, {"md", config->hardwareModel()}, {"sv", config->osVersion()},
        {"h", "(null)"}, {"v", "2.0"}, {"utime", "42"}, {"sknew", "0"}, {"skedit", "0"},
        {"skinfo", R"([[1,"My Font&Co",16]])"},
    };
    for (const auto &[key, value] : expected)
        EXPECT_EQ(request.queryValue(QString::fromLatin1(key)), value) << key;
    // Each value is escaped on its own: the "&" inside the summary stays in it.
    EXPECT_TRUE(request.target.endsWith("&skinfo=%5B%5B1,%22My%20Font%26Co%22,16%5D%5D")) << request.target.toStdString();

    EXPECT_FALSE(pingback.isTimerRunning());
    EXPECT_EQ(config->getUserDataForKey(QStringLiteral("LastPBDaily")), QVariant("20240310"));
    // Only the reported day is dropped; the day before it was never sent and stays.
    EXPECT_FALSE(config->hasLastDayData());
    EXPECT_EQ(PropertyList::read(dir.filePath(QStringLiteral("data/pb.plist"))).toMap().keys(),
              QStringList{"20240308"});
    // Two whole periods pass without another request, so the timer has really stopped.
    clock.advance(ZVSEPingback::kPeriodMs * 2);
    EXPECT_EQ(server.requests().size(), 1);

    // Started again the same day: the first firing finds the report sent and stops.
    ZVSEPingback nextRun(*config);
    nextRun.startPingback();
    EXPECT_FALSE(nextRun.isTimerRunning());
    waitForReports(nextRun, clock);
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(Pingback, AnUnansweredReportKeepsTheFiguresAndTriesAgain)
{
    recordFigures();
    // One refusal for each try of a round. The first round uses up all three, and request 4, in
    // the next round, gets the server's normal answer.
    for (int i = 0; i < ZVSEPingback::kDailyTries; ++i)
        server.enqueue(500, "busy");
    TestClock clock;
    ZVSEPingback pingback(*config);
    pingback.startPingback();
    waitForReports(pingback, clock);
    EXPECT_EQ(server.requests().size(), 3);
    EXPECT_TRUE(pingback.isTimerRunning());
    // Without a stored date and with the figures kept, the next firing can build the same report
    // again.
    EXPECT_FALSE(config->getUserDataForKey(QStringLiteral("LastPBDaily")).isValid());
    EXPECT_TRUE(config->hasLastDayData());

    // One millisecond short of the period nothing may start; the step after it completes the
    // period.
    clock.advance(ZVSEPingback::kPeriodMs - 1);
    EXPECT_FALSE(pingback.hasBackgroundWork());
    clock.advance(1);
    waitForReports(pingback, clock);
    EXPECT_EQ(server.requests().size(), 4);
    EXPECT_FALSE(pingback.isTimerRunning());
    EXPECT_FALSE(config->hasLastDayData());
}

TEST_F(Pingback, AddressWithoutFiguresAndInASandbox)
{
    ZVSEPingback plain(*config);
    // With nothing recorded for yesterday the query stays empty and the address ends at the
    // question mark.
    EXPECT_EQ(plain.dailyAddress(server.root()).toEncoded(), (server.root() + QStringLiteral("/skineditor.txt?")).toUtf8());

    makeConfig(true);
    recordFigures();
    ZVSEPingback sandboxed(*config);
    const QUrl address = sandboxed.dailyAddress(server.root());
    // The sandbox changes the file name and r0, while r still carries the channel from the info
    // dictionary.
    EXPECT_EQ(address.path(), QStringLiteral("/macstore_skineditor.txt"));
    EXPECT_TRUE(address.query(QUrl::FullyEncoded).startsWith(QStringLiteral("r0=0001&r=3100&")));
    EXPECT_TRUE(sandboxed.crashAddress(server.root()).toString().startsWith(server.root() + "/skineditorcrash.gif?r=3100&sv="));
}

TEST_F(Pingback, CrashReportsNewerThanTheLastOne)
{
    ZVSEPingback pingback(*config);
    const QString folder = crashFolder();
    // The folder does not exist yet, which counts as no crash; the first touch() below creates it.
    EXPECT_FALSE(pingback.hadCrash(folder));
    touch(folder + QStringLiteral("/old/SkinEditor-1.crash"), at(1, 8)); // as old as the program
    // This file and the log have a date that would count, so their names alone must rule them out.
    touch(folder + QStringLiteral("/_usr_bin_other.crash"), at(5, 8));
    touch(folder + QStringLiteral("/SkinEditor.log"), at(5, 8));
    touch(folder + QStringLiteral("/SkinEditor-late.crash"), at(11, 8)); // after "now"
    EXPECT_FALSE(pingback.hadCrash(folder));

    // Found in a subfolder, and dated between the program's 1 March and now, the 10th at 12:00.
    touch(folder + QStringLiteral("/sub/SkinEditor-2.crash"), at(5, 8));
    EXPECT_TRUE(pingback.hadCrash(folder));
    // A report sent on the 6th covers the crash of the 5th.
    config->saveUserData(at(6, 8), QStringLiteral("LastPBCrash"));
    EXPECT_FALSE(pingback.hadCrash(folder));
    // A last report "in the future" (the clock was set back) falls back to the program's date.
    config->saveUserData(at(12, 8), QStringLiteral("LastPBCrash"));
    EXPECT_TRUE(pingback.hadCrash(folder));

    // A refused report stores nothing; a taken one the time it was sent.
    server.enqueue(503, "");
    EXPECT_FALSE(pingback.pingbackCrash(server.root(), folder));
    EXPECT_EQ(config->getUserDataForKey(QStringLiteral("LastPBCrash")).toDateTime(), at(12, 8));
    // The refusal left the 12th in LastPBCrash, which is after now, so the program's date still
    // applies and the crash is sent.
    EXPECT_TRUE(pingback.pingbackCrash(server.root(), folder));
    EXPECT_EQ(config->getUserDataForKey(QStringLiteral("LastPBCrash")).toDateTime(), now);
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[1].path(), QByteArray("/skineditorcrash.gif"));
    EXPECT_EQ(server.requests()[1].queryValue(QStringLiteral("v")), QStringLiteral("2.0"));
    // The stored time is now the 10th at 12:00: the crash of the 5th is older, and the file dated
    // the 11th still lies ahead.
    EXPECT_FALSE(pingback.hadCrash(folder));
}
