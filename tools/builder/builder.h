#pragma once
// The data builder: turns the readable sources of a course into the files
// the program reads. Each kind of file has one small writer; the manifest
// "rakenna.json" of the source folder lists what to build.
#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <map>
#include <stdexcept>

namespace builder {

struct BuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a writer gets: the source and target folders and its manifest entry.
struct Context {
    QString sourceDir; // with trailing '/'
    QString targetDir; // with trailing '/'
    QJsonObject entry;
    QString source() const; // sourceDir + entry["source"]
    QString target() const; // targetDir + entry["target"]
};

using Writer = std::function<void(const Context&)>;

// Writers by kind, filled on first use by the add functions below.
using WriterTable = std::map<QString, Writer>;
const WriterTable& writers();

// Each writer file adds its kinds of file to the table.
void addTextWriters(WriterTable& table);
void addDocumentWriters(WriterTable& table);

// Builds every entry of sourceDir/rakenna.json into targetDir.
void buildCourse(const QString& sourceDir, const QString& targetDir);

// Helpers shared by writers.
QByteArray readSource(const QString& path);    // raw bytes; throws when missing
QString readSourceText(const QString& path);   // UTF-8 text
void writeTarget(const QString& path, const QByteArray& data); // makes folders
// Text as the program's data text files hold it: CR LF line ends, 1252 bytes.
QByteArray dataText(const QString& text);
// The same, enciphered.
QByteArray encipheredDataText(const QString& text);
// A rich-text document source checked and rewritten in the stored format, enciphered.
QByteArray storedDocument(const QByteArray& source);

} // namespace builder
