#pragma once
// Whole-file reads and safe whole-file writes.
#include <QByteArray>
#include <QString>

namespace platform {

// Reads the whole file (after the case fallback). False when it cannot be read.
bool readWholeFile(const QString& path, QByteArray& out);

// Writes the whole file through a temporary file in the same folder that is
// flushed and then renamed over the old one: a failed write leaves the old
// file as it was. False on any failure.
bool writeFileAtomically(const QString& path, const QByteArray& data);

// Makes every missing folder of the path. True when the folder exists afterwards.
bool makeFolders(const QString& path);

} // namespace platform
