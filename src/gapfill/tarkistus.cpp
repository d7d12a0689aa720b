/*
 * Judges the answer in a gap and carries the verdict into the text. An answer is cleaned, compared
 * with the gap's answer rows, and then scored and written back: a right one with its colour and
 * number restored, a wrong one marked letter by letter, while one right in principle only brings a
 * message. The steps share the gap's record (start, end, current text, flags) and the one
 * document, so positions are read again after an edit. Writes to the text stand under guards on
 * Ohjelmallinen_muutos, and deletions and insertions made directly on the selection also under
 * Kenttiä_päivitetään. Flags hold -1 for true and 0 for false.
 */
#include "gapfill/tarkistus.h"

#include "exercise/lausetarkastus.h"
#include "exercise/pisteytys.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/aukkovirheet.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "platform/colors.h"
#include "platform/cp1252.h"
#include "platform/messagebox.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

#include <algorithm>

namespace gapfill {

namespace {

using platform::RichDocument;
using platform::Trim;

// True for text that is written onto the word before it without a blank: "'s", "n't" or a leading
// comma. Apostrophes are straightened first, so a typographic one counts too. Text with a leading
// blank does not qualify.
bool kiinni_edelliseen(const QString& t) {
    const QString k = startup::Korjaa_heittomerkit(t);
    return k.startsWith(u'\'') || k.startsWith(QLatin1String("n't")) || t.startsWith(u',');
}

// The characters before which the number of a solved gap goes back. An
// opening quote ends the search too, so that a gap at the start of a quoted
// sentence keeps its number behind the quote, where it stood unsolved.
bool sanan_raja(QChar c) {
    // The straight apostrophe and the no-break space are not in the set, so the search for the
    // number's place runs on through a contraction to the front of the whole word.
    static const QString rajat =
        QStringLiteral(" .:;!,?\"\x201D\t\n\r\x201E\x201C\x201A\x2018\x00AB\x00BB");
    return rajat.contains(c);
}

} // namespace

// No-break spaces must become blanks before the second Trim: a wrong answer is shown between two
// of them, and they would otherwise stay part of the next try. That Trim also takes the blank left
// when "* cat" loses its star.
QString Normalisoi_vastaus(const QString& vastaus) {
    QString a = Trim(vastaus);
    a.replace(NBSP, u' ');
    a.remove(u'*');
    a = Trim(a);
    // One pass only halves a run, so it repeats: five blanks become three, then two, then one.
    while (a.contains(QLatin1String("  "))) {
        a.replace(QLatin1String("  "), QLatin1String(" "));
        a = Trim(a);
    }
    return startup::Korjaa_heittomerkit(a);
}

// Row 0 is the model answer. A gap without a record or without that row gives an empty string.
QString Aukkoharjoitus::Oikea_vastaus(std::int16_t aukko) const {
    const Aukkotietue* t = Aukkotieto(aukko);
    const Vastausrivi* r = t ? t->Vastaukset.hae(0) : nullptr;
    return r ? startup::Korjaa_heittomerkit(Trim(r->Vastausteksti)) : QString();
}

// Gives 0 for no match, -1 for a row whose Vastauksen_tila is 0 (fully right), and otherwise the
// row's own number (right in principle). Row 3 with state 0 gives -1, with state 1 it gives 3. The
// first matching row decides, and case counts.
std::int16_t Aukkoharjoitus::Hae_hyväksytty_vaihtoehto(const QString& vastaus,
                                                       std::int16_t aukko) const {
    const Aukkotietue* t = Aukkotieto(aukko);
    if (!t) return 0;
    const QString haettu = startup::Korjaa_heittomerkit(vastaus);
    // Row 0 is left to Oikea_vastaus; its number would also read as "not found".
    for (std::int64_t i = std::max<std::int64_t>(1, t->Vastaukset.alaraja);
         i <= t->Vastaukset.ylä(); ++i) {
        const Vastausrivi& r = t->Vastaukset(i);
        if (r.Vastausteksti.isEmpty()) continue;
        if (startup::Korjaa_heittomerkit(r.Vastausteksti) == haettu)
            return r.Vastauksen_tila == 0 ? -1 : std::int16_t(std::min<std::int64_t>(i, 32767));
    }
    return 0;
}

// Makes the same comparisons as Tarkista_aukko but leaves text, score and flags alone. Emptiness
// is asked last, because only an answer that matched nothing may be called empty or wrong.
Vastauksen_laji Aukkoharjoitus::Luokittele_vastaus(const QString& vastaus,
                                                   std::int16_t aukko) const {
    const QString s = Normalisoi_vastaus(vastaus);
    const QString r = Oikea_vastaus(aukko);
    const std::int16_t h = Hae_hyväksytty_vaihtoehto(s, aukko);
    if (s == r || h == -1) return Vastauksen_laji::Oikein;
    if (h != 0) return Vastauksen_laji::Periaatteessa_oikein;
    return s.isEmpty() ? Vastauksen_laji::Tyhjä : Vastauksen_laji::Väärin;
}

// Both ends are clamped to the document and the end never falls before the start: in a text of 50
// characters a gap from 48 to 60 gives the last two.
QString Aukkoharjoitus::Aukon_teksti(std::int16_t aukko) {
    const Aukkokenttä& a = aukon_kenttä(aukko);
    const RichDocument& d = TXa_doc();
    const int alku = std::clamp(int(a.Aukon_alku), 0, d.length());
    const int loppu = std::clamp(int(a.Aukon_loppu), alku, d.length());
    return d.textRange(alku, loppu - alku);
}

// Twice the longest answer, but at least ten characters more than it: 4 gives 14, 12 gives 24, and
// no answers at all give 10. Rows that are right only in principle count as well.
int Aukkoharjoitus::Aukon_enimmäispituus(std::int16_t aukko) const {
    qsizetype pisin = 0;
    if (const Aukkotietue* t = Aukkotieto(aukko))
        for (const Vastausrivi& r : t->Vastaukset.alkiot)
            pisin = std::max(pisin, Trim(r.Vastausteksti).size());
    return int(std::max<qsizetype>(2 * pisin, pisin + 10));
}

QString Periaatteessa_oikein_viesti() {
    return QStringLiteral(
        "Hyvä, ratkaisusi on periaatteessa aivan oikein! Yritä kuitenkin keksiä tähän "
        "harjoituskohtaan samaa asiaa tarkoittava vaihtoehtoinen ilmaisu, joka vastaa paremmin "
        "harjoituksen tasoa ja/tai harjoituksen alussa annettua ohjetta!");
}

// Returns -1 when the gap is solved and 0 otherwise. An empty vastaus is filled from the gap's
// text, and the caller sees that raw text, not the cleaned form that is judged.
std::int16_t Aukkoharjoitus::Tarkista_aukko(std::int16_t g, QString& vastaus) {
    Aukkoikkuna& w = Ikkuna();
    RichDocument& d = TXa_doc();
    Aukkokenttä& a = aukon_kenttä(g);
    a.Nykyinen_teksti = Aukon_teksti(g);
    if (vastaus.isEmpty()) vastaus = a.Nykyinen_teksti;
    QString s = Normalisoi_vastaus(vastaus);
    const QString r = Oikea_vastaus(g);
    const std::int16_t h = Hae_hyväksytty_vaihtoehto(s, g);

    if (s != r && h == 0) {
        // A wrong choice here leaves at once, with no score and no marking in the text.
        if (AukkoTyyppi == Valinta2) return 0;
        if (!w.kansi_näkyvissä()) w.näytä_kansi();
        if (!s.isEmpty()) {
            const Aukkotietue* t = Aukkotieto(g);
            const Vastausrivi* oikea = t ? t->Vastaukset.hae(0) : nullptr;
            Käsittele_väärä_vastaus(NBSP + s + NBSP, oikea ? Trim(oikea->Vastausteksti) : QString(),
                                    g);
        } else {
            // An empty try is not scored; the gap just gets its original text back.
            Lippuvahti oma(Ohjelmallinen_muutos);
            Kirjoita_aukkoon(g, a.Alkuperäinen_teksti);
        }
        return 0;
    }
    if (!w.kansi_näkyvissä()) w.näytä_kansi();
    // Right in principle: the learner is asked for another wording, and neither score nor text
    // changes.
    if (s != r && h != -1) {
        platform::msgBox(Periaatteessa_oikein_viesti(),
                         Trim(startup::Ohjelma_asetukset().Ohjelmaotsikko));
        return 0;
    }

    if (AukkoTyyppi != Valinta1) {
        ajo_.Pisteet.Kirjaa_vastaus(pisteytyskohta(g), exercise::Vastaus_oikein, -1, 100);
        AsetaINFO();
    }
    a.Ratkaistu = -1;
    QString numero;
    // The number goes while the answer is written, and comes back in front of the word; a
    // number not where the gap says stays, so that no other text is cut.
    if (a.Numeroitu == -1 &&
        Alue_tekstissä(d, a.Aukon_alku + a.Numeron_siirto, a.Numeron_pituus, "Tarkista_aukko")) {
        Lippuvahti oma(Ohjelmallinen_muutos);
        d.select(a.Aukon_alku + a.Numeron_siirto, a.Numeron_pituus);
        numero = d.selText();
        numero.replace(QString(NBSP) + NBSP, QString(NBSP));
        Lippuvahti päivitys(Kenttiä_päivitetään);
        d.setSelText(QString());
    }
    {
        Lippuvahti oma(Ohjelmallinen_muutos);
        // A lone "-" is judged as typed and cleared only now, so the solved gap ends up empty.
        if (s == QLatin1String("-")) s.clear();
        if (Aukon_teksti(g) != s) Kirjoita_aukkoon(g, s);
        // Must be set before Muotoile_ratkaistu_aukko, which reads it to decide about the blank in
        // front of the gap.
        a.Nykyinen_teksti = s;
        AktiivinenAukko = g;
    }
    Muotoile_ratkaistu_aukko(g);
    if (a.Numeroitu == -1 && !Aukkoasetukset.Poista_Numerointi && !numero.isEmpty()) {
        Lippuvahti oma(Ohjelmallinen_muutos);
        const QString teksti = d.text();
        // The number goes in front of the word that holds the gap.
        int p = std::clamp(int(a.Aukon_alku), 0, int(teksti.size()));
        int paikka = 0;
        // Walks back to the nearest boundary. In "He isn't here" with the gap "n't" at 5, the
        // blank at 2 stops it and the number goes in at 2, before that blank; after any other
        // boundary, such as a quote, it goes in one further on. With no boundary it goes to the
        // start of the text.
        for (int q = std::min(p, int(teksti.size()) - 1); q >= 0; --q) {
            if (sanan_raja(teksti[q])) {
                paikka = teksti[q] == u' ' ? q : q + 1;
                break;
            }
        }
        d.formatSelection = true;
        d.select(paikka, 0);
        d.setForeColor(Aukkovärit.Väri_oikea);
        Lippuvahti päivitys(Kenttiä_päivitetään);
        d.setSelText(numero);
    }
    Päivitä_tekstinäkymä();
    if (AukkoTyyppi != Valinta1) Järjestä_aukot();
    if (AukkoTyyppi == Aukko1 || AukkoTyyppi == Cloze1 || AukkoTyyppi == Cloze2 ||
        AukkoTyyppi == Cloze3)
        Päivitä_aukkonäyttö(-1);
    if (AukkoTyyppi != Valinta1) Järjestä_aukot();
    return -1;
}

// Scores the answer against each non-empty, fully right row, row 0 included, and keeps the best
// one's codes and marking. The percent is what the best score lacks of the row's score against
// itself: 18 of 20 gives 10. A best score of 0 or less leaves 100.
Vertailu Aukkoharjoitus::Vertaa_vastaukseen(std::int16_t g, const QString& vastaus) const {
    Vertailu tulos;
    std::int32_t paras = 0;
    QString valittu;
    if (const Aukkotietue* t = Aukkotieto(g)) {
        for (std::int64_t i = t->Vastaukset.alaraja; i <= t->Vastaukset.ylä(); ++i) {
            const Vastausrivi& r = t->Vastaukset(i);
            if (r.Vastauksen_tila != 0 || Trim(r.Vastausteksti).isEmpty()) continue;
            QString k, m;
            std::int16_t puuttuvat = 0;
            const std::int32_t pisteet =
                exercise::Tarkista_lause(r.Vastausteksti, vastaus, k, m, puuttuvat);
            // The first of equal scores stays.
            if (!tulos.verrattu || pisteet > paras) {
                paras = pisteet;
                tulos.koodit = k;
                tulos.merkitty = m;
                valittu = r.Vastausteksti;
                tulos.verrattu = true;
            }
        }
    }
    tulos.virheprosentti = 100;
    if (tulos.verrattu && paras > 0) {
        QString k, m;
        std::int16_t puuttuvat = 0;
        const std::int32_t täysi = exercise::Tarkista_lause(valittu, valittu, k, m, puuttuvat);
        if (täysi > 0) tulos.virheprosentti = platform::CLng(100.0 - double(paras) / täysi * 100.0);
    }
    // Without an answer to compare with, the learner's answer stays as typed.
    if (!tulos.verrattu) tulos.merkitty = vastaus;
    return tulos;
}

// There is no scale between the two: 12 weighs 12, 16 weighs 100, and a negative percent weighs 0.
float Virheen_paino(std::int32_t virheprosentti) {
    return virheprosentti <= 15 ? float(std::max(virheprosentti, 0)) : 100.0f;
}

// Compares the bare answer, scores the try by its closeness, then writes the marked form into the
// gap and colours it. The marked form is written, not the typed one, because the codes run along
// its letters.
void Aukkoharjoitus::Käsittele_väärä_vastaus(const QString& merkitty_vastaus, const QString&,
                                             std::int16_t g) {
    Tekstikontrolli& tx = TXa();
    RichDocument& d = tx.asiakirja();
    tx.setRedrawLocked(true);
    d.formatSelection = true;
    QString ilman = merkitty_vastaus;
    ilman.remove(NBSP);
    const Vertailu v = Vertaa_vastaukseen(g, ilman);
    ajo_.Pisteet.Kirjaa_vastaus(pisteytyskohta(g), exercise::Vastaus_väärin, -1,
                                Virheen_paino(v.virheprosentti));
    AsetaINFO();
    {
        Lippuvahti oma(Ohjelmallinen_muutos);
        Kirjoita_aukkoon(g, NBSP + v.merkitty + NBSP);
        const Aukkokenttä& a = aukon_kenttä(g);
        // The marked answer stands between the gap's edge characters; a gap
        // that does not hold it gets no letter colours rather than colours
        // on the text beside it.
        const int merkkejä = int(std::min(v.koodit.size(), v.merkitty.size()));
        const bool paikallaan =
            Alue_tekstissä(d, a.Aukon_alku + 1, merkkejä, "Käsittele_väärä_vastaus");
        for (int j = 1; paikallaan && j <= merkkejä; ++j) {
            tx.setRedrawLocked(false);
            const QChar c = v.koodit[j - 1];
            std::uint32_t väri = 0;
            if (c == u'P')
                väri = Aukkovärit.Väri_väärä;
            else if (c == u'V')
                väri = Aukkovärit.Väri_oikea;
            else if (c == u'K')
                väri = Aukkovärit.Väri_väärä_paikka;
            else
                continue;
            // j starts at 1 because the gap's first character is the no-break space, so code j - 1
            // belongs to position Aukon_alku + j.
            d.select(a.Aukon_alku + j, 1);
            // Read on the white paper and on the active gap's highlight.
            d.setForeColor(platform::Luettava_bgr(väri, {0xFFFFFF, Aukkovärit.Tausta_valittu}));
        }
        d.setSelLength(0);
    }
    tx.setRedrawLocked(false);
}

// Fits the blank before the solved gap to its answer, then colours the gap as right and strips its
// other formatting. Relies on Nykyinen_teksti already holding the final answer.
void Aukkoharjoitus::Muotoile_ratkaistu_aukko(std::int16_t g) {
    Tekstikontrolli& tx = TXa();
    RichDocument& d = tx.asiakirja();
    Aukkokenttä& a = aukon_kenttä(g);
    tx.setHideSelection(true);
    d.formatSelection = true;
    const QString t = a.Nykyinen_teksti;
    const Aukkotietue* tieto = Aukkotieto(g);
    const Vastausrivi* oikea = tieto ? tieto->Vastaukset.hae(0) : nullptr;
    // The gap stands in the text (at a gap not there nothing is joined or parted).
    const bool paikallaan = Alue_tekstissä(
        d, a.Aukon_alku, std::max(0, a.Aukon_loppu - a.Aukon_alku), "Muotoile_ratkaistu_aukko");
    // Leaves the character before the gap selected, and the deletion below depends on that
    // selection.
    const auto edellinen_väli = [&] {
        d.select(a.Aukon_alku - 1, 1);
        const QString m = d.selText();
        return m == QString(NBSP) || m == QLatin1String(" ");
    };
    const bool edellä_tekstiä = paikallaan && a.Aukon_alku >= 1;
    // The answer joins the word before: "is" and "n't" parted by a blank become "isn't".
    if (edellä_tekstiä && kiinni_edelliseen(t)) {
        Lippuvahti oma(Ohjelmallinen_muutos);
        if (edellinen_väli()) {
            Lippuvahti päivitys(Kenttiä_päivitetään);
            d.setSelText(QString());
        }
    } else if (edellä_tekstiä && oikea && kiinni_edelliseen(oikea->Vastausteksti)) {
        Lippuvahti oma(Ohjelmallinen_muutos);
        if (!edellinen_väli()) {
            // Collapses the selection to the gap's start; otherwise the blank would replace the
            // last letter of the word before.
            d.select(a.Aukon_alku, 0);
            Lippuvahti päivitys(Kenttiä_päivitetään);
            d.setSelText(QStringLiteral(" "));
        }
    }
    tx.setHideSelection(false);
    if (paikallaan) {
        Lippuvahti oma(Ohjelmallinen_muutos);
        const int n = d.length();
        const int ennen = tieto ? std::max(0, tieto->Väritys_ennen) : 0;
        const int jälkeen = tieto ? std::max(0, tieto->Väritys_jälkeen) : 0;
        int alku = std::clamp(a.Aukon_alku - ennen, 0, n);
        // The coloured stretch may reach past the gap on both sides: a gap from 10 to 14 with 2
        // before and 1 after gives start 8 and length 7.
        int pituus = std::clamp(ennen + (a.Aukon_loppu - a.Aukon_alku) + jälkeen, 0, n - alku);
        // A one-letter gap takes the letter of the word it belongs to with it.
        const auto koodi = [&](int p) {
            return platform::cp1252Code(platform::upper1252(d.textRange(p, 1).at(0)));
        };
        if (pituus == 1) {
            // Codes below 64 are blanks, digits and much of the punctuation. For the gap "s" in
            // "cats " the stretch grows over the blank after it; for "a" in " a cat" it grows over
            // the blank before it.
            if (alku > 0 && koodi(alku - 1) >= 64 && alku + 1 < n && koodi(alku + 1) < 64) {
                pituus += 1;
            } else if (alku > 0 && koodi(alku - 1) < 64) {
                alku -= 1;
                pituus += 1;
            }
        }
        d.select(alku, pituus);
        d.setForeColor(Aukkovärit.Väri_oikea);
        d.setUnderline(platform::Underline::None);
        d.setBold(false);
        d.setItalic(false);
        d.clearBackColor();
        d.setSelLength(0);
    }
    tx.setHideSelection(false);
}

// Takes over what now stands in the gap after an edit. The gap is flagged as changed and unchecked
// even when its text proves to be the same.
void Aukkoharjoitus::Tallenna_aukon_teksti(std::int16_t g) {
    Aukkokenttä* a = kenttä(g);
    if (!a) {
        Kirjaa_aukkovirhe("Tallenna_aukon_teksti", QStringLiteral("ei aukkoa %1").arg(g));
        return;
    }
    a->Muutettu = -1;
    a->Tarkistamatta = -1;
    const QString c = Aukon_teksti(g);
    if (c == a->Nykyinen_teksti) return;
    if (AukkoTyyppi == Aukko1 || AukkoTyyppi == Cloze1 || AukkoTyyppi == Cloze2 ||
        AukkoTyyppi == Cloze3) {
        auto& t = Aukkoajastimet.Timer1;
        t.setInterval(1500);
        // Switching off and on starts the 1.5 seconds afresh, so a run of changes keeps putting
        // the tick off until typing pauses.
        t.setEnabled(false);
        t.setEnabled(true);
    }
    a->Nykyinen_teksti = c;
}

void Aukkoharjoitus::Päätä_aukkoharjoitus() {
    AsetaINFO();
    Aukkoja_ratkaistu = -1;
    auto& kello = media::Median_tila().Nappikuvat_äänet.Lopetuskello;
    // Off and on again, so the closing clock counts its full interval from now even if it was
    // already running.
    kello.setEnabled(false);
    kello.setEnabled(true);
}

} // namespace gapfill
