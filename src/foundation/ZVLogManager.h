#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The run log shared by the skin model, the skin loader, the candidate views and the shell.
// Nothing is written unless the log configuration file ("logConfig.plist") enables the line's
// log type or all types. Enabled lines go to a log file, a property-list array of strings
// rewritten whole for each line and emptied once it holds more than "maxcount" lines, or to
// the console ("output" 2).
//
// Configuration keys: "maxcount" (integer, default 500, also for 0 and below), "output"
// (integer, 2 for the console, anything else the file), "enableall" (boolean), "logconfig"
// (array of enabled types), "savetype" (integer, 2 keeps a dated copy of a full log file).
class ZVLogManager
{
public:
    // The process-wide manager: the configuration under the user's data folder, the log file in
    // the folder "local.zorvi.inputmethod" of the private per-user temporary root.
    static ZVLogManager &sharedInstance();

    // A manager over the given configuration file and log folder; the folder is created when
    // it is missing.
    ZVLogManager(const QString &configFilePath, const QString &logFolder);

    // "%s %d : %@" of function name, line and content, when the type may be recorded.
    void recordRunLogP4(const char *func, int line, const QVariant &content, qint64 logType);
    // "%s %d : %@ = %@" of function name, line, key and value, when the type may be recorded.
    void recordRunLogP5(const char *func, int line, const QVariant &key, const QVariant &value,
                        qint64 logType);
    // Cheap: callers may test it before building an expensive value text.
    bool canRecordLog(qint64 logType) const;

    // Appends one time-stamped line to the log file.
    void recordRunLog(const QString &text);
    // Writes one line "process time : text" to the console.
    void recordRunLogToConsole(const QString &text);
    // Reads the configuration file again.
    void reloadLogConfig();

    QString logFilePath() const { return m_logFilePath; }
    QString logConfigFilePath() const { return m_logConfigFilePath; }

private:
    bool m_enableAllLog = false;
    quint64 m_outputType = 1;
    quint64 m_saveType = 1;
    qint64 m_logMaxCount = 500;
    QList<qint64> m_logConfig;
    QString m_logConfigFilePath;
    QString m_logFolder;
    QString m_logFilePath;
    QString m_processName;
};
