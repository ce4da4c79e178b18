#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <mutex>

class ZVSKinEditorSkinObject;
class ZVSkinEditorSourceLoader;

// The store of usage statistics and of the facts the pingback reports. It keeps two property
// lists in the application data folder: "user.plist" (what the pingback remembers between
// runs) and "pb.plist" (one record per local day "yyyyMMdd": minutes of use, new and edited
// skins, the feature summaries of saved skins). Every change rewrites its whole file
// atomically; a failed write is ignored and the next change writes everything again.
//
// The counters are called on the main thread; the pingback reads and clears from a worker
// thread. One lock serialises every access to the two dictionaries and their files.
class ZVAppConfig
{
public:
    // What the store needs to know about its surroundings; tests make their own.
    struct Environment
    {
        // Where "user.plist" and "pb.plist" live; created when missing.
        QString dataFolder;
        bool inSandbox = false;
        // The application's Info.plist: "CFBundleShortVersionString", "CFBundleName", "channel".
        QVariantMap infoDic;
        // The executable, whose modification date is the oldest crash report that counts.
        QString bundlePath;
        // Wall-clock time (local days are taken from it).
        std::function<QDateTime()> now;
        // The machine's unique id (/etc/machine-id); empty when the system has none. It is
        // never sent as it is (see uuid()).
        std::function<QByteArray()> machineId;
    };

    // The running editor's surroundings, worked out once: the data folder is
    // <generic data folder>/Zorvi/SkinEditor, or the generic data folder itself in a Flatpak
    // sandbox (which is already the application's own); the Info.plist is the one in the
    // application's resources folder, with the version and name taken from the application
    // object when it lacks them.
    static const Environment &systemEnvironment();
    // The one store, created on first use.
    static ZVAppConfig &sharedInstance();

    // A store over `environment`; reads both files now (a missing or unreadable file is an
    // empty dictionary).
    explicit ZVAppConfig(Environment environment);
    ZVAppConfig(const ZVAppConfig &) = delete;
    ZVAppConfig &operator=(const ZVAppConfig &) = delete;

    // The running editor's data folder (created when missing) and its two files.
    static QString appDataFolder();
    static QString userDataPath();
    static QString userDictPath();
    // Whether the editor runs in a Flatpak sandbox; worked out once.
    static bool inSandbox();
    // Local days "yyyyMMdd": of `now` and of 86400 seconds before it.
    static QString todayString(const QDateTime &now);
    static QString lastdayString(const QDateTime &now);

    const Environment &environment() const { return m_env; }
    QDateTime now() const;
    QString todayString() const { return todayString(now()); }
    QString lastdayString() const { return lastdayString(now()); }

    // "user.plist".
    QVariant getUserDataForKey(const QString &key);
    void saveUserData(const QVariant &value, const QString &key);
    // Today's record of "pb.plist".
    QVariant getPBValueForKey(const QString &key);
    void savePBValue(const QVariant &value, const QString &key);
    // Yesterday's record.
    QVariant getLastDayValueForKey(const QString &key);
    bool hasLastDayData();
    // Drops the record of a day whose figures the service has taken; days never reported stay.
    void removeUselessData(const QString &reportedDay);
    // A copy of the whole of "pb.plist" in memory.
    QVariantMap userDict();

    // The statistics, fed by the application delegate.
    void pbStartUsing();
    // Adds the whole minutes since pbStartUsing to today's "usedTime".
    void pbEndUsing();
    // The guard of the new-skin and edited-skin counters; cleared when a package is opened.
    void setHasSaveSkin(bool value);
    bool hasSavedSkin();
    void pbNewSkin();
    void pbEditSKin(const QString &packagePath);
    // Records the feature summary of the open skin (the application delegate's skinObject,
    // pictures through its srcLoader) under the package path in today's "kSkinsInfo".
    void pbSkinInfo(const QString &packagePath);

    // Yesterday's figures as texts, for the daily pingback.
    QString utime();
    QString sknew();
    QString skedit();
    QString skinfo();

    // Machine and application facts.
    QString version() const;
    QString appName() const;
    // "channel" of the Info.plist, "0000" when missing or empty.
    QString channel() const;
    // "0001" in a sandbox; else the channel of the first use, stored in "user.plist".
    QString originalChannel();
    // The machine's product name (DMI, or the device tree's model), "Unknown" without one.
    QString hardwareModel();
    QString osVersion();
    // The editor's own identifier of this machine (applicationMachineId of the machine id); a
    // null string (asked again next time) when the system has no machine id.
    QString uuid();
    // 32 upper-case hexadecimal digits: HMAC-SHA-256 keyed with the machine id over the
    // editor's application id, cut to 128 bits. The machine id cannot be read back from it.
    static QString applicationMachineId(const QByteArray &machineId);

    // The feature summary of a skin: "[f1,f2,...]" (see pbSkinInfo). `loader` gives the pixel
    // sizes of its pictures; without one every picture counts as unreadable.
    static QString skinSummary(const ZVSKinEditorSkinObject &skin, ZVSkinEditorSourceLoader *loader);
    static QString getBOOLPBStr(bool value);
    // False for an empty name and for a name holding "_def" anywhere.
    static bool isNotDefalutName(const QString &name);
    // "\"WxH\"" of the picture's pixels, or "\"0\"" for a default name or no picture.
    static QString imgPixelPBInfo(const QString &name, ZVSkinEditorSourceLoader *loader);
    // A new picture file name (uniquefilename::fromPath): "%f.%@" of the absolute time and the
    // path's extension, never the same twice in a process. Null for a null path.
    static QString getFileNameByPath(const QString &path);

private:
    QVariantMap todayRecordLocked() const;
    void writeUserDataLocked();
    void writeUserDictLocked();

    Environment m_env;
    std::recursive_mutex m_lock;
    QVariantMap m_userData;
    QVariantMap m_userDict;
    QDateTime m_startDate;
    bool m_hasSavedSkin = false;
    QString m_hardwareModel;
    QString m_uuid;
};
