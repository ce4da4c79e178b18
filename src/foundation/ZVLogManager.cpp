/*
 * Filters log lines by type and sends the enabled ones to a property-list file or the console. The
 * constructor fixes the paths, creates the folder and loads the configuration that canRecordLog
 * and the two recordRunLogP methods consult. A line for the file means reading the whole list,
 * appending and writing it back, so earlier lines live only on disk. recordRunLog and
 * recordRunLogToConsole do no filtering themselves.
 */
#include "ZVLogManager.h"

#include "CFormat.h"
#include "FileManager.h"
#include "PathText.h"
#include "PropertyList.h"
#include "TempRoot.h"
#include "Value.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStandardPaths>
#include <QtDebug>

namespace {

constexpr qint64 kDefaultMaxCount = 500;
constexpr quint64 kOutputFile = 1;
constexpr quint64 kOutputConsole = 2;
constexpr quint64 kSaveTypeKeepCopy = 2;

QString processName()
{
    QString name = QCoreApplication::applicationName();
    // The application name is empty when none was set and no application object exists yet; the
    // name of the running program stands in then.
    if (name.isEmpty())
        name = QString::fromLocal8Bit(program_invocation_short_name);
    return name;
}

QString now(const char *format)
{
    return QDateTime::currentDateTime().toString(QLatin1String(format));
}

} // namespace

ZVLogManager &ZVLogManager::sharedInstance()
{
    static ZVLogManager manager(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/Zorvi/InputMethod/ZorviPY/logConfig.plist"),
        TempRoot::folder(QStringLiteral("local.zorvi.inputmethod")));
    return manager;
}

ZVLogManager::ZVLogManager(const QString &configFilePath, const QString &logFolder)
    : m_logConfigFilePath(configFilePath)
    , m_logFolder(logFolder)
    , m_processName(processName())
{
    // Set in the body because m_processName is declared after m_logFilePath and is initialised
    // later than it.
    m_logFilePath = pathtext::appendingComponent(m_logFolder, cformat("kestro_%@.log", m_processName));
    if (!fileman::isDirectory(m_logFolder))
        fileman::createDirectory(m_logFolder);
    reloadLogConfig();
}

void ZVLogManager::reloadLogConfig()
{
    // Starting from the defaults keeps settings of an earlier load from surviving. Without a
    // configuration file this state stays, and no type is enabled.
    m_logConfig.clear();
    m_enableAllLog = false;
    m_outputType = kOutputFile;
    m_logMaxCount = kDefaultMaxCount;
    m_saveType = 1;
    if (!fileman::exists(m_logConfigFilePath))
        return;
    // Content that is not a dictionary gives an empty map, so the keys below count as absent.
    const QVariantMap config = PropertyList::read(m_logConfigFilePath).toMap();

    const QVariant maxCount = config.value(QStringLiteral("maxcount"));
    // 0, -5 and the text "100" all leave the limit at 500.
    if (value::isNumber(maxCount) && maxCount.toLongLong() > 0)
        m_logMaxCount = maxCount.toLongLong();
    const QVariant output = config.value(QStringLiteral("output"));
    m_outputType = value::isNumber(output) && output.toLongLong() == qint64(kOutputConsole) ? kOutputConsole
                                                                                           : kOutputFile;
    const QVariant enableAll = config.value(QStringLiteral("enableall"));
    m_enableAllLog = value::isNumber(enableAll) && enableAll.toBool();
    for (const QVariant &type : config.value(QStringLiteral("logconfig")).toList()) {
        if (value::isNumber(type))
            m_logConfig.append(type.toLongLong());
    }
    const QVariant saveType = config.value(QStringLiteral("savetype"));
    // An absent key gives 0 where a missing file gives 1; both mean no copy, as only 2 is tested
    // for.
    m_saveType = value::isNumber(saveType) ? saveType.toULongLong() : 0;
}

bool ZVLogManager::canRecordLog(qint64 logType) const
{
    if (m_enableAllLog)
        return true;
    return !m_logConfig.isEmpty() && m_logConfig.contains(logType);
}

void ZVLogManager::recordRunLogP4(const char *func, int line, const QVariant &content, qint64 logType)
{
    // Tested before formatting, so a disabled type costs no text building.
    if (!canRecordLog(logType))
        return;
    const QString text = cformat("%s %d : %@", func, line, content);
    if (m_outputType == kOutputFile)
        recordRunLog(text);
    else
        recordRunLogToConsole(text);
}

void ZVLogManager::recordRunLogP5(const char *func, int line, const QVariant &key, const QVariant &value,
                                  qint64 logType)
{
    if (!canRecordLog(logType))
        return;
    const QString text = cformat("%s %d : %@ = %@", func, line, key, value);
    if (m_outputType == kOutputFile)
        recordRunLog(text);
    else
        recordRunLogToConsole(text);
}

void ZVLogManager::recordRunLog(const QString &text)
{
    QVariantList lines;
    if (fileman::exists(m_logFilePath)) {
        const QVariant existing = PropertyList::read(m_logFilePath);
        // A file that is not a log leaves the line unwritten and the file as it is.
        if (!value::isArray(existing))
            return;
        lines = existing.toList();
        // Counts the stored lines before the new one is added. With a limit of 500 the file grows
        // to 501 lines, and the next call starts over with one.
        if (lines.size() > m_logMaxCount) {
            if (m_saveType == kSaveTypeKeepCopy) {
                const QString copyName = cformat("kestro_%@_%@.log", m_processName,
                                                 now("yyyy-MM-dd HH:mm:ss.zzz"));
                PropertyList::write(pathtext::appendingComponent(m_logFolder, copyName), lines);
            }
            lines.clear();
        }
    }
    lines.append(cformat("%@ : %@", now("yyyy-MM-dd HH:mm:ss.zzz"), text));
    PropertyList::write(m_logFilePath, lines);
}

void ZVLogManager::recordRunLogToConsole(const QString &text)
{
    qInfo().noquote() << cformat("%@ %@ : %@", m_processName, now("yyyy-MM-dd HH:mm:ss"), text);
}
