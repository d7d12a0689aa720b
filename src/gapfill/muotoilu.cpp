/*
 * Turns the loaded gap exercise into what the learner sees: blanks in the gaps, numbers before
 * them, the instruction above and captions for topic references. Muotoile_aukot leads: it takes
 * one placeholder from Muodosta_aukkotäyte, walks the gaps in AukkoJärjestys, and has
 * Kirjoita_aukkoon replace each text before a number goes in front. These edits shift positions,
 * so the gap bounds, picture places and sound places must keep up within each round. Guards on the
 * shared flags mark the edits as the program's own. Lisää_ohjeteksti works apart, in the TempTX
 * work document.
 */
#include "gapfill/muotoilu.h"

#include "exercise/aiheluettelo.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/aukkovirheet.h"
#include "platform/cp1252.h"
#include "platform/richtext_hold.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"
#include "startup/viestit.h"

#include <algorithm>
#include <optional>

namespace gapfill {

using platform::RichDocument;

// The range of laji is tested before it becomes an index, since a negative value cast to size_t
// would be huge.
bool Aukkoharjoitus::käytössä_lajissa(const Aukkotietue& t, std::int16_t laji) const {
    if (t.Poistettu != 0 || laji < 0 || laji >= kAlalajeja || rajattu(t)) return false;
    return t.Käytössä[std::size_t(laji)] != 0;
}

// Answers and the no-break space are both measured in this font, so their ratio does not depend on
// the text's own font.
Fontti Sanamitan_kirjasin() {
    return Fontti{QStringLiteral("MS Sans Serif"), 8.25, false, false};
}

// The half is added before CLng does its own rounding, so the count leans upwards: 49 over 4 gives
// 12.75, hence 13 with VB's rounding to nearest.
std::int32_t Täytemerkkejä(std::int32_t keskileveys, std::int32_t välin_leveys) {
    // A space without width would make the count endless: no placeholder then.
    if (välin_leveys <= 0) return 0;
    return platform::CLng(double(keskileveys) / double(välin_leveys) + 0.5);
}

// Averages the trimmed width of the first answer over the gaps in use for laji and returns that
// width in no-break spaces. Gaps without a first answer don't weigh in; if none has one, the
// result is empty.
QString Aukkoharjoitus::Muodosta_aukkotäyte(std::int64_t, std::int16_t, std::int16_t laji) {
    Aukkoikkuna& w = Ikkuna();
    const auto& aukot = Ladattu_aukkoharjoitus.Aukot;
    std::int32_t keski = 0;
    std::int64_t n = 0;
    for (std::int64_t k = std::max<std::int64_t>(1, aukot.alaraja); k <= aukot.ylä(); ++k) {
        const Aukkotietue& t = aukot(k);
        if (!käytössä_lajissa(t, laji)) continue;
        const Vastausrivi* r = t.Vastaukset.hae(0);
        if (!r || r->Vastausteksti.isEmpty()) continue;
        const int leveys = w.mittaa(platform::Trim(r->Vastausteksti), Sanamitan_kirjasin()).width();
        // Running mean, rounded at each step, so the order of the gaps can matter: widths 30, 41
        // and 50 give 30, then 36, then 41, while the exact mean is 40.33.
        keski = platform::CLng((double(leveys) + double(keski) * double(n)) / double(n + 1));
        ++n;
    }
    if (n == 0) return QString();
    const std::int32_t väli = platform::CLng(w.mittaa(QString(NBSP), Sanamitan_kirjasin()).width());
    return QString(std::max(0, Täytemerkkejä(keski, väli)), NBSP);
}

QString Numeroteksti(int n, bool rivin_alussa) {
    return (rivin_alussa ? QString() : QStringLiteral(" ")) + QStringLiteral("(%1)").arg(n) + NBSP +
           NBSP;
}

void Aukkoharjoitus::Muotoile_aukot(std::int16_t laji) {
    RichDocument& d = TXa_doc();
    int n = 0;
    // Computed once for all gaps, so the width of a blank tells nothing about its own answer.
    const QString täyte = Muodosta_aukkotäyte(0, Aukkomuotoilun_tila, laji);
    // Every gap is rewritten as the program's own edit.
    Lippuvahti oma(Ohjelmallinen_muutos);
    // The placeholders and numbers go in first; the text is laid out once after them.
    std::optional<platform::LayoutHold> pito;
    pito.emplace(d);
    for (std::size_t i = 1; i < AukkoJärjestys.size(); ++i) {
        const std::int16_t g = AukkoJärjestys[i];
        Aukkokenttä& a = Aukkokentät.at(std::size_t(g));
        if (a.Poissa == -1) continue;
        d.select(std::clamp(int(a.Aukon_alku), 0, d.length()), 0);
        // Length before this gap's edits; the picture and sound updates at the end of the round
        // need it to see how far the text moved.
        Tekstin_pituus = d.length();
        bool numeroitu = Numeroidaanko_aukot(laji) && laji != Muunnos;
        Aukkokenttä* kohde = &a;
        // Must run before the gap is overwritten: it takes the size from the gap's first
        // character, or at the caret if the gap is empty. The number inserted later gets this
        // size.
        const auto fonttikoko = [&] {
            if (!Alue_tekstissä(d, a.Aukon_alku, a.Aukon_loppu > a.Aukon_alku ? 1 : 0,
                                "Muotoile_aukot"))
                return;
            d.select(a.Aukon_alku, a.Aukon_loppu > a.Aukon_alku ? 1 : 0);
            a.Aukon_fonttikoko = platform::CIntClamped(d.fontSize());
            d.select(a.Aukon_alku, 0);
        };
        switch (laji) {
        case Valinta1:
            // The text stays as it is here. A mark with "O#" leads to the gap whose state is
            // reset; without it there is no target and no number.
            kohde = a.Merkki.contains(QLatin1String("O#"))
                        ? &Aukkokentät.at(std::size_t(Hae_aukon_numero(a.Merkki)))
                        : nullptr;
            if (!kohde) numeroitu = false;
            break;
        case Valinta2:
            fonttikoko();
            Kirjoita_aukkoon(g, täyte);
            break;
        case Muunnos:
            // The padding leaves room to click even when the placeholder is empty: 13 blanks
            // become 15, none become 2.
            Kirjoita_aukkoon(g, NBSP + täyte + NBSP);
            break;
        default:
            fonttikoko();
            Kirjoita_aukkoon(g, NBSP + täyte + NBSP);
            break;
        }
        // Comes after the writing, because Kirjoita_aukkoon sets Nykyinen_teksti; the placeholder
        // thus becomes the text that counts as unchanged.
        if (kohde) {
            kohde->Numeroitu = 0;
            kohde->Alkuperäinen_teksti = kohde->Nykyinen_teksti;
            kohde->Muutettu = 0;
            kohde->Tarkistamatta = 0;
        }
        if (numeroitu && kohde) {
            kohde->Numeroitu = -1;
            // With Valinta1 the gap is marked as numbered, but no number is written and the
            // counter stands still.
            if (AukkoTyyppi != Valinta1) {
                ++n;
                const int alku = std::clamp(int(kohde->Aukon_alku), 0, d.length());
                const QString ennen = alku > 0 ? d.textRange(alku - 1, 1) : QString();
                // A gap at the very start of the text counts as the start of a line.
                const QChar edellä = ennen.isEmpty() ? QChar(u'\n') : ennen.front();
                const bool rivin_alussa = edellä == u'\n' || edellä == u'\r' ||
                                          edellä == QChar::LineSeparator ||
                                          edellä == QChar::ParagraphSeparator;
                const QString numero = Numeroteksti(n, rivin_alussa);
                d.formatSelection = true;
                d.select(kohde->Aukon_alku, 0);
                {
                    Lippuvahti päivitys(Kenttiä_päivitetään);
                    d.setSelText(numero);
                }
                // The offset is negative because the number stands before the gap. The selection
                // below relies on Aukon_alku having moved with the insertion: a gap at 40 with a
                // 6-character number goes to 46, and 46 - 6 finds the number at 40.
                kohde->Numeron_siirto = -std::int32_t(numero.size());
                kohde->Numeron_pituus = std::int32_t(numero.size());
                d.select(kohde->Aukon_alku + kohde->Numeron_siirto, kohde->Numeron_pituus);
                if (a.Aukon_fonttikoko >= 1) d.setFontSize(a.Aukon_fonttikoko);
                d.setBold(false);
                d.setUnderline(platform::Underline::None);
                d.setForeColor(0);
                d.setItalic(false);
            }
        }
        Siirrä_kuvat(Tekstin_pituus);
        Päivitä_äänikohdat(Kohdistimen_paikka, Tekstin_pituus, d.length());
    }
    // Layout is released before a field is made current, so that step meets the finished text.
    pito.reset();
    if (const int eka = d.nextField(0); eka != 0) d.setFieldCurrent(eka);
}

// Replaces the text of gap g, keeps its background, underlines it and puts selection and selection
// hiding back as they were. Aukon_alku and Aukon_loppu must be up to date on entry.
void Aukkoharjoitus::Kirjoita_aukkoon(std::int16_t g, const QString& teksti) {
    Tekstikontrolli& tx = TXa();
    RichDocument& d = tx.asiakirja();
    Aukkokenttä& a = aukon_kenttä(g);
    const bool piilossa = tx.hideSelection();
    if (!piilossa) tx.setHideSelection(true);
    const int paikka = d.selStart();
    const int pituus = d.selLength();
    d.formatSelection = true;
    d.select(std::clamp(int(a.Aukon_alku), 0, d.length()),
             std::max(0, a.Aukon_loppu - a.Aukon_alku));
    // Read before the old characters go; 0xFFFFFFFF stands for no background, also for an empty
    // gap.
    const std::uint32_t tausta = d.selLength() > 0 ? d.backColor() : 0xFFFFFFFF;
    {
        Lippuvahti esto(Muutoksen_esto);
        if (a.Kenttä == 0 && !teksti.isEmpty()) {
            // The gap's field had lost its characters: the new text becomes its field.
            const int uusi = d.fieldInsert(teksti);
            d.setFieldKind(uusi, kAukkokentänLaji);
            a.Kenttä = uusi;
            Päivitä_aukkojen_rajat();
        } else {
            d.setSelText(teksti);
        }
    }
    a.Nykyinen_teksti = teksti;
    // The bounds are read anew, as the write has changed the gap's length; an emptied gap has
    // nothing to format.
    if (a.Aukon_loppu > a.Aukon_alku) {
        d.select(a.Aukon_alku, a.Aukon_loppu - a.Aukon_alku);
        d.setUnderline(platform::Underline::Single);
        if (tausta == 0xFFFFFFFF)
            d.clearBackColor();
        else
            d.setBackColor(tausta);
    }
    // The old position is kept as a plain number, only clamped, so it isn't shifted by the change
    // in length.
    d.select(std::clamp(paikka, 0, d.length()), 0);
    if (pituus > 0) d.setSelLength(pituus);
    if (tx.hideSelection() != piilossa) tx.setHideSelection(piilossa);
}

// Returns the formatted instruction for AukkoTyyppi: first the matching table cell of the
// exercise's own instruction, else the standard message, else nothing. A type outside the switch
// has neither keyword nor message and gets an empty result.
QByteArray Aukkoharjoitus::Lisää_ohjeteksti() {
    RichDocument& d = Ikkuna().TempTX();
    QString avain;
    int viesti = 0;
    switch (AukkoTyyppi) {
    case Aukko1:
    case Aukko2:
        avain = QStringLiteral("aukko");
        viesti = 208;
        break;
    case Cloze1:
        avain = QStringLiteral("cloze1");
        viesti = 209;
        break;
    case Cloze2:
        avain = QStringLiteral("cloze2");
        viesti = 210;
        break;
    case Cloze3:
        avain = QStringLiteral("cloze3");
        viesti = 211;
        break;
    case Valinta1:
        avain = QStringLiteral("monivalinta1");
        viesti = 213;
        break;
    case Valinta2:
        avain = QStringLiteral("monivalinta2");
        viesti = 214;
        break;
    case Muunnos:
        avain = QStringLiteral("muunnos");
        viesti = 215;
        break;
    default:
        break;
    }
    const QString viestiteksti = viesti ? startup::Anna_viesti(viesti) : QString();
    // The work document is no concern of the text's handlers; the head's
    // own edit around the call goes on after it.
    Lippuvahti oma(Ohjelmallinen_muutos, Lippuvahti::Ennallaan);
    d.clear();
    const QString oma_ohje = Ladattu_aukkoharjoitus.Otsikko.Ohjeteksti;
    bool luettu = false;
    if (!platform::Trim(oma_ohje).isEmpty()) {
        // A damaged instruction of the exercise gives way to the standard one.
        Kirjaten("Lisää_ohjeteksti", [&] {
            d.setSelFormatted(platform::toCp1252(oma_ohje));
            luettu = true;
        });
    }
    if (luettu && !avain.isEmpty()) {
        QByteArray tulos;
        Kirjaten("Lisää_ohjeteksti", [&] {
            d.select(0, 0);
            const int löytö = d.find(avain, 0, 16);
            if (löytö < 0) return;
            // One past the start of the match puts the caret inside the keyword, so table and row
            // are those of its cell; the instruction is column 2 of that row.
            d.select(löytö + 1, 0);
            const int taulu = d.tableAtCaret();
            const int rivi = d.tableRowAtCaret();
            if (taulu == 0 || platform::Trim(d.cellText(taulu, rivi, 2)).isEmpty()) return;
            // The instruction's sound links get the instruction's sound number.
            for (int kenttä = d.nextField(0); kenttä != 0; kenttä = d.nextField(kenttä)) {
                d.setFieldCurrent(kenttä);
                if (d.fieldData(kenttä).toLower().contains(QStringLiteral("ääninumero"))) {
                    std::int16_t osa = 1;
                    QString tyhjä;
                    d.setFieldData(kenttä, QStringLiteral("Ääninumero:") +
                                               Muodosta_ääninumero(0, 5, osa, tyhjä));
                }
            }
            // Cut out after the links are renumbered, so the result carries the new numbers.
            d.select(d.cellStart(taulu, rivi, 2), d.cellLength(taulu, rivi, 2));
            tulos = d.selFormatted();
        });
        // A missing keyword, an empty cell or an error leaves tulos empty and leads on to the
        // standard message.
        if (!tulos.isEmpty()) return tulos;
    }
    if (viestiteksti.isEmpty()) return QByteArray();
    d.setText(viestiteksti);
    d.formatSelection = true;
    d.select(0, d.length());
    d.setFontName(QStringLiteral("Times New Roman"));
    d.setFontSize(14);
    return d.selFormatted();
}

// Builds the caption "name §number -->addition". For "abc#def" the topic is looked up as "abc" and
// "def" is the addition, unless otsikko is given, which wins. If the lookup yields no string, the
// name stays empty.
QString Muotoile_pykälävalikko(const QString& viite, const QString& otsikko) {
    const QStringList osat = startup::Pilko_teksti(viite, QStringLiteral("#"));
    QString avain = viite;
    QString lisä;
    if (osat.size() >= 2) {
        avain = platform::Trim(osat[0]);
        lisä = osat[1];
    }
    QString nimi;
    if (const auto tulos = exercise::Hae_aihe(avain, false); std::holds_alternative<QString>(tulos))
        nimi = std::get<QString>(tulos);
    QString teksti = nimi + QStringLiteral(" §") +
                     QString::number(exercise::Hae_aiheen_numero(avain)) + QStringLiteral(" ");
    if (!otsikko.isEmpty())
        teksti += QStringLiteral("-->") + otsikko;
    else if (!lisä.isEmpty())
        teksti += QStringLiteral("-->") + lisä;
    // Runs last, so it also strips "#" from the name and from otsikko.
    teksti.remove(u'#');
    return teksti;
}

} // namespace gapfill
