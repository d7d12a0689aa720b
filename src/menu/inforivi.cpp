/*
 * Measures and shortens marked-up info text, draws the exercise-number field and computes the
 * progress step of the bar. Measuring walks through the text tag by tag and switches the font of
 * the window's picture box as it goes, so each width depends on the style in force. Fitting calls
 * it repeatedly and restores the plain font at the end. Text, number field and progress live in
 * the shared menu state, and the drawing functions read them from there.
 */
#include "menu/inforivi.h"

#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"
#include "menu/palkkipiirto.h"
#include "menu/valikkotila.h"
#include "platform/colors.h"
#include "platform/vb.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace menu {

namespace {

const QChar kMerkki = QChar(0x00A4); // "¤"
const QString kPisteet = QStringLiteral("...");

// A tag cut off by the end of the text reads as if its missing flags were "0".
QChar merkki(const QString& koodi, int i) {
    return i < koodi.size() ? koodi[i] : QChar(u'0');
}

} // namespace

// The style at the start is the one the box already has, so consecutive calls continue in the
// style of the text measured before.
std::int32_t Mittaa_infoteksti(Palkkilomake& lomake, const QString& teksti) {
    Palkkipinta& pinta = lomake.picPalkki();
    QString loput = teksti;
    qsizetype kulutettu = 0;
    std::int32_t leveys = 0;
    // kulutettu counts tag characters alone. Plain text is cut from loput instead, and the loop
    // then ends when no "#" is left.
    while (kulutettu < teksti.size()) {
        const qsizetype p = loput.indexOf(u'#');
        if (p < 0) {
            leveys += Tekstin_leveys(pinta, loput);
            break;
        }
        if (p == 0) {
            const QString koodi = loput.left(5);
            if (merkki(koodi, 1) != u'@') {
                pinta.Fontti.setBold(merkki(koodi, 2) != u'0');
                pinta.Fontti.setItalic(merkki(koodi, 3) != u'0');
                pinta.Fontti.setUnderline(merkki(koodi, 4) != u'0');
            }
            loput.remove(0, 5);
            kulutettu += 5;
        } else {
            leveys += Tekstin_leveys(pinta, loput.left(p));
            loput.remove(0, p);
        }
    }
    return leveys;
}

// The positions of the Inforivi object must be set beforehand, as the available width comes from
// them. The stored result has lost its "¤" marks, so a second call would treat the whole text as
// the part to shorten.
void Sovita_infoteksti(Palkkilomake& lomake) {
    QString alku;
    QString keski = menu::Valikon_tila().Infoteksti;
    QString loppu;
    // Text without a mark is all middle, and with a single mark everything after it is the middle.
    if (const qsizetype a = menu::Valikon_tila().Infoteksti.indexOf(kMerkki); a >= 0) {
        alku = menu::Valikon_tila().Infoteksti.left(a);
        keski = menu::Valikon_tila().Infoteksti.mid(a + 1);
        if (const qsizetype b = keski.indexOf(kMerkki); b >= 0) {
            loppu = keski.mid(b + 1);
            keski = keski.left(b);
        }
    }
    const Palkkipainike& rivi = menu::Valikon_tila().Infoobjektit[Inforivi];
    const std::int32_t tila = (rivi.Loppu - rivi.Alku) - Infopalat.Kentän_vasen.Leveys -
                              Infopalat.Kentän_oikea.Leveys - Mittaa_infoteksti(lomake, alku);
    std::int32_t keskitila = tila - Mittaa_infoteksti(lomake, loppu);
    // With 16 pixels or less left for the middle, the middle is dropped and the tail is shortened
    // in its place. With 100 pixels after the head and a tail of 90, 10 remain, so the tail gets
    // the full 100.
    if (keskitila <= 16) {
        keski = loppu;
        loppu.clear();
        keskitila = tila;
    }
    if (Mittaa_infoteksti(lomake, keski) > keskitila) {
        keski += kPisteet;
        // Ends at the latest when nothing but the dots is left.
        while (keski.size() > kPisteet.size()) {
            const qsizetype n = keski.size();
            // The three dots are preceded by the five characters of a tag, so its "#" stands eight
            // from the end: "ab#n100..." has 10 characters and a "#" at index 2, and becomes
            // "ab...".
            if (keski.contains(u'#') && n >= 8 && keski[n - 8] == u'#') {
                // A whole tag just before the dots goes at once.
                keski = keski.left(n - 8) + kPisteet;
                continue;
            }
            // Four characters go and the dots come back, so the text loses one character per
            // round.
            keski = keski.left(n - 4) + kPisteet;
            if (Mittaa_infoteksti(lomake, keski) <= keskitila) break;
        }
    }
    menu::Valikon_tila().Infoteksti = alku + keski + loppu;
    Palkkipinta& pinta = lomake.picPalkki();
    // Measuring has left the style of the last tag in the box, and the box keeps its font between
    // drawings.
    pinta.Fontti.setBold(false);
    pinta.Fontti.setItalic(false);
    pinta.Fontti.setUnderline(false);
    pinta.Tekstiväri = 0xFFFFFF;
}

QString Riisu_muotoilu(const QString& teksti) {
    QString t = teksti;
    t.remove(kMerkki);
    // Each round removes at least the "#" itself, so the loop ends even with a cut-off tag.
    // "a#n100b" becomes "ab".
    for (qsizetype p = t.indexOf(u'#'); p >= 0; p = t.indexOf(u'#'))
        t.remove(p, 5);
    return t;
}

void Aseta_harjoitusnumero(const QString& teksti, Palkkilomake& lomake) {
    menu::Valikon_tila().Harjoitusnumerokenttä.Teksti = teksti;
    Piirrä_harjoitusnumero(lomake);
}

void Piirrä_harjoitusnumero(Palkkilomake& lomake) {
    Palkkipinta& pinta = lomake.picPalkki();
    QImage& kuva = pinta.Kuva();
    const Palkkipainike& kenttä = menu::Valikon_tila().Infoobjektit[Numerokenttä];
    // The background is painted first and so wipes the previous number and cursor.
    Venytä_pala(kuva, QRect(kenttä.Alku, 0, 48, 41), menu::Valikon_tila().Palkkikuvat.infobar.hdc(),
                Infopalat.Kentän_pohja);
    const QString& teksti = menu::Valikon_tila().Harjoitusnumerokenttä.Teksti;
    // The text is centred in the field. With Alku 100, Loppu 148 and a text 21 wide, 100 + 24 -
    // 10.5 is 113.5, which rounds to the even 114.
    const int x = static_cast<int>(platform::roundHalfEven(
        kenttä.Alku + ((kenttä.Loppu - kenttä.Alku) / 2.0 - Tekstin_leveys(pinta, teksti) / 2.0)));
    const int y = 20;
    Kirjoita_teksti(pinta, x, y, teksti);
    const auto& n = menu::Valikon_tila().Harjoitusnumerokenttä;
    // The cursor shows in just one blink phase and while a number is being typed; a painter can't
    // be opened on a null image.
    if (n.Vilkkuvaihe == -1 && n.Kohdistin >= 0 && !kuva.isNull()) {
        // The insertion point may lie beyond a text that has become shorter, so it is held to the
        // text's end.
        const qsizetype c = std::min<qsizetype>(n.Kohdistin, teksti.size());
        const int x2 = x + Tekstin_leveys(pinta, teksti.left(c));
        const QColor väri = platform::colorFromBgr(static_cast<std::uint32_t>(pinta.Tekstiväri));
        QPainter p(&kuva);
        p.setPen(väri);
        p.drawLine(x2, y + 1, x2, y + Tekstin_korkeus(pinta) - 2);
    }
    pinta.Päivitä();
}

void Aloita_numeron_syöttö() {
    // The number field belongs to the main menu, so a running exercise leaves it untouched.
    if (menu::Valikon_tila().HarjoitusKäynnissä == -1) return;
    menu::Valikon_tila().Harjoitusnumerokenttä.Kohdistin = 0;
    menu::Valikon_tila().Harjoitusnumerokenttä.Vilkkuvaihe = -1;
    menu::Valikon_tila().Harjoitusnumerokenttä.Teksti.clear();
    if (menu::Valikon_tila().Päävalikkolomake)
        Piirrä_harjoitusnumero(*menu::Valikon_tila().Päävalikkolomake);
}

void Aseta_edistyminen(Palkkilomake* lomake, float arvo, float maksimi) {
    // The negated comparison also catches a maximum that is not a number.
    if (arvo == 0 || !(maksimi > 0) || !std::isfinite(arvo) || !std::isfinite(maksimi)) {
        menu::Valikon_tila().Edistyminen = 0;
    } else {
        // The maximum is split into 14 steps and a started step counts. With a maximum of 28 a
        // step is 2, so 7 gives 3 + 1 = 4 and 28 gives 14 + 1 = 15.
        const float askel = maksimi / 14.0F;
        const double e = platform::Int(static_cast<double>(arvo / askel)) + 1;
        // Limiting comes before the cast, since a value too large for the integer type has no
        // defined conversion.
        menu::Valikon_tila().Edistyminen = static_cast<std::int16_t>(std::clamp(e, 0.0, 15.0));
    }
    if (lomake) Piirrä_palkki(*lomake);
}

void Nollaa_inforivi() {
    // The default field has Kohdistin -1, so number entry ends as well.
    menu::Valikon_tila().Harjoitusnumerokenttä = Harjoitusnumerokenttä_t{};
}

} // namespace menu
