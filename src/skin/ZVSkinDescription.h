#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// A skin folder's description, "skin.plist", as every reader of a skin folder finds and checks
// it (the editor's reader and installer, the input method's reader).
namespace skindescription {

// The only "ProtocolVersion" a skin may have.
inline const QString kSupportedProtocol = QStringLiteral("1.0.0");

// The folder's "skin.plist" (at its top level, ignoring case) when it reads as a dictionary;
// none otherwise.
QVariant read(const QString &skinFolder);
// The description's "AdditionalInfo"; empty when it is missing or no dictionary.
QVariantMap additionalInfo(const QVariantMap &description);
// A text entry of "AdditionalInfo"; a null string when it is missing or no text.
QString additionalText(const QVariantMap &description, const QString &key);
// Whether "ProtocolVersion" of "AdditionalInfo" is a text that is exactly "1.0.0".
bool hasSupportedProtocol(const QVariantMap &description);

} // namespace skindescription
