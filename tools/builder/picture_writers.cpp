// The picture maker of the demo course: plain, labelled placeholder pictures
// and drawn scenes, made with QPainter and stored as JPEG, Windows bitmap or
// placeable metafile.
#include "builder/builder.h"
#include "builder/hit_pictures.h"
#include "builder/picture_scenes.h"
#include "builder/rule_pictures.h"

#include "platform/metatiedosto.h"
#include "platform/record.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstring>

namespace builder {
namespace {

// The default is used only when the "colors" list has no entry at that index. An entry that is
// present is taken as it stands, whatever it holds.
QColor väri(const QJsonObject& k, int i, const QColor& oletus) {
    const QJsonArray v = k.value(QStringLiteral("colors")).toArray();
    return i < v.size() ? QColor(v.at(i).toString()) : oletus;
}

// The default applies unless "size" has exactly two elements, so a list of one or three numbers is
// ignored as a whole.
QSize koko(const QJsonObject& k, QSize oletus) {
    const QJsonArray s = k.value(QStringLiteral("size")).toArray();
    if (s.size() != 2) return oletus;
    return QSize(s.at(0).toInt(), s.at(1).toInt());
}

// The floor of 6 pixels keeps small pictures legible and keeps the size positive, which QFont
// requires: a caption of h / 24 in a picture 96 high would otherwise ask for 4.
QFont fontti(int pikselit, bool lihava = true) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(std::max(6, pikselit));
    f.setBold(lihava);
    return f;
}

// Writes the text centred in the rectangle, shrinking the font until it fits.
void teksti(QPainter& p, const QRect& alue, const QString& t, const QColor& c, int koko) {
    if (t.isEmpty()) return;
    QFont f = fontti(koko);
    // Only the width is measured, and shrinking stops at 6 pixels, so a very long text can still
    // run past its rectangle. The 4 pixels leave a margin of 2 on either side of the centred text.
    while (f.pixelSize() > 6 && QFontMetrics(f).horizontalAdvance(t) > alue.width() - 4)
        f.setPixelSize(f.pixelSize() - 1);
    p.setFont(f);
    p.setPen(c);
    p.drawText(alue, Qt::AlignCenter, t);
}

// Cells are 41 pixels apart with a 25 pixel shape 8 pixels in, so cell 2 spans x 90 to 114.
// Antialiasing is off so that each pixel is either the icon colour or untouched background;
// blended edge pixels would make the mask's test against white unreliable.
void piirräIkonit(QPainter& p, int solut, const QColor& c) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (int i = 0; i < solut; ++i) {
        const QRect r(i * 41 + 8, 8, 25, 25);
        switch (i % 4) {
        case 0:
            p.drawEllipse(r);
            break;
        case 1:
            p.drawRect(r);
            break;
        case 2:
            p.drawPolygon(
                QPolygon({r.bottomLeft(), r.bottomRight(), QPoint(r.center().x(), r.top())}));
            break;
        default:
            // Two crossing bars form a plus: taking 9 pixels off both sides of 25 leaves a bar 7
            // thick.
            p.drawRect(r.adjusted(0, 9, 0, -9));
            p.drawRect(r.adjusted(9, 0, -9, 0));
            break;
        }
    }
}

} // namespace

// Chooses the drawing by the "draw" value. The specialised drawers are tried first, then the kinds
// handled here, and a kind nobody knows ends as a plain labelled card, not as an error.
QImage piirräKuva(const QJsonObject& k) {
    // A null image means the description is not for this drawer, and the work goes on below.
    if (QImage palkki = piirräPalkkikuva(k); !palkki.isNull()) return palkki;
    const QString laji = k.value(QStringLiteral("draw")).toString();
    const QSize s = koko(k, QSize(320, 240));
    const QString nimi = k.value(QStringLiteral("label")).toString();
    const QColor c1 = väri(k, 0, QColor(QStringLiteral("#3a6ea5")));
    const QColor c2 = väri(k, 1, QColor(QStringLiteral("#d8e4f0")));
    // The format has 32 bits a pixel, which the mask branch relies on when it treats a row as an
    // array of QRgb.
    QImage kuva(s, QImage::Format_RGB32);
    kuva.fill(Qt::white);
    QPainter p(&kuva);
    p.setRenderHint(QPainter::Antialiasing, true);
    const int w = s.width();
    const int h = s.height();
    // The chain stops at the first drawer that returns true, so the order matters if two of them
    // ever accept the same kind.
    if (piirräNäkymä(p, laji, s) ||
        piirräLaitekuva(p, laji, s, k.value(QStringLiteral("pressed")).toBool()) ||
        piirräOsumalaite(p, laji, s, k.value(QStringLiteral("pressed")).toBool())) {
        // A scene of its own; it needs neither label nor colours.
    } else if (laji == QStringLiteral("scene")) {
        QLinearGradient taivas(0, 0, 0, h);
        taivas.setColorAt(0, c1);
        taivas.setColorAt(1, c2);
        p.fillRect(kuva.rect(), taivas);
        p.setBrush(QColor(QStringLiteral("#f4d03f")));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(w * 5 / 6, h / 5), h / 10, h / 10);
        p.setBrush(QColor(QStringLiteral("#5d8a3a")));
        // The extra row makes up for rounding down: with h = 242 the ground starts at 181 and h /
        // 4 is 60, which would leave the last row uncovered.
        p.drawRect(0, h * 3 / 4, w, h / 4 + 1);
        p.setBrush(QColor(QStringLiteral("#b5651d")));
        p.drawRect(w / 12, h / 2, w / 6, h / 4);
        p.setBrush(QColor(QStringLiteral("#8e2c1f")));
        // The roof overhangs the walls by 6 pixels on both sides. At 320 x 240 the walls start at
        // x 26 and are 53 wide, and the roof runs from 20 to 85 with its top at (52, 90).
        p.drawPolygon(QPolygon({QPoint(w / 12 - 6, h / 2), QPoint(w / 12 + w / 6 + 6, h / 2),
                                QPoint(w / 12 + w / 12, h / 2 - h / 8)}));
        // The title keeps clear of the sun in the upper right corner.
        const int aurinko = w * 5 / 6 - h / 10 - 4;
        // At 320 x 240 the sun is centred at x 266 with radius 24, so the title gets the first 238
        // pixels and is centred in those, not in the whole picture.
        teksti(p, QRect(0, h / 10, aurinko, h / 4), nimi, Qt::white, h / 8);
        // The subtitle may use the full width because it starts below the sun: at height 240 the
        // sun ends at 72 and this rectangle begins at 80.
        teksti(p, QRect(0, h / 3, w, h / 8), k.value(QStringLiteral("sublabel")).toString(),
               Qt::white, h / 16);
    } else if (laji == QStringLiteral("item")) {
        // The border grows with the picture, 6 pixels at width 320. Half of it falls outside the
        // rectangle, and the inset of 4 below leaves room for that.
        p.setPen(QPen(c1, std::max(2, w / 50)));
        p.setBrush(c2);
        p.drawRoundedRect(kuva.rect().adjusted(4, 4, -5, -5), 12, 12);
        // The thing itself, with no caption: a caption would make matching a
        // word with its picture a reading task. Without the emoji font the
        // card keeps its caption so that the build still works.
        if (!piirräEmoji(p, k.value(QStringLiteral("emoji")).toString(), s)) {
            p.setBrush(c1);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPoint(w / 2, h / 3), h / 6, h / 6);
            teksti(p, QRect(0, h / 2, w, h / 2 - 8), nimi, QColor(QStringLiteral("#202020")),
                   h / 6);
        }
    } else if (laji == QStringLiteral("background")) {
        QLinearGradient g(0, 0, w, h);
        g.setColorAt(0, c1);
        g.setColorAt(1, c2);
        p.fillRect(kuva.rect(), g);
        p.setPen(QPen(QColor(255, 255, 255, 40), std::max(1, w / 80)));
        // The stripes rise by h over a run of h, so starting at -h is what covers the upper left
        // corner. The minimum step of 8 also keeps the loop moving when w / 12 is 0.
        for (int x = -h; x < w; x += std::max(8, w / 12))
            p.drawLine(x, h, x + h, 0);
        // The name stays clear of the bars that cover the picture's top and
        // bottom rows in the menu, down to an 800 x 600 screen.
        teksti(p, QRect(w / 2, h * 7 / 10, w / 2, h / 10), nimi, QColor(255, 255, 255, 160),
               h / 24);
    } else if (laji == QStringLiteral("button")) {
        // The second colour shows in the corners outside the rounded face.
        p.fillRect(kuva.rect(), c2);
        p.setPen(QPen(c1.darker(140), 1));
        p.setBrush(c1);
        p.drawRoundedRect(kuva.rect().adjusted(1, 1, -2, -2), h / 4, h / 4);
        if (k.value(QStringLiteral("pressed")).toBool()) {
            // Pressed: a sunken face with a light rim, the caption moved down and right.
            p.setPen(QPen(QColor(QStringLiteral("#ffd24a")), 2));
            // Without a brush the next rectangle draws only the rim and leaves the face as it is.
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(kuva.rect().adjusted(2, 2, -3, -3), h / 4, h / 4);
            p.setPen(QPen(c1.darker(200), 2));
            p.drawLine(4, 4, w - 5, 4);
            p.drawLine(4, 4, 4, h - 5);
            teksti(p, kuva.rect().translated(1, 1), nimi, Qt::white, h / 2);
        } else {
            teksti(p, kuva.rect(), nimi, Qt::white, h / 2);
        }
    } else if (laji == QStringLiteral("bar")) {
        // Button faces at 0 and 57, a background tile at 171, the two ends at 248 and 263.
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, c2);
        g.setColorAt(1, c1);
        p.fillRect(kuva.rect(), g);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(c2.lighter(130), 1));
        p.setBrush(c2);
        // The positions are fixed and do not scale: the last piece ends at 263 + 15 = 278, so a
        // narrower picture loses part of the strip. The second face starts 2 pixels lower than the
        // first, but both end at the same row.
        p.drawRoundedRect(QRect(2, 2, 52, h - 5), 6, 6);
        p.setBrush(c1);
        p.drawRoundedRect(QRect(59, 4, 52, h - 7), 6, 6);
        p.fillRect(QRect(248, 0, 15, h), c1.darker(130));
        p.fillRect(QRect(263, 0, 15, h), c1.darker(130));
    } else if (laji == QStringLiteral("icons") || laji == QStringLiteral("mask")) {
        // Only whole cells are drawn, 7 at width 320, and the rest of the strip stays white. A
        // strip narrower than one cell still gets one icon.
        const int solut = std::max(1, w / 41);
        piirräIkonit(p, solut, QColor(QStringLiteral("#1f2f4f")));
        // The painter must be finished before the rows are rewritten directly below.
        p.end();
        // The mask is white wherever the icon strip has pixels and black elsewhere.
        if (laji == QStringLiteral("mask")) {
            for (int y = 0; y < h; ++y) {
                // The test ignores the top byte and compares colour alone. Since the mask starts
                // from the same drawing as the icons, the two line up pixel for pixel when their
                // sizes are equal.
                auto* r = reinterpret_cast<QRgb*>(kuva.scanLine(y));
                for (int x = 0; x < w; ++x)
                    r[x] = (r[x] & 0xFFFFFF) == 0xFFFFFF ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            }
        }
        return kuva;
    } else {
        p.fillRect(kuva.rect(), c1);
        teksti(p, kuva.rect(), nimi, c2, h / 5);
    }
    p.end();
    return kuva;
}

// The buffer writes straight into the returned array. A failed save throws, so a partly written
// picture is never handed on.
QByteArray jpegTavut(const QImage& kuva, int laatu) {
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    if (!kuva.save(&b, "JPEG", laatu)) throw BuildError("cannot encode a JPEG picture");
    return out;
}

// Writes an uncompressed bitmap by hand: a 14 byte file header, a 40 byte info header, a palette
// for 8 bits only, then the rows. The fields must keep this order and these widths.
QByteArray bmpTavut(const QImage& kuva, int bitit) {
    if (bitit != 8 && bitit != 16 && bitit != 24 && bitit != 32)
        throw BuildError("unsupported bitmap depth");
    // Depths other than 8 all go through 32 bit pixels, so the row loops below can read QRgb
    // whatever format came in.
    QImage lähde = bitit == 8 ? kuva.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither)
                              : kuva.convertToFormat(QImage::Format_RGB32);
    const int w = lähde.width();
    const int h = lähde.height();
    // Rows are padded to a multiple of 4 bytes: 10 pixels at 24 bits need 30 bytes and take 32.
    const int rivi = ((w * bitit + 31) / 32) * 4;
    const int paletti = bitit == 8 ? 1024 : 0;
    // The pixels start at 54, or at 1078 when the 1024 byte palette comes first.
    const int bitienAlku = 14 + 40 + paletti;
    platform::RecordWriter r;
    r.byte('B');
    r.byte('M');
    r.i32(bitienAlku + rivi * h);
    r.i32(0);
    r.i32(bitienAlku);
    r.i32(40);
    r.i32(w);
    // A positive height declares the rows to be stored bottom up, which is why the row loop runs
    // from the last line to the first.
    r.i32(h);
    r.i16(1);
    r.i16(static_cast<std::int16_t>(bitit));
    r.i32(0);
    r.i32(rivi * h);
    r.i32(2835);
    r.i32(2835);
    r.i32(bitit == 8 ? 256 : 0);
    r.i32(0);
    QByteArray out = r.data();
    if (bitit == 8) {
        const QVector<QRgb> taulu = lähde.colorTable();
        // The header promises 256 entries, so a shorter colour table is filled up with black;
        // otherwise the pixels would not begin at the stated offset. Each entry is blue, green,
        // red and a zero.
        for (int i = 0; i < 256; ++i) {
            const QRgb c = i < taulu.size() ? taulu[i] : qRgb(0, 0, 0);
            out.append(static_cast<char>(qBlue(c)));
            out.append(static_cast<char>(qGreen(c)));
            out.append(static_cast<char>(qRed(c)));
            out.append('\0');
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        // A fresh zeroed row leaves the padding, and the fourth byte of a 32 bit pixel, at zero.
        QByteArray r2(rivi, '\0');
        const uchar* s = lähde.constScanLine(y);
        if (bitit == 8) {
            std::memcpy(r2.data(), s, static_cast<std::size_t>(w));
        } else if (bitit == 16) {
            // Five bits each of red, green and blue.
            const auto* px = reinterpret_cast<const QRgb*>(s);
            for (int x = 0; x < w; ++x) {
                // Dropping the low three bits turns 255 into 31, so pure red becomes 0x7C00 and is
                // stored low byte first as 00 7C.
                const auto v = static_cast<std::uint16_t>(
                    ((qRed(px[x]) >> 3) << 10) | ((qGreen(px[x]) >> 3) << 5) | (qBlue(px[x]) >> 3));
                r2[x * 2] = static_cast<char>(v & 0xFF);
                r2[x * 2 + 1] = static_cast<char>(v >> 8);
            }
        } else {
            const auto* px = reinterpret_cast<const QRgb*>(s);
            const int askel = bitit / 8;
            for (int x = 0; x < w; ++x) {
                r2[x * askel] = static_cast<char>(qBlue(px[x]));
                r2[x * askel + 1] = static_cast<char>(qGreen(px[x]));
                r2[x * askel + 2] = static_cast<char>(qRed(px[x]));
            }
        }
        out.append(r2);
    }
    return out;
}

// Reads the same size, colours and label as the pixel pictures but ignores "draw": the composition
// is fixed and scales with the size. The full rectangle comes first because the later shapes lie
// on top of it.
QByteArray metatiedostoTavut(const QJsonObject& k) {
    const QSize s = koko(k, QSize(300, 300));
    const QColor c1 = väri(k, 0, QColor(QStringLiteral("#3a6ea5")));
    const QColor c2 = väri(k, 1, QColor(QStringLiteral("#f0f0f0")));
    const int w = s.width();
    const int h = s.height();
    platform::Metatiedoston_kirjoittaja m(w, h);
    m.kynä(c1.darker(150), 2);
    m.sivellin(c2);
    m.suorakulmio(QRect(0, 0, w, h));
    m.sivellin(c1);
    m.ellipsi(QRect(w / 4, h / 8, w / 2, h / 3));
    m.sivellin(c1.lighter(140));
    m.monikulmio({QPoint(w / 8, h * 3 / 4), QPoint(w * 7 / 8, h * 3 / 4), QPoint(w / 2, h / 2)});
    m.murtoviiva({QPoint(w / 8, h * 7 / 8), QPoint(w * 7 / 8, h * 7 / 8)});
    const QString nimi = k.value(QStringLiteral("label")).toString();
    if (!nimi.isEmpty()) {
        m.fontti(h / 10, true);
        m.tekstiväri(QColor(QStringLiteral("#202020")));
        m.teksti(QPoint(w / 8, h * 3 / 4 + h / 40), nimi);
    }
    return m.valmis();
}

// Returns an empty text when there is nothing to report: the font is there, or no item picture
// asks for an emoji. Otherwise it counts pictures listed directly in the manifest and those inside
// its packages.
QString emojihuomautus(const QString& sourceDir, const QJsonObject& manifest,
                       bool fonttiAsennettu) {
    if (fonttiAsennettu) return {};
    int kuvia = 0;
    // Counts an entry only if it draws an item and its emoji is more than blanks, since other
    // kinds do not depend on the font.
    const auto laske = [&kuvia](const QJsonObject& kuvaus) {
        if (kuvaus.value(QStringLiteral("draw")).toString() == QStringLiteral("item") &&
            !kuvaus.value(QStringLiteral("emoji")).toString().trimmed().isEmpty())
            ++kuvia;
    };
    for (const QJsonValue v : manifest.value(QStringLiteral("files")).toArray()) {
        const QJsonObject e = v.toObject();
        const QString laji = e.value(QStringLiteral("kind")).toString();
        if (laji == QStringLiteral("picture")) laske(e);
        if (laji != QStringLiteral("package")) continue;
        // A source the package writer cannot read is its fault to report.
        QFile f(sourceDir + e.value(QStringLiteral("source")).toString());
        if (!f.open(QIODevice::ReadOnly)) continue;
        // Text that does not parse as JSON yields an empty list here and adds nothing to the
        // count. Members are counted directly; a package within a package is not opened.
        for (const QJsonValue m : QJsonDocument::fromJson(f.readAll())
                                      .object()
                                      .value(QStringLiteral("members"))
                                      .toArray())
            laske(m.toObject());
    }
    if (kuvia == 0) return {};
    return QStringLiteral("the colour emoji font \"%1\" is not installed: %2 item pictures are "
                          "drawn as captioned cards instead of their emoji (install "
                          "fonts-noto-color-emoji and build again)")
        .arg(emojifontinNimi())
        .arg(kuvia);
}

void addPictureWriters(WriterTable& table) {
    // One drawn picture as a file of its own; the format follows the target's extension.
    table[QStringLiteral("picture")] = [](const Context& c) {
        // The entry is copied because the context is const and the shared member encoder is given
        // its file name under "path", while a manifest entry has it under "target".
        QJsonObject j = c.entry;
        j[QStringLiteral("path")] = j.value(QStringLiteral("target"));
        writeTarget(c.target(), jäsenenTavut(c, j));
    };
}

} // namespace builder
