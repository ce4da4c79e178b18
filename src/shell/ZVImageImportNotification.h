#pragma once

#include <QString>

// A picture imported in a picture well: posted with its source file and its new name in the
// skin, so that the application delegate copies it into the work folder's "Skin" folder.
namespace imageimport {

inline const QString kSkinEndoterSaveImageToTmpPath = QStringLiteral("kSkinEndoterSaveImageToTmpPath");
inline const QString kSkinImagePath = QStringLiteral("kSkinImagePath");
inline const QString kSkinImageName = QStringLiteral("kSkinImageName");

} // namespace imageimport
