/*
 * Converts rich-text content to its stored XML form and back. Writing goes from writeRichText down
 * through paragraphs to runs and their text; reading is a single forward pass by Reader, whose
 * methods follow the same nesting and build the content as they go. The two halves share element
 * names, words and defaults: the writer leaves out values such as left alignment or a scale of
 * 100, and the reader puts them back, so a change on one side needs its match on the other. A
 * field is stored in two places, as a number on the runs it covers and as a record with its kind
 * and data after the blocks. The reader answers a bad value by throwing, so no half-read content
 * comes back.
 */
#include "platform/richtext_format.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace platform {

namespace {

// The words must stay the ones parseUnderline knows, since a stored word it does not know makes
// the whole document unreadable.
const char* underlineName(Underline u) {
    switch (u) {
    case Underline::Single:
        return "single";
    case Underline::Double:
        return "double";
    case Underline::Dotted:
        return "dotted";
    case Underline::Wave:
        return "wave";
    case Underline::None:
        break;
    }
    return "none";
}

// Matches exactly, case included. An empty result means an unknown word, which readRunAttrs turns
// into a failure; it does not mean no underline, which has its own word.
std::optional<Underline> parseUnderline(QStringView s) {
    if (s == u"none") return Underline::None;
    if (s == u"single") return Underline::Single;
    if (s == u"double") return Underline::Double;
    if (s == u"dotted") return Underline::Dotted;
    if (s == u"wave") return Underline::Wave;
    return std::nullopt;
}

// Left comes out after the switch. writeParagraph skips the attribute for it, and readParagraph
// takes a missing align as left.
const char* alignName(Align a) {
    switch (a) {
    case Align::Center:
        return "center";
    case Align::Right:
        return "right";
    case Align::Justify:
        return "justify";
    case Align::Left:
        break;
    }
    return "left";
}

// Characters that XML 1.0 cannot carry as text.
bool needsEscape(QChar c) {
    // Tab is the one control character below 0x20 that passes. Line feed and carriage return count
    // as needing an escape too, because an XML parser normalises line ends and would not give them
    // back as they were.
    const char16_t u = c.unicode();
    return (u < 0x20 && u != '\t') || u == 0xFFFE || u == 0xFFFF;
}

// Decides how field data is stored. An attribute is no place for raw line breaks, which XML turns
// into spaces there, so one such character sends the whole value to base64.
bool hasUnsafe(const QString& s) {
    for (QChar c : s)
        if (needsEscape(c) || c == u'\n' || c == u'\r') return true;
    return false;
}

// Text of a run: plain characters, <lb/> for a soft line break and <c code=""/>
// for characters XML cannot hold.
void writeRunText(QXmlStreamWriter& w, const QString& text) {
    // Plain characters are gathered here and written in one go. The flush has to come before each
    // special element, or the text in front of it would land behind it: a, U+2028, b must give a,
    // then an lb element, then b.
    QString pending;
    auto flush = [&] {
        if (!pending.isEmpty()) w.writeCharacters(pending);
        pending.clear();
    };
    for (QChar c : text) {
        if (c == QChar::LineSeparator) {
            flush();
            w.writeEmptyElement(QStringLiteral("lb"));
        } else if (needsEscape(c) || c == u'\n' || c == u'\r') {
            flush();
            // An empty element's tag stays open for attributes until the next thing is written, so
            // the code must follow at once and no end call is needed. U+0007 is stored with code
            // 7.
            w.writeEmptyElement(QStringLiteral("c"));
            w.writeAttribute(QStringLiteral("code"), QString::number(c.unicode()));
        } else {
            pending += c;
        }
    }
    // Writes what follows the last special character, which for ordinary text is the whole run.
    flush();
}

// The group is written only when it differs from the default for that sort of picture. The caller
// passes the default that the reading side starts from, so a missing group reads back as the same
// number.
void writeObjectAttrs(QXmlStreamWriter& w, const QString& name, int group, int defaultGroup) {
    if (!name.isEmpty()) w.writeAttribute(QStringLiteral("name"), name);
    if (group != defaultGroup) w.writeAttribute(QStringLiteral("group"), QString::number(group));
}

void writeParagraph(QXmlStreamWriter& w, const RichParagraph& p) {
    w.writeStartElement(QStringLiteral("p"));
    if (p.align != Align::Left)
        w.writeAttribute(QStringLiteral("align"), QString::fromLatin1(alignName(p.align)));
    if (p.leftIndent) w.writeAttribute(QStringLiteral("left"), QString::number(p.leftIndent));
    if (p.firstIndent) w.writeAttribute(QStringLiteral("first"), QString::number(p.firstIndent));
    for (const RichRun& r : p.runs) {
        // Attributes must be written before any text of the run, because the writer closes the
        // start tag at the first content.
        w.writeStartElement(r.picture ? QStringLiteral("img") : QStringLiteral("r"));
        if (r.picture) {
            if (!r.package.isEmpty()) w.writeAttribute(QStringLiteral("package"), r.package);
            if (!r.member.isEmpty()) w.writeAttribute(QStringLiteral("member"), r.member);
            if (r.scale != 100) w.writeAttribute(QStringLiteral("scale"), QString::number(r.scale));
            writeObjectAttrs(w, r.name, r.group, inlinePictureGroup);
        }
        if (!r.font.isEmpty()) w.writeAttribute(QStringLiteral("font"), r.font);
        // Zero or less stands for no size of its own and is left out. Six significant digits keep
        // sizes such as 10.5 as they are.
        if (r.size > 0) w.writeAttribute(QStringLiteral("size"), QString::number(r.size, 'g', 6));
        if (r.bold) w.writeAttribute(QStringLiteral("b"), QStringLiteral("1"));
        if (r.italic) w.writeAttribute(QStringLiteral("i"), QStringLiteral("1"));
        if (r.underline != Underline::None)
            w.writeAttribute(QStringLiteral("u"), QString::fromLatin1(underlineName(r.underline)));
        // Tests whether a colour is set, not its value: black is 0 and still has to be written.
        if (r.color) w.writeAttribute(QStringLiteral("color"), colorName(*r.color));
        if (r.back) w.writeAttribute(QStringLiteral("back"), colorName(*r.back));
        if (r.field) w.writeAttribute(QStringLiteral("field"), QString::number(r.field));
        // A picture has no text in the file; readPicture skips whatever stands inside its element.
        if (!r.picture) writeRunText(w, r.text);
        w.writeEndElement();
    }
    w.writeEndElement();
}

// Stored field ids leave room above them, so new ids never overflow.
constexpr int maxFieldId = 0x3FFFFFFF;

// Pull parser for one document, used once, as the stream only moves forward. Each method that
// reads an element is entered with x on that element's start tag and leaves it on the matching end
// tag; the nextStart loops depend on this. Attributes belong to the current start tag, so they
// must be read before the stream moves on.
class Reader {
  public:
    explicit Reader(const QByteArray& xml) : x(xml) {}

    RichContent read() {
        RichContent c;
        if (!nextStart()) fail(QStringLiteral("no document element"));
        if (x.name() == u"richtext")
            c.fragment = false;
        else if (x.name() == u"fragment")
            c.fragment = true;
        else
            fail(QStringLiteral("not a rich-text document"));
        // A missing version fails the number test like a malformed one. Versions from 1 up to
        // richTextFormatVersion are read by the same code below; a higher one is refused rather
        // than read in part.
        const QStringView v = x.attributes().value(QLatin1String("version"));
        bool ok = false;
        const int version = v.toInt(&ok);
        if (!ok || version < 1) fail(QStringLiteral("the document has no valid version"));
        if (version > richTextFormatVersion)
            fail(QStringLiteral("unknown document version %1").arg(version));
        // The elements may come in any order and mixture. Blocks, fields and fixed pictures keep
        // their order in the file, and a repeated page replaces the earlier one.
        while (nextStart()) {
            const QStringView n = x.name();
            if (n == u"page")
                c.page = readPage();
            else if (n == u"p")
                c.blocks.emplace_back(readParagraph());
            else if (n == u"table")
                c.blocks.emplace_back(readTable());
            else if (n == u"field")
                c.fields.push_back(readField());
            else if (n == u"fixed")
                c.fixedPictures.push_back(readFixed());
            else
                fail(QStringLiteral("unknown element <%1>").arg(n));
        }
        if (x.hasError()) fail(x.errorString());
        return c;
    }

  private:
    QXmlStreamReader x;

    // Throws with the line the parser has reached. The message goes in as the last argument, so a
    // percent sign taken from the document is not mistaken for a placeholder. Since it never
    // returns, callers need no code path after it.
    [[noreturn]] void fail(const QString& what) {
        throw RichTextFormatError(QStringLiteral("damaged document (line %1): %2")
                                      .arg(x.lineNumber())
                                      .arg(what)
                                      .toStdString());
    }

    // Moves to the next start element inside the current one; false at its end.
    bool nextStart() {
        // Goes down one level only. The caller must read or skip the child it gets to its end tag
        // before calling again; otherwise the child's end would be taken for the end of the parent
        // and the loop would stop early.
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::StartElement) return true;
            if (t == QXmlStreamReader::EndElement) return false;
            if (t == QXmlStreamReader::Invalid) fail(x.errorString());
            // White space between elements is passed over, so an indented file reads the same.
            // Other text here belongs to no run and would be lost silently, hence the failure.
            if (t == QXmlStreamReader::Characters && !x.isWhitespace())
                fail(QStringLiteral("text outside a run"));
        }
        if (x.hasError()) fail(x.errorString());
        return false;
    }

    int intAttr(const char* name, int def, int lo, int hi) {
        const QStringView v = x.attributes().value(QLatin1String(name));
        // The default is returned without a range check, so a caller can pass one outside the
        // range to recognise a missing attribute, as readTable and readField do with 0. A value
        // that is present must be a whole number from lo to hi.
        if (v.isNull()) return def;
        bool ok = false;
        const int n = v.toInt(&ok);
        if (!ok || n < lo || n > hi) fail(QStringLiteral("bad value of %1: %2").arg(name).arg(v));
        return n;
    }

    std::optional<std::uint32_t> colorAttr(const char* name) {
        const QStringView v = x.attributes().value(QLatin1String(name));
        // No attribute means no colour set, which differs from black, stored as 0.
        if (v.isNull()) return std::nullopt;
        auto c = parseColorName(v.toString());
        if (!c) fail(QStringLiteral("bad colour %1").arg(v));
        return c;
    }

    PageSetup readPage() {
        PageSetup p;
        // Each missing attribute keeps the value a new PageSetup has. The upper bounds also keep
        // the sums of two margins below far inside the range of int.
        p.width = intAttr("width", p.width, 1, 1000000);
        p.height = intAttr("height", p.height, 1, 1000000);
        p.left = intAttr("left", p.left, 0, 1000000);
        p.top = intAttr("top", p.top, 0, 1000000);
        p.right = intAttr("right", p.right, 0, 1000000);
        p.bottom = intAttr("bottom", p.bottom, 0, 1000000);
        // Some room must remain between the margins: a width of 12000 with 6000 on each side is
        // refused, with 5999 on one side it passes.
        if (p.left + p.right >= p.width || p.top + p.bottom >= p.height)
            fail(QStringLiteral("margins larger than the page"));
        x.skipCurrentElement();
        return p;
    }

    // Shared by text runs and pictures. It only looks at the current start tag and does not move
    // the stream, so the caller goes on to read the content.
    void readRunAttrs(RichRun& r) {
        const auto a = x.attributes();
        r.font = a.value(QLatin1String("font")).toString();
        const QStringView s = a.value(QLatin1String("size"));
        if (!s.isNull()) {
            bool ok = false;
            r.size = s.toDouble(&ok);
            // Written as a negated range test so that a NaN, for which both comparisons are false,
            // is refused as well.
            if (!ok || !(r.size >= 1 && r.size <= 1638))
                fail(QStringLiteral("bad font size %1").arg(s));
        }
        r.bold = intAttr("b", 0, 0, 1) != 0;
        r.italic = intAttr("i", 0, 0, 1) != 0;
        const QStringView u = a.value(QLatin1String("u"));
        if (!u.isNull()) {
            const auto k = parseUnderline(u);
            if (!k) fail(QStringLiteral("bad underline %1").arg(u));
            r.underline = *k;
        }
        r.color = colorAttr("color");
        r.back = colorAttr("back");
        r.field = intAttr("field", 0, 0, maxFieldId);
    }

    RichRun readRun() {
        RichRun r;
        readRunAttrs(r);
        // Uses readNext directly instead of nextStart, because here text is content and white
        // space counts. The text comes in pieces around the child elements, so each piece is
        // appended.
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::Characters) {
                r.text += x.text();
            } else if (t == QXmlStreamReader::StartElement) {
                if (x.name() == u"lb") {
                    r.text += QChar(QChar::LineSeparator);
                } else if (x.name() == u"c") {
                    // The code is one UTF-16 unit, so 7 gives back U+0007. Without the attribute
                    // the character is U+0000.
                    r.text += QChar(char16_t(intAttr("code", 0, 0, 0xFFFF)));
                } else {
                    fail(QStringLiteral("unknown element <%1> in a run").arg(x.name()));
                }
                // Moves to the end tag of the lb or c element. Without this, that end tag would be
                // taken for the end of the run and the rest of its text would be lost.
                x.skipCurrentElement();
            } else if (t == QXmlStreamReader::EndElement) {
                return r;
            } else if (t == QXmlStreamReader::Invalid) {
                fail(x.errorString());
            }
        }
        fail(QStringLiteral("unfinished run"));
    }

    RichRun readPicture() {
        RichRun r;
        r.picture = true;
        readRunAttrs(r);
        r.package = x.attributes().value(QLatin1String("package")).toString();
        r.member = x.attributes().value(QLatin1String("member")).toString();
        r.scale = intAttr("scale", 100, 1, 1000);
        // The run's group goes in with its initial value, which stays when the attribute is
        // missing.
        readObjectAttrs(r.name, r.group, r.member);
        x.skipCurrentElement();
        return r;
    }

    // A picture's object name and group; a picture needs a member or a name.
    void readObjectAttrs(QString& name, int& group, const QString& member) {
        // On entry group holds the default, which is also the value kept when there is no
        // attribute. The member must already have been read, as the test below needs it.
        name = x.attributes().value(QLatin1String("name")).toString();
        group = intAttr("group", group, 1, 2);
        if (member.isEmpty() && name.isEmpty())
            fail(QStringLiteral("a picture without a member or a name"));
    }

    RichParagraph readParagraph() {
        RichParagraph p;
        const QStringView a = x.attributes().value(QLatin1String("align"));
        if (a.isNull() || a == u"left")
            p.align = Align::Left;
        else if (a == u"center")
            p.align = Align::Center;
        else if (a == u"right")
            p.align = Align::Right;
        else if (a == u"justify")
            p.align = Align::Justify;
        else
            fail(QStringLiteral("bad alignment %1").arg(a));
        // Both indents may be negative, so a first line can start to the left of the rest of its
        // paragraph.
        p.leftIndent = intAttr("left", 0, -100000, 100000);
        p.firstIndent = intAttr("first", 0, -100000, 100000);
        while (nextStart()) {
            if (x.name() == u"r")
                p.runs.push_back(readRun());
            else if (x.name() == u"img")
                p.runs.push_back(readPicture());
            else
                fail(QStringLiteral("unknown element <%1> in a paragraph").arg(x.name()));
        }
        return p;
    }

    RichTable readTable() {
        RichTable t;
        // A missing attribute gives 0, which the range itself would not allow, so the next line
        // can report it in its own words.
        t.columns = intAttr("columns", 0, 1, 64);
        if (t.columns == 0) fail(QStringLiteral("a table without columns"));
        while (nextStart()) {
            if (x.name() != u"row")
                fail(QStringLiteral("unknown element <%1> in a table").arg(x.name()));
            // Tested before the row is read: 10000 rows pass and the next one fails.
            if (t.rows.size() >= 10000) fail(QStringLiteral("too many table rows"));
            std::vector<RichCell> row;
            while (nextStart()) {
                if (x.name() != u"cell")
                    fail(QStringLiteral("unknown element <%1> in a row").arg(x.name()));
                // With the count check after the loop, this makes each row exactly as wide as the
                // table. With 3 columns a fourth cell fails before its content is read, and a row
                // of two fails at its end.
                if (int(row.size()) >= t.columns) fail(QStringLiteral("too many cells in a row"));
                RichCell cell;
                while (nextStart()) {
                    if (x.name() != u"p")
                        fail(QStringLiteral("unknown element <%1> in a cell").arg(x.name()));
                    cell.paragraphs.push_back(readParagraph());
                }
                // A cell with nothing in it still gets one empty paragraph, so code that uses the
                // table finds at least one in each cell.
                if (cell.paragraphs.empty()) cell.paragraphs.emplace_back();
                row.push_back(std::move(cell));
            }
            if (int(row.size()) != t.columns) fail(QStringLiteral("a row with too few cells"));
            t.rows.push_back(std::move(row));
        }
        if (t.rows.empty()) fail(QStringLiteral("a table without rows"));
        return t;
    }

    RichField readField() {
        RichField f;
        // The id is required and positive, since 0 on a run means no field. The upper limit is the
        // one used for the field number on runs.
        f.id = intAttr("id", 0, 1, maxFieldId);
        if (f.id == 0) fail(QStringLiteral("a field without an id"));
        f.kind = intAttr("kind", 0, -32768, 32767);
        const auto a = x.attributes();
        // The encoded form wins if both attributes are present; the writer puts out at most one of
        // them. The bytes are UTF-8, so YQpi reads as a, line feed, b.
        if (a.hasAttribute(QLatin1String("data64")))
            f.data = QString::fromUtf8(
                QByteArray::fromBase64(a.value(QLatin1String("data64")).toLatin1()));
        else
            f.data = a.value(QLatin1String("data")).toString();
        x.skipCurrentElement();
        return f;
    }

    RichFixedPicture readFixed() {
        RichFixedPicture f;
        f.package = x.attributes().value(QLatin1String("package")).toString();
        f.member = x.attributes().value(QLatin1String("member")).toString();
        f.x = intAttr("x", 0, 0, 1000000);
        f.y = intAttr("y", 0, 0, 1000000);
        f.scale = intAttr("scale", 100, 1, 1000);
        // Must be set before readObjectAttrs, which takes it as the default group.
        f.group = fixedPictureGroup;
        readObjectAttrs(f.name, f.group, f.member);
        x.skipCurrentElement();
        return f;
    }
};

} // namespace

QString colorName(std::uint32_t bgr) {
    // Red is in the lowest byte and comes first in the name, so 0x00FF8000 becomes #0080FF. The
    // top byte is ignored, and each part is padded to two digits, as parseColorName insists on
    // seven characters.
    const int r = bgr & 0xFF, g = (bgr >> 8) & 0xFF, b = (bgr >> 16) & 0xFF;
    return QStringLiteral("#%1%2%3")
        .arg(r, 2, 16, QChar(u'0'))
        .arg(g, 2, 16, QChar(u'0'))
        .arg(b, 2, 16, QChar(u'0'))
        .toUpper();
}

std::optional<std::uint32_t> parseColorName(const QString& name) {
    if (name.size() != 7 || name[0] != u'#') return std::nullopt;
    bool ok = false;
    const uint rgb = QStringView(name).mid(1).toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    // Swaps red and blue back and leaves green in place: #0080FF is read as 0x0080FF and becomes
    // 0x00FF8000. Digits in lower case are accepted too.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

RichContent readRichText(const QByteArray& xml) {
    // Gives empty input its own message instead of a parser error. Callers must be ready for
    // RichTextFormatError from here and from the parser.
    if (xml.isEmpty()) throw RichTextFormatError("empty document");
    return Reader(xml).read();
}

// Checks no ranges, while the reader does. A caller must keep values inside the reader's limits,
// for example a scale from 1 to 1000, or the result cannot be read again.
QByteArray writeRichText(const RichContent& c) {
    QByteArray out;
    // Automatic formatting stays off, as it is by default: line ends and indents put around an lb
    // element inside a run would be read back as text.
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeStartElement(c.fragment ? QStringLiteral("fragment") : QStringLiteral("richtext"));
    w.writeAttribute(QStringLiteral("version"), QString::number(richTextFormatVersion));
    if (c.page) {
        w.writeEmptyElement(QStringLiteral("page"));
        w.writeAttribute(QStringLiteral("width"), QString::number(c.page->width));
        w.writeAttribute(QStringLiteral("height"), QString::number(c.page->height));
        w.writeAttribute(QStringLiteral("left"), QString::number(c.page->left));
        w.writeAttribute(QStringLiteral("top"), QString::number(c.page->top));
        w.writeAttribute(QStringLiteral("right"), QString::number(c.page->right));
        w.writeAttribute(QStringLiteral("bottom"), QString::number(c.page->bottom));
    }
    for (const RichBlock& b : c.blocks) {
        if (const auto* p = std::get_if<RichParagraph>(&b)) {
            writeParagraph(w, *p);
            continue;
        }
        const auto& t = std::get<RichTable>(b);
        w.writeStartElement(QStringLiteral("table"));
        // Written as given, not counted from the rows. Each row must hold just this many cells, or
        // readTable refuses the document.
        w.writeAttribute(QStringLiteral("columns"), QString::number(t.columns));
        for (const auto& row : t.rows) {
            w.writeStartElement(QStringLiteral("row"));
            for (const auto& cell : row) {
                w.writeStartElement(QStringLiteral("cell"));
                // Cells hold paragraphs only, so tables do not nest; readTable refuses other
                // elements in a cell.
                for (const auto& p : cell.paragraphs)
                    writeParagraph(w, p);
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    for (const RichField& f : c.fields) {
        w.writeEmptyElement(QStringLiteral("field"));
        w.writeAttribute(QStringLiteral("id"), QString::number(f.id));
        w.writeAttribute(QStringLiteral("kind"), QString::number(f.kind));
        // Only one of the two attributes is written, and neither for empty data, which reads back
        // as an empty string.
        if (hasUnsafe(f.data))
            w.writeAttribute(QStringLiteral("data64"),
                             QString::fromLatin1(f.data.toUtf8().toBase64()));
        else if (!f.data.isEmpty())
            w.writeAttribute(QStringLiteral("data"), f.data);
    }
    for (const RichFixedPicture& f : c.fixedPictures) {
        w.writeEmptyElement(QStringLiteral("fixed"));
        if (!f.package.isEmpty()) w.writeAttribute(QStringLiteral("package"), f.package);
        if (!f.member.isEmpty()) w.writeAttribute(QStringLiteral("member"), f.member);
        // The position is written even when it is 0, unlike the scale. The reader accepts 0 to
        // 1000000 for each, so a negative place must not get this far.
        w.writeAttribute(QStringLiteral("x"), QString::number(f.x));
        w.writeAttribute(QStringLiteral("y"), QString::number(f.y));
        if (f.scale != 100) w.writeAttribute(QStringLiteral("scale"), QString::number(f.scale));
        writeObjectAttrs(w, f.name, f.group, fixedPictureGroup);
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

} // namespace platform
