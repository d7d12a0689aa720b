/*
 * Splits, cleans and codes texts, looks up exercise types by name, checks paths, sets damaged
 * files aside and finds the font size at which a text fits a box. Two pieces of state outlive a
 * call: the list of type names in Konteksti() and the measurer held in this file. The name list
 * must be filled before a type is looked up, and the reset empties it again. Font fitting goes
 * through whichever measurer is set at that moment.
 */
#include "startup/apurutiinit.h"

#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/twips.h"
#include "platform/vb.h"
#include "startup/konteksti.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>

namespace startup {

namespace {

constexpr double kTwipsPerPixel = platform::kTwipsPerPixel;

// Width is that of the widest line, height is the line height times the number of lines; an empty
// text still counts as one line.
std::pair<int, int> mittaaQt(const QString& teksti, const QString& fontti, float koko) {
    QFont f(fontti);
    f.setPointSizeF(koko);
    const QFontMetricsF m(f);
    double leveys = 0;
    const QStringList rivit = teksti.split(u'\n');
    for (const QString& r : rivit)
        leveys = std::max(leveys, m.horizontalAdvance(r));
    const double korkeus = m.height() * rivit.size();
    return {static_cast<int>(leveys * kTwipsPerPixel), static_cast<int>(korkeus * kTwipsPerPixel)};
}

Tekstimittari mittari = mittaaQt;

} // namespace

void Alusta_harjoitustyypit() {
    // The empty first entry makes a name's position its type number: "Osuma" is 1, "Tripla" 11.
    Konteksti().Harjoitustyyppinimet = {QString(),
                                        QStringLiteral("Osuma"),
                                        QStringLiteral("Ristikko"),
                                        QStringLiteral("Kuuntelu"),
                                        QStringLiteral("Järjestys"),
                                        QStringLiteral("Yhdistely"),
                                        QStringLiteral("Aukko"),
                                        QStringLiteral("Cloze"),
                                        QStringLiteral("Valinta"),
                                        QStringLiteral("Muunnos"),
                                        QStringLiteral("Sääntö"),
                                        QStringLiteral("Tripla")};
}

std::int16_t Hae_harjoitustyypin_numero(const QString& nimi) {
    // Starting past the empty entry makes an empty name give -1.
    for (qsizetype i = 1; i < Konteksti().Harjoitustyyppinimet.size(); ++i)
        if (Konteksti().Harjoitustyyppinimet[i] == nimi) return static_cast<std::int16_t>(i);
    return -1;
}

QStringList Pilko_teksti(const QString& teksti, const QString& erotin) {
    // True for an empty text too; a text of blanks alone gives one empty part, even when the
    // separator is a blank.
    if (teksti.count(u' ') == teksti.size()) return {QString()};
    QStringList osat;
    qsizetype alku = 0;
    while (true) {
        // An empty separator would never move the search forward, so the text then stays whole.
        const qsizetype kohta = erotin.isEmpty() ? -1 : teksti.indexOf(erotin, alku);
        if (kohta < 0) break;
        // Checked before the append: 10000 separators still pass, and the last part makes 10001.
        if (osat.size() >= 10000) throw LiianMontaOsaa();
        osat.append(teksti.mid(alku, kohta - alku));
        alku = kohta + erotin.size();
    }
    osat.append(teksti.mid(alku));
    return osat;
}

bool Tiedosto_olemassa(QString& polku, int tila) {
    try {
        polku = platform::Trim(polku);
        if (polku.isEmpty()) return false;
        if (tila == 1) return platform::plainFileExists(polku);
        // The caller's path gets its separator even when the folder turns out not to exist.
        if (!platform::endsWithSeparator(polku)) polku += platform::kSep;
        return platform::folderExists(polku);
    } catch (const std::exception&) {
        return false;
    }
}

bool Onko_aksenttikirjain(const QString& merkki) {
    if (merkki.size() != 1) return false;
    const int k = platform::cp1252Code(merkki[0]);
    // The gaps leave out Æ, Ç, Ð, × and Ø; small letters give false.
    return (k >= 192 && k <= 197) || (k >= 200 && k <= 207) || (k >= 209 && k <= 214) ||
           (k >= 217 && k <= 221);
}

QString Korjaa_heittomerkit(const QString& teksti) {
    QString t = teksti;
    for (QChar c : {QChar(0x00B4), QChar(u'`'), QChar(0x2019), QChar(0x2018)})
        t.replace(c, u'\'');
    return t;
}

QString Muodosta_bittikoodi(int merkkikoodi, int tyyli) {
    QString s = QStringLiteral("#") + platform::cp1252Char(merkkikoodi);
    if (tyyli < 0 || tyyli > 7) return s;
    // Highest bit first: style 5 gives "101".
    for (int bitti = 2; bitti >= 0; --bitti)
        s += (tyyli >> bitti) & 1 ? u'1' : u'0';
    return s;
}

void Aseta_tekstimittari(Tekstimittari m) {
    // An empty function brings back the Qt measurer, so there is always one to call.
    mittari = m ? std::move(m) : Tekstimittari(mittaaQt);
}

// Halves the range between low and high until they are neighbours. If 20 fits and 21 does not, 8
// to 48 tries 28, 18, 23, 20 and 21, then returns 20.
float Sovita_fonttikoko(const QString& teksti, const QString& fontti, int leveys, int korkeus,
                        int pienin, int suurin) {
    int low = pienin == 0 ? 8 : pienin;
    int high = suurin == 0 ? 48 : suurin;
    int koko = (low + high) / 2;
    do {
        const auto [w, h] = mittari(teksti, fontti, static_cast<float>(koko));
        // A text exactly as wide or as high as the box counts as too large.
        const bool liian_suuri = (leveys != 0 && w >= leveys) || (korkeus != 0 && h >= korkeus);
        if (liian_suuri)
            high = koko;
        else if (high - low > 1)
            low = koko;
        koko = (low + high) / 2;
    } while (high - low > 1);
    return static_cast<float>(koko);
}

std::int32_t Tikkilaskuri() {
    // Keeps the low 32 bits, so the count turns negative after 2147483647 and wraps.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(platform::clock().monotonicMs()));
}

QString Siirrä_sivuun(const QString& polku) {
    const QString lähde = platform::resolveCase(polku);
    const QString leima = platform::clock().now().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    for (int n = 0; n < 100; ++n) {
        const QString kohde = lähde + u'.' + leima +
                              (n == 0 ? QString() : QStringLiteral("_%1").arg(n)) +
                              QStringLiteral(".vioittunut");
        // A taken name leads to "_1", up to "_99"; a failed rename ends the search at once.
        if (QFileInfo::exists(kohde)) continue;
        // A rename never replaces an existing file.
        return QFile::rename(lähde, kohde) ? kohde : QString();
    }
    return {};
}

void Nollaa_apurutiinit() {
    Konteksti().Harjoitustyyppinimet.clear();
    mittari = mittaaQt;
}

} // namespace startup
