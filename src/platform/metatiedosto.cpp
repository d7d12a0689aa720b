/*
 * Writes Windows metafiles record by record and plays such records onto a QPainter. The writer's
 * drawing calls each append records to one growing buffer, and valmis puts the two headers in
 * front and the end record behind. Pens, brushes and fonts live in numbered slots that are never
 * written to the file, so writer and player must both give a new object the lowest free slot. The
 * player checks each record's size before reading its words, keeps the current pen, brush, font
 * and text colour, and stops at the end record or the first malformed one.
 */
#include "platform/metatiedosto.h"

#include "platform/colors.h"
#include "platform/cp1252.h"

#include <QFont>
#include <QFontMetrics>

#include <optional>
#include <variant>

namespace platform {
namespace {

// The writer emits these codes and the player switches on them. META_SETBKMODE is only written;
// the player lets it fall to its default case.
enum : std::uint16_t {
    META_EOF = 0x0000,
    META_SETBKMODE = 0x0102,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_SELECTOBJECT = 0x012D,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_TEXTOUT = 0x0521,
};

// Low byte first, whatever the byte order of the machine: 0x0102 is stored as 02 01.
void put16(QByteArray& b, std::uint16_t v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>(v >> 8));
}
void put32(QByteArray& b, std::uint32_t v) {
    put16(b, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(b, static_cast<std::uint16_t>(v >> 16));
}
// The cast keeps the bits, so a half above 0x7FFF turns negative here and comes out unchanged when
// tietue casts it back.
std::int16_t lo(std::uint32_t v) {
    return static_cast<std::int16_t>(v & 0xFFFF);
}
std::int16_t hi(std::uint32_t v) {
    return static_cast<std::int16_t>(v >> 16);
}
// Red goes in the lowest byte: red 255, green 128, blue 0 gives 0x000080FF. Alpha is dropped.
std::uint32_t colorref(const QColor& c) {
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

} // namespace

Metatiedoston_kirjoittaja::Metatiedoston_kirjoittaja(int w, int h, int tuumaa)
    : w_(w), h_(h), tuumaa_(tuumaa) {
    tietue(META_SETWINDOWORG, {0, 0});
    // The height comes before the width: these records hold their parameters in reverse, y before
    // x. The player reads them in the same order.
    tietue(META_SETWINDOWEXT, {static_cast<std::int16_t>(h), static_cast<std::int16_t>(w)});
    tietue(META_SETBKMODE, {1});
}

void Metatiedoston_kirjoittaja::tietue(std::uint16_t funktio,
                                       const std::vector<std::int16_t>& sanat) {
    // Sizes count 16-bit words and include the record's own head: two for the size and one for the
    // function. Two parameters thus make 5 words, or 10 bytes.
    const std::uint32_t koko = static_cast<std::uint32_t>(3 + sanat.size());
    suurin_ = std::max(suurin_, koko);
    put32(tietueet_, koko);
    put16(tietueet_, funktio);
    for (std::int16_t s : sanat)
        put16(tietueet_, static_cast<std::uint16_t>(s));
}

// Returns the slot the player will give this object. The caller must still select it, since
// creating an object does not put it to use.
int Metatiedoston_kirjoittaja::luo_objekti(std::uint16_t funktio,
                                           const std::vector<std::int16_t>& sanat) {
    // A new object takes the lowest free slot, as the player assigns them.
    std::size_t i = 0;
    while (i < varattu_.size() && varattu_[i])
        ++i;
    if (i == varattu_.size()) varattu_.push_back(false);
    varattu_[i] = true;
    tietue(funktio, sanat);
    return static_cast<int>(i);
}

// The new object is created and selected before the old one is deleted, so the object in use is
// never the one deleted. Slots therefore alternate: a first pen takes 0, a second takes 1 and
// frees 0, and a brush made next takes 0. A negative paikka means that nothing of this kind has
// been made yet.
void Metatiedoston_kirjoittaja::vaihda(int& paikka, std::uint16_t funktio,
                                       const std::vector<std::int16_t>& sanat) {
    const int uusi = luo_objekti(funktio, sanat);
    tietue(META_SELECTOBJECT, {static_cast<std::int16_t>(uusi)});
    if (paikka >= 0) {
        tietue(META_DELETEOBJECT, {static_cast<std::int16_t>(paikka)});
        varattu_[static_cast<std::size_t>(paikka)] = false;
    }
    paikka = uusi;
}

void Metatiedoston_kirjoittaja::kynä(const QColor& väri, int leveys) {
    const std::uint32_t c = colorref(väri);
    vaihda(kynä_, META_CREATEPENINDIRECT, {0, static_cast<std::int16_t>(leveys), 0, lo(c), hi(c)});
}

void Metatiedoston_kirjoittaja::ei_kynää() {
    // Style 5 is the empty pen; the player tests for the same number.
    vaihda(kynä_, META_CREATEPENINDIRECT, {5, 0, 0, 0, 0});
}

void Metatiedoston_kirjoittaja::sivellin(const QColor& väri) {
    const std::uint32_t c = colorref(väri);
    vaihda(sivellin_, META_CREATEBRUSHINDIRECT, {0, lo(c), hi(c), 0});
}

void Metatiedoston_kirjoittaja::ei_sivellintä() {
    // Style 1 is the empty brush, so shapes are drawn as outlines only.
    vaihda(sivellin_, META_CREATEBRUSHINDIRECT, {1, 0, 0, 0});
}

void Metatiedoston_kirjoittaja::fontti(int korkeus, bool lihava, const QString& nimi) {
    // At most 31 bytes of the name are kept, so that it fits 32 with its closing zero. A second
    // zero is added when needed to fill whole words: "Arial" becomes 6 bytes, or 3 words.
    QByteArray kasvot = platform::toCp1252(nimi).left(31);
    kasvot.append('\0');
    if (kasvot.size() % 2) kasvot.append('\0');
    // Nine fixed words come before the name. The negative height asks for the height of the
    // characters rather than of the whole line cell; the player takes its absolute value.
    std::vector<std::int16_t> s{static_cast<std::int16_t>(-korkeus),
                                0,
                                0,
                                0,
                                static_cast<std::int16_t>(lihava ? 700 : 400),
                                0,
                                0,
                                0,
                                0};
    for (qsizetype i = 0; i < kasvot.size(); i += 2)
        s.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(kasvot[i]) |
                                              (static_cast<unsigned char>(kasvot[i + 1]) << 8)));
    vaihda(fontti_, META_CREATEFONTINDIRECT, s);
}

// The text colour is a plain setting, not an object, so it takes no slot.
void Metatiedoston_kirjoittaja::tekstiväri(const QColor& väri) {
    const std::uint32_t c = colorref(väri);
    tietue(META_SETTEXTCOLOR, {lo(c), hi(c)});
}

void Metatiedoston_kirjoittaja::monikulmio(const QVector<QPoint>& pisteet) {
    // The point count comes first, then the points with x before y, unlike the other records here.
    std::vector<std::int16_t> s{static_cast<std::int16_t>(pisteet.size())};
    for (const QPoint& p : pisteet)
        s.insert(s.end(), {static_cast<std::int16_t>(p.x()), static_cast<std::int16_t>(p.y())});
    tietue(META_POLYGON, s);
}

void Metatiedoston_kirjoittaja::murtoviiva(const QVector<QPoint>& pisteet) {
    std::vector<std::int16_t> s{static_cast<std::int16_t>(pisteet.size())};
    for (const QPoint& p : pisteet)
        s.insert(s.end(), {static_cast<std::int16_t>(p.x()), static_cast<std::int16_t>(p.y())});
    tietue(META_POLYLINE, s);
}

void Metatiedoston_kirjoittaja::suorakulmio(const QRect& r) {
    // Bottom, right, top, left. Bottom and right lie one past the last pixel: a QRect at 10, 20 of
    // size 30 x 40 is written as 60, 40, 20, 10.
    tietue(META_RECTANGLE, {static_cast<std::int16_t>(r.y() + r.height()),
                            static_cast<std::int16_t>(r.x() + r.width()),
                            static_cast<std::int16_t>(r.y()), static_cast<std::int16_t>(r.x())});
}

void Metatiedoston_kirjoittaja::ellipsi(const QRect& r) {
    tietue(META_ELLIPSE, {static_cast<std::int16_t>(r.y() + r.height()),
                          static_cast<std::int16_t>(r.x() + r.width()),
                          static_cast<std::int16_t>(r.y()), static_cast<std::int16_t>(r.x())});
}

void Metatiedoston_kirjoittaja::teksti(const QPoint& p, const QString& teksti) {
    QByteArray b = platform::toCp1252(teksti);
    // The length is taken before the padding, so the player can drop the extra byte: "abc" is
    // written as length 3 and two words of text, then y and x.
    const auto pituus = static_cast<std::int16_t>(b.size());
    if (b.size() % 2) b.append('\0');
    std::vector<std::int16_t> s{pituus};
    for (qsizetype i = 0; i < b.size(); i += 2)
        s.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(b[i]) |
                                              (static_cast<unsigned char>(b[i + 1]) << 8)));
    s.push_back(static_cast<std::int16_t>(p.y()));
    s.push_back(static_cast<std::int16_t>(p.x()));
    tietue(META_TEXTOUT, s);
}

// Works on a copy of the records, so drawing may go on afterwards and valmis may be called again.
// The player wants the result without its first 22 bytes.
QByteArray Metatiedoston_kirjoittaja::valmis() const {
    QByteArray runko = tietueet_;
    put32(runko, 3);
    put16(runko, META_EOF);
    QByteArray out;
    // Placeable header: key, handle, bounding box, units per inch, reserved, checksum.
    put32(out, 0x9AC6CDD7u);
    put16(out, 0);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<std::uint16_t>(w_));
    put16(out, static_cast<std::uint16_t>(h_));
    put16(out, static_cast<std::uint16_t>(tuumaa_));
    put32(out, 0);
    // The checksum is the XOR of the ten words before it.
    std::uint16_t summa = 0;
    for (int i = 0; i < 20; i += 2)
        summa ^= static_cast<std::uint16_t>(static_cast<unsigned char>(out[i]) |
                                            (static_cast<unsigned char>(out[i + 1]) << 8));
    put16(out, summa);
    // Standard header: type, header size in words, version, size in words,
    // object count, largest record, unused.
    const std::uint32_t sanoja = static_cast<std::uint32_t>((18 + runko.size()) / 2);
    put16(out, 1);
    put16(out, 9);
    put16(out, 0x0300);
    put32(out, sanoja);
    // The slot list never shrinks, so its size is the highest number of objects alive at once, not
    // the number created.
    put16(out, static_cast<std::uint16_t>(varattu_.size()));
    // The value starts at 3, which already covers the end record added above.
    put32(out, suurin_);
    put16(out, 0);
    out.append(runko);
    return out;
}

namespace {

using Objekti = std::variant<std::monostate, QPen, QBrush, QFont>;

// A cursor over little-endian words. It checks no bounds itself, so callers must first make sure
// that the words are there, and it keeps a reference, so the bytes must outlive it.
class Lukija {
  public:
    // Reads words of one record whose size was checked against the bytes left.
    Lukija(const QByteArray& b, qsizetype alku) : b_(b), i_(alku) {}
    std::int16_t s16() {
        const auto v = static_cast<std::int16_t>(static_cast<unsigned char>(b_[i_]) |
                                                 (static_cast<unsigned char>(b_[i_ + 1]) << 8));
        i_ += 2;
        return v;
    }
    std::uint32_t u32() {
        // Two statements fix the order, low word first; inside one expression the order of the two
        // reads would be open.
        const auto a = static_cast<std::uint16_t>(s16());
        const auto b = static_cast<std::uint16_t>(s16());
        return a | (static_cast<std::uint32_t>(b) << 16);
    }
    QByteArray tavut(qsizetype n) {
        QByteArray out = b_.mid(i_, n);
        // An odd count also steps over the padding byte, which keeps the cursor on a word
        // boundary.
        i_ += (n + 1) / 2 * 2;
        return out;
    }

  private:
    const QByteArray& b_;
    qsizetype i_;
};

QColor väri(std::uint32_t c) {
    return colorFromBgr(c);
}

} // namespace

// A result of 0 does not mean that nothing was painted: shapes before a malformed record stay on
// the painter. A well-formed file that draws nothing also gives 0.
int Toista_metatiedosto(QPainter& p, const QByteArray& mf, const QRect& kohde) {
    if (mf.size() < 18) return 0;
    Lukija otsake(mf, 0);
    const auto tyyppi = otsake.s16();
    const auto otsakkeen_koko = otsake.s16();
    // The sizes and counts in the header are not used; each record is checked by itself. Data that
    // still has its placeable header fails here.
    if ((tyyppi != 1 && tyyppi != 2) || otsakkeen_koko != 9) return 0;

    std::vector<Objekti> objektit;
    QPen kynä(Qt::black);
    QBrush sivellin(Qt::white);
    QFont fontti;
    QColor tekstiväri(Qt::black);
    QPoint org(0, 0);
    // Until a record sets the extent, one unit is one unit of the target.
    QSize ext(kohde.width(), kohde.height());
    int piirretty = 0;

    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // Set before the transform, so that kohde is not scaled itself.
    p.setClipRect(kohde);
    // Qt applies the last added step first: the origin is subtracted, the result scaled, then
    // moved to the target. With extent 200 x 100 and a 400 x 300 target at 10, 20, the point 50,
    // 10 lands at 110, 50. A zero extent gives the identity instead of a division by zero.
    const auto muunnos = [&] {
        QTransform t;
        if (ext.width() == 0 || ext.height() == 0) return t;
        t.translate(kohde.x(), kohde.y());
        t.scale(static_cast<double>(kohde.width()) / ext.width(),
                static_cast<double>(kohde.height()) / ext.height());
        t.translate(-org.x(), -org.y());
        return t;
    };
    p.setTransform(muunnos());

    qsizetype kohta = 18;
    bool loppu = false;
    bool virhe = false;
    while (!loppu && !virhe) {
        // Running out of bytes before an end record counts as an error.
        if (kohta + 6 > mf.size()) {
            virhe = true;
            break;
        }
        Lukija alku(mf, kohta);
        const std::uint32_t koko = alku.u32();
        const auto funktio = static_cast<std::uint16_t>(alku.s16());
        // A size below 3 cannot cover the record's own head, and 0 would keep the loop in place
        // for ever. The product is taken in 64 bits so that a huge size cannot wrap round and
        // pass.
        if (koko < 3 || static_cast<qint64>(koko) * 2 > mf.size() - kohta) {
            virhe = true;
            break;
        }
        const qsizetype parametrit = static_cast<qsizetype>(koko) - 3;
        Lukija r(mf, kohta + 6);
        // Moved on before the record is handled, so unknown and ignored records are stepped over
        // as well.
        kohta += 2 * static_cast<qsizetype>(koko);
        // Once an error is set it stays set, and the loop ends after the current record.
        const auto tarvitsee = [&](qsizetype n) {
            if (parametrit < n) virhe = true;
            return !virhe;
        };
        switch (funktio) {
        case META_EOF:
            loppu = true;
            break;
        case META_SETWINDOWORG:
            if (tarvitsee(2)) {
                // Read in a statement of its own, because y is stored first.
                const int y = r.s16();
                org = QPoint(r.s16(), y);
                p.setTransform(muunnos());
            }
            break;
        case META_SETWINDOWEXT:
            if (tarvitsee(2)) {
                const int y = r.s16();
                ext = QSize(r.s16(), y);
                p.setTransform(muunnos());
            }
            break;
        case META_SETTEXTCOLOR:
            if (tarvitsee(2)) tekstiväri = väri(r.u32());
            break;
        case META_CREATEPENINDIRECT:
        case META_CREATEBRUSHINDIRECT:
        case META_CREATEFONTINDIRECT: {
            Objekti o;
            if (funktio == META_CREATEPENINDIRECT && tarvitsee(5)) {
                const int tyyli = r.s16();
                const int leveys = r.s16();
                r.s16();
                const QColor c = väri(r.u32());
                QPen k(c, std::max(0, leveys));
                // Other styles are drawn as solid lines.
                if (tyyli == 5) k = QPen(Qt::NoPen);
                o = k;
            } else if (funktio == META_CREATEBRUSHINDIRECT && tarvitsee(4)) {
                const int tyyli = r.s16();
                const QColor c = väri(r.u32());
                o = tyyli == 1 ? QBrush(Qt::NoBrush) : QBrush(c);
            } else if (funktio == META_CREATEFONTINDIRECT && tarvitsee(9)) {
                const int korkeus = r.s16();
                r.s16();
                r.s16();
                r.s16();
                const int paino = r.s16();
                r.s16();
                r.s16();
                r.s16();
                r.s16();
                // All the words after the nine fixed ones belong to the name, which ends at its
                // first zero byte if it has one.
                const QByteArray kasvot = r.tavut(2 * (parametrit - 9));
                QFont f(platform::fromCp1252(
                    kasvot.left(kasvot.indexOf('\0') < 0 ? kasvot.size() : kasvot.indexOf('\0'))));
                // Qt does not accept a pixel size of zero.
                f.setPixelSize(std::max(1, std::abs(korkeus)));
                // The writer's weights, 700 and 400, fall on either side of this limit.
                f.setBold(paino >= 600);
                o = f;
            }
            if (virhe) break;
            // The lowest free slot takes the new object.
            std::size_t i = 0;
            while (i < objektit.size() && !std::holds_alternative<std::monostate>(objektit[i]))
                ++i;
            if (i == objektit.size()) {
                // Bounds the memory that a file full of create records can take.
                if (objektit.size() >= 4096) {
                    virhe = true;
                    break;
                }
                objektit.emplace_back();
            }
            objektit[i] = o;
            break;
        }
        case META_SELECTOBJECT:
            if (tarvitsee(1)) {
                const int i = r.s16();
                // An index outside the table is ignored, not an error. An emptied slot matches
                // none of the types below and changes nothing.
                if (i < 0 || static_cast<std::size_t>(i) >= objektit.size()) break;
                if (auto* k = std::get_if<QPen>(&objektit[static_cast<std::size_t>(i)])) kynä = *k;
                if (auto* s = std::get_if<QBrush>(&objektit[static_cast<std::size_t>(i)]))
                    sivellin = *s;
                if (auto* f = std::get_if<QFont>(&objektit[static_cast<std::size_t>(i)]))
                    fontti = *f;
            }
            break;
        case META_DELETEOBJECT:
            if (tarvitsee(1)) {
                const int i = r.s16();
                // The current pen, brush and font are copies, so deleting a selected object does
                // not disturb drawing.
                if (i >= 0 && static_cast<std::size_t>(i) < objektit.size())
                    objektit[static_cast<std::size_t>(i)] = {};
            }
            break;
        case META_POLYGON:
        case META_POLYLINE:
            if (tarvitsee(1)) {
                const int n = r.s16();
                // The count word and two words per point must fit: 3 points need 7 words. A
                // negative count skips the record without an error.
                if (n < 0 || !tarvitsee(1 + 2 * static_cast<qsizetype>(n))) break;
                QPolygon pisteet;
                for (int k = 0; k < n; ++k) {
                    const int x = r.s16();
                    pisteet << QPoint(x, r.s16());
                }
                p.setPen(kynä);
                if (funktio == META_POLYGON) {
                    p.setBrush(sivellin);
                    p.drawPolygon(pisteet);
                } else {
                    p.drawPolyline(pisteet);
                }
                ++piirretty;
            }
            break;
        case META_RECTANGLE:
        case META_ELLIPSE:
            if (tarvitsee(4)) {
                const int ala = r.s16();
                const int oikea = r.s16();
                const int ylä = r.s16();
                const int vasen = r.s16();
                // QRect's corners are inclusive, so 1 is taken off to undo the writer's one-past
                // edges.
                const QRect alue(QPoint(vasen, ylä), QPoint(oikea - 1, ala - 1));
                p.setPen(kynä);
                p.setBrush(sivellin);
                if (funktio == META_RECTANGLE)
                    p.drawRect(alue);
                else
                    p.drawEllipse(alue);
                ++piirretty;
            }
            break;
        case META_TEXTOUT:
            if (tarvitsee(1)) {
                const int n = r.s16();
                // Count word, padded text, y and x: a length of 3 needs 5 words.
                if (n < 0 || !tarvitsee(1 + (n + 1) / 2 + 2)) break;
                const QString teksti = platform::fromCp1252(r.tavut(n));
                const int y = r.s16();
                const int x = r.s16();
                p.setFont(fontti);
                p.setPen(tekstiväri);
                // The record gives the top of the text, while drawText wants the baseline, so the
                // ascent is added.
                p.drawText(QPoint(x, y + QFontMetrics(fontti).ascent()), teksti);
                ++piirretty;
            }
            break;
        default:
            // Records this player does not know are skipped.
            break;
        }
    }
    // Each way out of the loop comes through here, so the caller's painter state is restored after
    // an error too.
    p.restore();
    if (virhe) return 0;
    return piirretty > 0 ? -1 : 0;
}

} // namespace platform
