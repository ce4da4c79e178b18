#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QUrl>

#include <atomic>
#include <functional>

class ZVAppConfig;

// Reports usage to the pingback service: once per local day the previous day's figures of the
// statistics store, and once per run a crash report when a crash report of the editor has
// appeared since the last one was sent. A report counts as sent only when the service answers
// with a 2xx status; the figures of the day it reported are dropped only then, and days that
// were never reported stay.
//
// The daily timer runs on the main thread (foundation's main queue, so a TestClock drives
// it); each report is sent from a worker thread, where the statistics store is read and
// written under its lock.
class ZVSEPingback : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kPeriodMs = 300 * 1000;
    static constexpr int kRequestTimeoutMs = 20 * 1000;
    static constexpr int kDailyTries = 3;
    static inline const QString kLastPBDaily = QStringLiteral("LastPBDaily");
    static inline const QString kLastPBCrash = QStringLiteral("LastPBCrash");

    // The pingback of the running editor over the shared statistics store.
    static ZVSEPingback &sharedInstance();

    explicit ZVSEPingback(ZVAppConfig &config, QObject *parent = nullptr);
    // Waits for reports still being sent.
    ~ZVSEPingback() override;

    // Starts the daily timer (every 300 seconds, the first firing now) and checks for a crash
    // report on a worker thread. The service root and the crash-report folder are read from
    // the settings now.
    void startPingback();
    void stopPingback();
    bool isTimerRunning() const { return m_timerRunning; }
    double pbTimeInterval() const { return kPeriodMs / 1000.0; }

    // One firing of the timer: stops it when today's report has gone out, else sends the
    // report (up to three tries) on a worker thread.
    void sendPingbackDaily();
    // Whether today's report is still to be sent.
    bool canSendPingback();
    // The report's address: yesterday's figures, or nothing after the "?" without a record.
    QUrl dailyAddress(const QString &root);
    QUrl crashAddress(const QString &root);
    // Sends the report once, waiting for the answer; true for a 2xx status. `reportedDay`
    // gets the day ("yyyyMMdd") whose figures went out, a null string for a report without
    // figures. Any thread.
    bool pingbackDaily(const QString &root, QString *reportedDay = nullptr);
    // Sends a crash report when hadCrash says so; true when one was sent and taken.
    bool pingbackCrash(const QString &root, const QString &crashFolder);
    // Whether a "*.crash" file whose path below `crashFolder` holds the application's name was
    // modified after the last crash report (or after the executable, whichever is later and
    // not in the future) and before now.
    bool hadCrash(const QString &crashFolder);

    // Reports still being sent on worker threads.
    bool hasBackgroundWork() const { return m_backgroundJobs.load() > 0; }

private:
    void scheduleNextFiring();
    void runInBackground(std::function<void()> job);

    ZVAppConfig &m_config;
    QThreadPool m_pool;
    std::atomic<int> m_backgroundJobs{0};
    quint64 m_timerId = 0;
    bool m_timerRunning = false;
    QString m_root;
    QString m_crashFolder;
};
