/*
 * Sends usage and crash reports as GET requests that carry their figures in the address. Starting
 * it on the main thread arms a chain of timers and queues a crash check; each firing hands a
 * blocking request to a small thread pool. What is still due is decided by two values kept in the
 * statistics store, so a restart on the same day does not report that day again. The timer members
 * belong to the main thread, so a worker that succeeds posts the stop back to it.
 */
#include "ZVSEPingback.h"

#include "AccountSettings.h"
#include "MainQueue.h"
#include "PathText.h"
#include "QueryText.h"
#include "SyncHttp.h"
#include "Value.h"
#include "ZVAppConfig.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QPointer>

namespace {

HttpResult getOnThisThread(const QUrl &url)
{
    // A manager belongs to the thread that made it; a worker makes its own.
    QNetworkAccessManager manager;
    return synchttp::get(manager, url, ZVSEPingback::kRequestTimeoutMs);
}

} // namespace

ZVSEPingback &ZVSEPingback::sharedInstance()
{
    // The instance is never deleted, so the destructor's wait for workers does not hold up program
    // exit.
    static ZVSEPingback *pingback = new ZVSEPingback(ZVAppConfig::sharedInstance());
    return *pingback;
}

ZVSEPingback::ZVSEPingback(ZVAppConfig &config, QObject *parent) : QObject(parent), m_config(config)
{
    // Two threads let a long crash-folder walk and the daily report run side by side; further jobs
    // queue.
    m_pool.setMaxThreadCount(2);
}

ZVSEPingback::~ZVSEPingback()
{
    stopPingback();
    // Jobs use this object directly and count down m_backgroundJobs, which is destroyed before
    // m_pool. The pool's own wait on destruction would therefore come too late.
    m_pool.waitForDone();
}

void ZVSEPingback::runInBackground(std::function<void()> job)
{
    // Counted before the job is queued, so hasBackgroundWork is already true while the job waits
    // for a thread.
    ++m_backgroundJobs;
    m_pool.start([this, job = std::move(job)] {
        job();
        --m_backgroundJobs;
    });
}

void ZVSEPingback::startPingback()
{
    m_root = accountsettings::pingbackRoot();
    m_crashFolder = accountsettings::crashReportsFolder();
    // A second call while the timer runs adds no second chain, but it still rereads the settings
    // and queues another crash check.
    if (!m_timerRunning) {
        m_timerRunning = true;
        // Must come before the send: when today's report is already out, sendPingbackDaily stops
        // the timer at once and needs its id to cancel.
        scheduleNextFiring();
        sendPingbackDaily();
    }
    const QString root = m_root;
    const QString crashFolder = m_crashFolder;
    runInBackground([this, root, crashFolder] { pingbackCrash(root, crashFolder); });
}

void ZVSEPingback::scheduleNextFiring()
{
    m_timerId = mainqueue::after(
        kPeriodMs,
        [this] {
            // Rearmed first for the same reason: a stop during this firing then cancels the new
            // timer, not the spent one.
            scheduleNextFiring();
            sendPingbackDaily();
        },
        this);
}

void ZVSEPingback::stopPingback()
{
    if (!m_timerRunning)
        return;
    m_timerRunning = false;
    mainqueue::cancel(m_timerId);
}

bool ZVSEPingback::canSendPingback()
{
    // Without a stored day the text is empty and differs from today's, so a first run sends. The
    // test is for inequality, so a clock set back to an earlier day also sends.
    return m_config.getUserDataForKey(kLastPBDaily).toString() != m_config.todayString();
}

void ZVSEPingback::sendPingbackDaily()
{
    if (!canSendPingback()) {
        stopPingback();
        return;
    }
    const QString root = m_root;
    // The destructor waits for the worker but not for the block the worker posts to the main
    // queue, which may run after this object is gone.
    const QPointer<ZVSEPingback> self(this);
    runInBackground([this, root, self] {
        // The tries follow one another without a pause. When all three fail nothing is saved, and
        // the next firing, 300 seconds later, starts again.
        for (int attempt = 0; attempt < kDailyTries; ++attempt) {
            QString reportedDay;
            if (!pingbackDaily(root, &reportedDay))
                continue;
            m_config.saveUserData(m_config.todayString(), kLastPBDaily);
            // A null day means no figures went out, so there is nothing to drop.
            if (!reportedDay.isNull())
                m_config.removeUselessData(reportedDay);
            mainqueue::async([self] {
                if (self)
                    self->stopPingback();
            });
            return;
        }
    });
}

QUrl ZVSEPingback::dailyAddress(const QString &root)
{
    const QByteArray path = m_config.environment().inSandbox ? QByteArrayLiteral("/macstore_skineditor.txt")
                                                             : QByteArrayLiteral("/skineditor.txt");
    QByteArray query(""); // the address ends in "?" even without figures
    if (m_config.hasLastDayData()) {
        // A null uuid still goes out, as the text "(null)".
        const QString uuid = m_config.uuid();
        query = querytext::query({{"r0", m_config.originalChannel()},
                                  {"r", m_config.channel()},
                                  {"md", m_config.hardwareModel()},
                                  {"sv", m_config.osVersion()},
                                  {"h", uuid.isNull() ? QStringLiteral("(null)") : uuid},
                                  {"v", m_config.version()},
                                  {"utime", m_config.utime()},
                                  {"sknew", m_config.sknew()},
                                  {"skedit", m_config.skedit()},
                                  {"skinfo", m_config.skinfo()}});
    }
    return querytext::address(root, path, query);
}

QUrl ZVSEPingback::crashAddress(const QString &root)
{
    const QString uuid = m_config.uuid();
    return querytext::address(root, QByteArrayLiteral("/skineditorcrash.gif"),
                              querytext::query({{"r", m_config.channel()},
                                                {"sv", m_config.osVersion()},
                                                {"md", m_config.hardwareModel()},
                                                {"h", uuid.isNull() ? QStringLiteral("(null)") : uuid},
                                                {"v", m_config.version()}}));
}

bool ZVSEPingback::pingbackDaily(const QString &root, QString *reportedDay)
{
    // Read before the request, which can last past midnight; afterwards lastdayString could name a
    // day whose figures were not sent.
    const QString day = m_config.lastdayString();
    const bool hasFigures = m_config.hasLastDayData();
    if (!getOnThisThread(dailyAddress(root)).succeeded())
        return false;
    if (reportedDay && hasFigures)
        *reportedDay = day;
    return true;
}

bool ZVSEPingback::pingbackCrash(const QString &root, const QString &crashFolder)
{
    if (!hadCrash(crashFolder))
        return false;
    if (!getOnThisThread(crashAddress(root)).succeeded())
        return false;
    // Crash files modified before this moment no longer count. After a failed send the old value
    // stays, so the same file is found at the next check.
    m_config.saveUserData(m_config.now(), kLastPBCrash);
    return true;
}

bool ZVSEPingback::hadCrash(const QString &crashFolder)
{
    const QString appName = m_config.appName();
    // An empty name would be contained in every path, and QDir takes an empty folder for the
    // current directory.
    if (appName.isEmpty() || crashFolder.isEmpty())
        return false;
    const QDateTime now = m_config.now();
    const QDateTime bundleDate = QFileInfo(m_config.environment().bundlePath).lastModified();
    // The last report replaces the bundle's date unless it is older than the bundle or in the
    // future. With a bundle from Monday, a report from Wednesday moves the threshold to Wednesday,
    // while one from the Sunday before leaves it at Monday.
    QDateTime threshold = bundleDate;
    const QVariant last = m_config.getUserDataForKey(kLastPBCrash);
    if (value::isDate(last)) {
        const QDateTime lastReport = last.toDateTime();
        if (!(bundleDate.isValid() && lastReport < bundleDate) && !(lastReport > now))
            threshold = lastReport;
    }

    const QDir folder(crashFolder);
    QDirIterator it(crashFolder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (pathtext::extension(path) != QStringLiteral("crash"))
            continue;
        // Only the part below the folder is compared, so a name occurring in the folder's own path
        // does not match every file.
        if (!folder.relativeFilePath(path).contains(appName))
            continue;
        const QDateTime modified = it.fileInfo().lastModified();
        // Without a valid threshold, any matching file older than now counts.
        if (modified.isValid() && modified < now && (!threshold.isValid() || modified > threshold))
            return true;
    }
    return false;
}
