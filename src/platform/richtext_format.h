#pragma once
// The stored form of rich-text documents and fragments: a versioned XML
// format of our own. Reading and writing go through a plain content model so
// that the data builder can check and rewrite documents without a GUI.
#include "platform/record.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

namespace platform {

// A document that cannot be read: damaged XML, an unknown version, bad values.
struct RichTextFormatError : RecordError {
    using RecordError::RecordError;
};

// The version written; readers accept it and every older one.
constexpr int richTextFormatVersion = 2;

// Groups of pictures, as the gap-fill engine loads them: fixed pictures come
// in the first group and inline ones in the second unless a document says
// otherwise.
constexpr int fixedPictureGroup = 1;
constexpr int inlinePictureGroup = 2;

// Underline kinds of a run.
enum class Underline { None = 0, Single = 1, Double = 2, Dotted = 3, Wave = 4 };

// A run of text with one formatting, or one inline picture.
struct RichRun {
    QString text;    // tabs and soft line breaks (U+2028) allowed
    QString font;    // empty: the default font
    double size = 0; // points; 0: the default size
    bool bold = false;
    bool italic = false;
    Underline underline = Underline::None;
    std::optional<std::uint32_t> color; // Windows colour 0x00BBGGRR
    std::optional<std::uint32_t> back;
    int field = 0; // field id, 0 none
    // An inline picture instead of text: one character of the document.
    bool picture = false;
    QString package; // empty: member is a file path
    QString member;  // may be empty for a named picture filled in later
    int scale = 100; // percent
    QString name;    // the picture's object name
    int group = inlinePictureGroup;
    bool operator==(const RichRun&) const = default;
};

enum class Align { Left = 0, Center = 1, Right = 2, Justify = 3 };

struct RichParagraph {
    Align align = Align::Left;
    int leftIndent = 0;  // twips
    int firstIndent = 0; // twips, relative to the left indent
    std::vector<RichRun> runs;
    bool operator==(const RichParagraph&) const = default;
};

struct RichCell {
    std::vector<RichParagraph> paragraphs; // at least one
    bool operator==(const RichCell&) const = default;
};

struct RichTable {
    int columns = 0;
    std::vector<std::vector<RichCell>> rows; // every row holds `columns` cells
    bool operator==(const RichTable&) const = default;
};

using RichBlock = std::variant<RichParagraph, RichTable>;

struct RichField {
    int id = 0;
    int kind = 0;
    QString data; // may hold any character, NUL included
    bool operator==(const RichField&) const = default;
};

// A picture placed at a fixed point of the page, outside the text flow.
struct RichFixedPicture {
    QString package;
    QString member;
    int x = 0; // twips from the page's top left corner
    int y = 0;
    int scale = 100;
    QString name; // the picture's object name
    int group = fixedPictureGroup;
    bool operator==(const RichFixedPicture&) const = default;
};

// Page geometry in twips.
struct PageSetup {
    int width = 11906; // A4
    int height = 16838;
    int left = 1134;
    int top = 1134;
    int right = 1134;
    int bottom = 1134;
    bool operator==(const PageSetup&) const = default;
};

// A whole document or a fragment. Paragraphs are separated by breaks: n
// paragraphs stand for n - 1 breaks, so a fragment's first paragraph joins
// the paragraph it is put into and its last one ends without a break.
struct RichContent {
    bool fragment = false;
    std::optional<PageSetup> page;
    std::vector<RichBlock> blocks;
    std::vector<RichField> fields;
    std::vector<RichFixedPicture> fixedPictures;
    bool operator==(const RichContent&) const = default;
};

// Reads a document or fragment. Throws RichTextFormatError.
RichContent readRichText(const QByteArray& xml);
// Writes the content in the current version.
QByteArray writeRichText(const RichContent& content);

// Windows colour value <-> "#RRGGBB".
QString colorName(std::uint32_t bgr);
std::optional<std::uint32_t> parseColorName(const QString& name);

} // namespace platform
