#pragma once
// Read-only ini files with the profile-string lookup of the settings files.
#include <QString>

#include <optional>

namespace platform {

// The marker that a missing or empty key reads as.
inline const QString kUnknown = QStringLiteral("unknown");

// The value of the key: sections and keys match without regard to case, the
// first match counts, the value is trimmed and loses one pair of surrounding
// quotes and is cut to 254 characters. Empty values count as missing.
// Files are read as UTF-8 when they are valid UTF-8, otherwise as 1252.
std::optional<QString> iniValue(const QString& file, const QString& section, const QString& key);

// The value, or "unknown" when the key is missing or empty.
QString profileString(const QString& file, const QString& section, const QString& key);

} // namespace platform
