#pragma once

#include <QString>

// The texts the Check page shows, kept in one place.
namespace checktexts {

// The page's two tabs, by index.
inline const QString kTabs[] = {QStringLiteral("字体大小 & 长句"), QStringLiteral("边缘效果")};

// The scale shown, and the mark of a scale the screen does not have.
inline const QString kRetinaScreen = QStringLiteral("Retina屏幕效果");
inline const QString kNormalScreen = QStringLiteral("普通屏幕效果");
inline const QString kSimulated = QStringLiteral("（模拟）");

// The font check's rows, top to bottom.
inline const QString kRowLabels[] = {QStringLiteral("18px"), QStringLiteral("24px"), QStringLiteral("36px"),
                                     QStringLiteral("长句")};

} // namespace checktexts
