#pragma once

#include "Font.h"

#include <QString>
#include <QStringList>

// Texts the candidate views show, and the fonts they name.
namespace candtext {

inline const QString kTipFontName = QStringLiteral("PingFangSC-Regular");
inline const QString kEmojiFontName = QStringLiteral("Apple Color Emoji");

// The tips' font of a size: "PingFangSC-Regular", else the system font.
inline Font tipFont(double size)
{
    const Font font = Font::named(kTipFontName, size);
    return font.isNull() ? Font::systemFont(size) : font;
}

// A candidate's number label: "1.", "2.", ...
inline QString numberLabel(qint64 number)
{
    return QString::number(number) + QLatin1Char('.');
}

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

// V-mode function list window: its title and its table, row by row (row 0 the header).
inline const QString kFuncListsTitle = QStringLiteral("函数列表");
inline const QStringList kFuncListsTable = {
    QStringLiteral("函数名"), QStringLiteral("缩写"), QStringLiteral("函数名"), QStringLiteral("缩写"),
    QStringLiteral("加"), QStringLiteral("+"), QStringLiteral("开平方"), QStringLiteral("sqrt"),
    QStringLiteral("减"), QStringLiteral("-"), QStringLiteral("乘方"), QStringLiteral("^"),
    QStringLiteral("乘"), QStringLiteral("*"), QStringLiteral("求平均数"), QStringLiteral("avg"),
    QStringLiteral("除"), QStringLiteral("/"), QStringLiteral("方差"), QStringLiteral("var"),
    QStringLiteral("取余"), QStringLiteral("mod"), QStringLiteral("标准差"), QStringLiteral("stdev"),
    QStringLiteral("正弦"), QStringLiteral("sin"), QStringLiteral("阶乘"), QStringLiteral("!"),
    QStringLiteral("余弦"), QStringLiteral("cos"), QStringLiteral("取最小数"), QStringLiteral("min"),
    QStringLiteral("正切"), QStringLiteral("tan"), QStringLiteral("取最大数"), QStringLiteral("max"),
    QStringLiteral("反正弦"), QStringLiteral("arcsin"), QStringLiteral("以e为底的指数"), QStringLiteral("exp"),
    QStringLiteral("反余弦"), QStringLiteral("arccos"), QStringLiteral("以10为底的对数"), QStringLiteral("log"),
    QStringLiteral("反正切"), QStringLiteral("arctan"), QStringLiteral("以e为底的对数"), QStringLiteral("ln"),
};

// Posted when the user chooses between the old and the scroll candidate mode.
inline const QString kReloadSkinNotification = QStringLiteral("kZorviNotifyToSkinManagerReloadSkin");
// Drag pasteboard type of a candidate dragged out of the window.
inline const QString kDraggedTypeCandidate = QStringLiteral("zvDraggedTypeCandidate");

} // namespace candtext
