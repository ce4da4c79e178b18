/*
 * Gates and formats the run-log calls of the candidate views. A view passes its class's log type
 * to one of two macros, which ask the shared log manager whether that type is recorded and, if so,
 * hand it the calling function, the line and the text or value. The loggable() overloads turn
 * geometry and C strings into readable variants on the way. Whether a type is on is asked anew at
 * each call.
 */
#pragma once

#include "Geometry.h"
#include "ZVLogManager.h"

#include <QString>
#include <QVariant>

// Run-log records of the candidate views: "beg" on entry, or a key and its value. Values are
// only built when the log type is enabled.
namespace candlog {

// Log types per class.
inline constexpr qint64 kCandidatesViewLogType = 27; // ZVCandidatesView3
inline constexpr qint64 kTextViewLogType = 32;  // ZVCandTextView, ZVTextLayer, ZVScrollBackgroundView
inline constexpr qint64 kScrollTipLogType = 33; // ZVScrollTipView
inline constexpr qint64 kModeTipLogType = 34;   // ZVModeTipView
inline constexpr qint64 kShadowViewLogType = 36; // ZVShadowView

inline bool enabled(qint64 type)
{
    return ZVLogManager::sharedInstance().canRecordLog(type);
}

inline QVariant loggable(const QVariant &v) { return v; }
inline QVariant loggable(const QString &v) { return v; }
inline QVariant loggable(const char *v) { return QString::fromUtf8(v); }
inline QVariant loggable(const Rect &r) { return describe(r); }
inline QVariant loggable(const Point &p) { return describe(p); }
inline QVariant loggable(const Size &s) { return describe(s); }
// Takes bool, integers and other types without an overload of their own: for them it is an exact
// match and wins over the QVariant overload, which needs a conversion.
template<class T>
inline QVariant loggable(const T &v) { return QVariant::fromValue(v); }

} // namespace candlog

#define ZVCAND_LOG_BEG(type)                                                                  \
    do {                                                                                      \
        if (candlog::enabled(type))                                                           \
            ZVLogManager::sharedInstance().recordRunLogP4(Q_FUNC_INFO, __LINE__,              \
                                                          QStringLiteral("beg"), type);       \
    } while (0)

// `key` must be a string literal for QStringLiteral(). `value` is evaluated only in the enabled
// branch, so it must have no side effects the view depends on.
#define ZVCAND_LOG_VALUE(type, key, value)                                                    \
    do {                                                                                      \
        if (candlog::enabled(type))                                                           \
            ZVLogManager::sharedInstance().recordRunLogP5(Q_FUNC_INFO, __LINE__,              \
                                                          QStringLiteral(key),                \
                                                          candlog::loggable(value), type);    \
    } while (0)
