#pragma once

#include <QString>

// The texts the notification pages show, kept in one place.
namespace notitexts {

// State labels of the state list, by state type 0-5 (any other type: the first).
inline const QString kStateLabels[] = {
    QStringLiteral("中文"), QStringLiteral("英文"), QStringLiteral("简体"),
    QStringLiteral("繁体"), QStringLiteral("全角"), QStringLiteral("半角"),
};
// Sample texts drawn in a state's picture, by state type 0-5 (any other type: the first).
inline const QString kGrowlSamples[] = {
    QStringLiteral("中文"), QStringLiteral("Abc"), QStringLiteral("简体"),
    QStringLiteral("繁体"), QStringLiteral("全角"), QStringLiteral("半角"),
};
inline const QString kHummingSamples[] = {
    QStringLiteral("中"), QStringLiteral("En"), QStringLiteral("简"),
    QStringLiteral("繁"), QStringLiteral("全"), QStringLiteral("半"),
};
inline const QString kBannerTitle = QStringLiteral("Zorvi输入法");
inline const QString kBannerContent = QStringLiteral("• 词库已更新");

// The preview renderer's sample input: the product's name, the maker's name (the one selected),
// a homophone and the first character of the maker's name, a Latin syllable; the composition
// text spells the first candidate syllable by syllable.
inline const QString kPreviewCandidates[] = {
    kBannerTitle, QStringLiteral("Zorvi"), QStringLiteral("作为"), QStringLiteral("佐"), QStringLiteral("zu"),
};
inline const QString kPreviewPinyin = QStringLiteral("zuo'wei'shu'ru'fa");

// Buttons of the animation-style bar: "动画样式" and the style's numeral (一 to 九).
inline const QString kAnimationStyle = QStringLiteral("动画样式");
inline const QString kNumerals[] = {
    QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四"), QStringLiteral("五"),
    QStringLiteral("六"), QStringLiteral("七"), QStringLiteral("八"), QStringLiteral("九"),
};

// Tabs of the Notifications page, by index.
inline const QString kPageTabs[] = {
    QStringLiteral("输入状态切换横幅提示"), QStringLiteral("输入状态切换光标提示"), QStringLiteral("消息通知横幅"),
};
// Settings tabs of the growl, humming and banner editors, by index.
inline const QString kSettingTabs[] = {
    QStringLiteral("导入图片"), QStringLiteral("字体样式"), QStringLiteral("文字位置"), QStringLiteral("动画样式"),
};

} // namespace notitexts
