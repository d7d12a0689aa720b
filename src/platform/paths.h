#pragma once
// Paths as the data names them: "\" or "/" between parts, a trailing separator
// on folders, and names whose case may differ from the file on disk.
#include <QString>

namespace platform {

// The separator this program puts between path parts.
constexpr QChar kSep = u'/';

// "\" becomes "/".
QString normalizePath(const QString& path);
bool endsWithSeparator(const QString& path);
// The trimmed text with a separator at the end (none added when the untrimmed
// text already ends in one).
QString withTrailingSeparator(const QString& path);
// Whether the path is absolute or names a folder ("\" or "/" inside).
bool hasSeparator(const QString& path);

// The path as it exists on disk: the path itself when it exists, otherwise the
// path whose parts match it case-insensitively; parts that do not exist in
// any case are kept as asked.
QString resolveCase(const QString& path);

// A plain file (not a folder, not hidden) exists at the path, after the case
// fallback. Wildcards "*" and "?" in the last part match as in a listing.
bool plainFileExists(const QString& path);
// A folder exists at the path, after the case fallback.
bool folderExists(const QString& path);

// The folder of the program, with a trailing separator. Tests may set it.
QString programFolder();
void setProgramFolder(const QString& folder);

} // namespace platform
