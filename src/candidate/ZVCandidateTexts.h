#pragma once

#include <QString>

// Texts the candidate views show, and the fonts they name.
namespace candtext {

inline const QString kTipFontName = QStringLiteral("PingFangSC-Regular");
inline const QString kEmojiFontName = QStringLiteral("Apple Color Emoji");

// Candidate text view.
inline const QString kMoreWebMail = QStringLiteral("更多网址、邮箱(分号)");
inline const QString kMoreDateFormats = QStringLiteral("更多日期格式");

// Scroll tip.
inline const QString kScrollTip = QStringLiteral("卷轴模式，全新翻页体验");
inline const QString kScrollTipOldVersion = QStringLiteral("关闭卷轴");
inline const QString kScrollTipNewVersion = QStringLiteral("我知道了");

// Mode tip, V-mode.
inline const QString kVModeLongTip = QStringLiteral(
    ". v+数字（如：v123）\r. v+小数（如：v123.45）\r. v+日期（如：v2013/1/1）\r. v+算式（如：v1+1）");
inline const QString kVModeShortTip = QStringLiteral("数字/日期转中文，快速计算器就在V模式~");
inline const QString kVModeButton = QStringLiteral("查看函数列表");
inline const QString kVModeMeasure = QStringLiteral(". v+算式（如：v1+1）");

// Mode tip, U-mode.
inline const QString kUModeLongTip = QStringLiteral(
    "请输入笔画h（一）、s（丨）、p（丿）、n（丶）、z（乛）\r例：u’hspn=木，或输入拼音组合字，例：u’nv’zi = 好 ");
inline const QString kUModeShortTip = QStringLiteral("你也可以尝试");
inline const QString kUModeButton = QStringLiteral("手写输入");
inline const QString kUModeMeasure = QStringLiteral("你也可以尝试 ");

// Posted when the user chooses between the old and the scroll candidate mode.
inline const QString kReloadSkinNotification = QStringLiteral("kZorviNotifyToSkinManagerReloadSkin");
// Drag pasteboard type of a candidate dragged out of the window.
inline const QString kDraggedTypeCandidate = QStringLiteral("zvDraggedTypeCandidate");

} // namespace candtext
