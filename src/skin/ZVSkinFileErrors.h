#pragma once

#include <QString>

// Domains, codes, user-info keys and messages of the errors that reading, installing and
// saving skin files report.
namespace skinerrors {

// Reading a skin folder.
inline const QString kLoadDomain = QStringLiteral("LoadSkinError");
inline const QString kReasonKey = QStringLiteral("ErrorReason");
inline const QString kSkinIncompleteReason = QStringLiteral("SkinIncomplete");
constexpr qint64 kNoDescription = 901; // no readable "skin.plist" dictionary at the top
// No model could be built from the description.
inline const QString kInitDomain = QStringLiteral("InitFailed");
inline const QString kInitFailedReason = QStringLiteral("初始化皮肤失败");
constexpr qint64 kInitFailed = 911;

// Installing a package; also a skin folder of an unsupported protocol when it is read.
inline const QString kInstallDomain = QStringLiteral("InstallSkin");
inline const QString kInstallErrorKey = QStringLiteral("installError");
constexpr qint64 kUnsupportedSkin = 905;   // reading a folder whose protocol is not supported
constexpr qint64 kFlashSkin = 1001;        // an old Flash skin
constexpr qint64 kUnsupportedPackage = 1005; // an unpacked package whose protocol is not supported
constexpr qint64 kIncompletePackage = 1007;  // a damaged or refused archive
inline const QString kFlashSkinMessage = QStringLiteral("暂不支持Flash皮肤");
inline const QString kUnsupportedMessage = QStringLiteral("不支持当前的皮肤");
inline const QString kIncompleteMessage = QStringLiteral("皮肤不完整");

// Saving a package. "message" says what failed; "picture" names a picture that could not be
// gathered.
inline const QString kSaveDomain = QStringLiteral("SaveSkin");
inline const QString kMessageKey = QStringLiteral("message");
inline const QString kPictureKey = QStringLiteral("picture");
constexpr qint64 kPictureMissing = 1; // a picture the description names is not in the skin folder
constexpr qint64 kWriteFailed = 2;    // the gathered folder, the description or a package could not be written

} // namespace skinerrors
