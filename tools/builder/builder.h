#pragma once
// The data builder: turns the readable sources of a course into the files
// the program reads. Each kind of file has one small writer; the manifest
// "rakenna.json" of the source folder lists what to build.
#include "exercise/harjoitukset.h"
#include "help/saantomedia.h"
#include "menu/valikkotiedostot.h"

#include <QByteArray>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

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
void addExerciseWriters(WriterTable& table);
void addDictionaryWriters(WriterTable& table);
void addFeedbackWriters(WriterTable& table);
void addLearnerWriters(WriterTable& table);
void addSoundWriters(WriterTable& table);
void addPackageWriters(WriterTable& table);
void addPictureWriters(WriterTable& table);
void addDocumentWriters(WriterTable& table);
void addMenuWriters(WriterTable& table);
void addGapWriters(WriterTable& table);
void addRuleMediaWriters(WriterTable& table);

// What a build did: the files it put into the installation folder, and
// what the course was built without (a note a line).
struct Rakennustulos {
    QString kohde; // the installation folder
    int tiedostoja = 0;
    QStringList huomautukset;
};

// Builds every entry of sourceDir/rakenna.json into targetDir. Building
// folders that a stopped build left beside the target are removed first.
Rakennustulos buildCourse(const QString& sourceDir, const QString& targetDir);

// The note a build gives when the item pictures of its packages fall back to
// captioned cards because the colour emoji font is not installed; empty when
// the font is there or no item picture needs it.
QString emojihuomautus(const QString& sourceDir, const QJsonObject& manifest, bool fonttiAsennettu);

// Checks what the exercises and the dictionary of a manifest name in other
// sources of it: every sound number has a clip of the sounds source, every
// picture number is a member of the item-picture package, every topic key is
// in the topic index. Also: a gap exercise's clips are in the sound files its
// level and chapter open, with every entry of its listening menus (contexts,
// options, extra words of the word bank), a choice gap's options do not
// repeat its answer, a gap's cue label has its offset above the gap, a word
// bank has no empty word, every word an exercise
// shows or takes is in the dictionary or a form an entry lists (the names of
// people listed by the dictionary entry's "names" file aside), a crossword's
// info-line hint does not hold its answer, a dictation hint gives away no
// word of its answer nor names a mark the answer is tested on (ß, an umlaut,
// the hyphen), a dictated sentence that says a number in words accepts it in
// figures, a picture beside an answer the learner writes shows no word of it,
// no alternative answer is another item's answer, a clause that ends in a
// separable verb's particle has the particle verb in the dictionary, a base
// form that forms of the dictionary name is not the word of headwords that
// inflect differently, and an item picture shows more than a caption. A
// check whose other source the manifest does not build is skipped. Throws
// one BuildError listing every fault, each line naming the source file.
void tarkistaViittaukset(const QString& sourceDir, const QJsonObject& manifest);

// Helpers shared by writers.
QByteArray readSource(const QString& path);      // raw bytes; throws when missing
QString readSourceText(const QString& path);     // UTF-8 text
QJsonDocument readJson(const QString& path);     // throws with line and column
QJsonObject readJsonObject(const QString& path); // throws unless an object
// A JSON parse error as "path line L, column C: reason".
std::string jsonVirhe(const QString& path, const QByteArray& data, const QJsonParseError& e);
void writeTarget(const QString& path, const QByteArray& data); // makes folders
// A JSON number as a 16-bit Integer field; throws naming the field when it does not fit.
std::int16_t jsonInt16(const QJsonValue& value, const char* field);
// Text as the program's data text files hold it: CR LF line ends, 1252 bytes.
QByteArray dataText(const QString& text);
// The same, enciphered.
QByteArray encipheredDataText(const QString& text);
// A rich-text document source checked and rewritten in the stored format, enciphered.
QByteArray storedDocument(const QByteArray& source);

// The rule media table of a source (captions enciphered), for tests' fixtures:
// {"exercises": [{"exercise": n, "rules": "12-14", "captions": [{"from", "to",
// "foreign", "finnish"}], "slides": [{"from", "to"}]}]}.
help::Sääntömediataulu sääntömediatJsonista(const QJsonObject& o);

// The exercise data as the writers build it, for tests' fixtures.
exercise::Harjoitusaineisto exerciseFromJson(const QJsonObject& o);
std::vector<exercise::Harjoitusrivi> exerciseTableFromJson(const QJsonObject& o);
// A ".eat" file: the texts enciphered, then the record.
QByteArray exerciseFileBytes(exercise::Harjoitusaineisto aineisto);
// The exclusion-word file of the lines.
QByteArray exclusionFileBytes(const QString& text);
// Package containers (".QVZ", ".PTZ", ".PPZ", ".TTZ").
struct Pakettijäsen {
    QString polku;  // directory path, "\" between parts
    int numero = 0; // 1-based member number
    QByteArray tavut;
};
// A package of the members: a directory line "path;number" per member (line
// feeds between lines), members stored in number order, unused numbers empty.
QByteArray kokoaPaketti(const std::vector<Pakettijäsen>& jäsenet);
// A package with the given directory text; member i + 1 is jäsenet[i], an
// absent member gets the empty entry 0.
QByteArray kokoaPaketti(const QString& hakemisto,
                        const std::vector<std::optional<QByteArray>>& jäsenet);
// The member numbers that a package entry's source describes, in source order.
std::vector<int> paketinJäsennumerot(const Context& c);
// The directory paths of those members, in the same order.
QStringList paketinJäsenpolut(const Context& c);

// The lines of a data text file (each ended by a line break), enciphered.
QByteArray encipheredLines(const QStringList& lines);
// The menu tree of a level choice (the letters of the chosen levels, "AKE")
// built from the readable tree: exercise rows whose level is not chosen are
// left out, and so are menus left empty. Also the main-topic number of each
// row of the top menu, for the level table (element 0 unused).
struct Valikkolähde {
    menu::Valikkotaulu puu;
    std::vector<std::int16_t> pääaiheet;
};
Valikkolähde menuTreeFromJson(const QJsonObject& o, const QString& tasokirjaimet,
                              const std::vector<exercise::Harjoitusrivi>& harjoitukset);

// The picture maker: draws a demo picture from its description
// {"draw": kind, "size": [w, h], "label": text, "colors": [..]}.
QImage piirräKuva(const QJsonObject& kuvaus);
// The pictures of a button-bar package ("bar-band", "bar-info", "bar-caption",
// "bar-icons", "bar-mask"), laid out as the bar's pieces; an empty image for
// other kinds.
QImage piirräPalkkikuva(const QJsonObject& kuvaus);
QByteArray jpegTavut(const QImage& kuva, int laatu = 85);
// A Windows bitmap file of 8 (with a 256-entry colour table), 24 or 32 bits per pixel.
QByteArray bmpTavut(const QImage& kuva, int bitit);
// A placeable metafile drawn from the same kind of description.
QByteArray metatiedostoTavut(const QJsonObject& kuvaus);
// The bytes of one member described in a package source: a drawn picture,
// a file of the source folder or a (possibly enciphered) text.
QByteArray jäsenenTavut(const Context& c, const QJsonObject& jäsen);

} // namespace builder
