#pragma once

#include <QString>

// The texts the Appearance pages show from code (captions and check boxes are in the pages'
// interface files).
namespace appearancetexts {

// Tab titles.
inline const QString kImportPictures = QStringLiteral("导入图片");
inline const QString kNinePartStretch = QStringLiteral("九分拉伸");
inline const QString kShadowParameters = QStringLiteral("阴影参数");
inline const QString kRelativePosition = QStringLiteral("相对位置");
inline const QString kFontStyle = QStringLiteral("字体样式");
inline const QString kShadowSettings = QStringLiteral("阴影设置");

// The element list's labels.
inline const QString kBackgroundElement = QStringLiteral("图片背景");
inline const QString kCandidateElement = QStringLiteral("候选项");
inline const QString kPageUpElement = QStringLiteral("向前翻页");
inline const QString kPageDownElement = QStringLiteral("向后翻页");
// With the decorative picture's index in the skin, counted from 0.
inline const char *const kDecorativeElementFormat = "特征图%d";

// The stretch types, in the order of their codes (0 stretch, 1 tile).
inline const QString kStretch = QStringLiteral("拉伸");
inline const QString kTile = QStringLiteral("平铺");

// The hint of the dashed position box.
inline const QString kPositionHint = QStringLiteral("提示文字");

} // namespace appearancetexts
