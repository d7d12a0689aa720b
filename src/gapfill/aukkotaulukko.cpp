/*
 * Turns the document's text fields into the table Aukkokentät, indexed by gap number with element
 * 0 as a placeholder, and answers questions about gaps from it. Muodosta_aukkotaulukko fills the
 * table and formats the fields; Järjestä_aukot then derives the text order and the scoring
 * positions, so it has to run after the table is built. The look-ups scan the table and return 0
 * for no gap. The stored positions are copies of the fields' places in the document, which
 * Päivitä_aukkojen_rajat reads afresh after the text has moved. Vieritä_aukkoon carries the
 * highlight from gap to gap, with Valinnan_aukko remembering where it was.
 */
#include "gapfill/aukkotaulukko.h"

#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkovirheet.h"
#include "platform/colors.h"
#include "platform/richtext_hold.h"
#include "platform/vb.h"

#include <algorithm>
#include <limits>

namespace gapfill {

namespace {

using platform::RichDocument;

// Both conditions are needed: an entry left out of this run may be unsolved too, and the next and
// previous searches must not stop at it.
bool avoin(const Aukkokenttä& a) {
    return a.Poissa == 0 && a.Ratkaistu == 0;
}

} // namespace

// The gap of field id k takes part in this run of the exercise.
bool Aukkoharjoitus::käytössä_ajossa(std::int64_t k) const {
    const Aukkotietue* t = Aukkotieto(k);
    if (!t || k < 1 || k > kSuurinAukko || AukkoTyyppi == Ei_harjoitusta) return false;
    // AukkoTyyppi indexes Käytössä on the next line, so it has to lie in 0 to kAlalajeja - 1
    // first.
    if (AukkoTyyppi < 0 || AukkoTyyppi >= kAlalajeja) return false;
    if (t->Poistettu != 0 || t->Käytössä[std::size_t(AukkoTyyppi)] == 0 || rajattu(*t))
        return false;
    // A Valinta1 gap without an option could never be answered.
    if (AukkoTyyppi == Valinta1) {
        // Element 0 is not counted as an option. The start also respects a lower bound above 1,
        // because indexing below the bound throws; an array without elements has its upper bound
        // below the lower one and skips the loop.
        for (std::int64_t j = std::max<std::int64_t>(1, t->Vaihtoehdot.alaraja);
             j <= t->Vaihtoehdot.ylä(); ++j)
            if (!platform::Trim(t->Vaihtoehdot(j).Vaihtoehtoteksti).isEmpty()) return true;
        return false;
    }
    return true;
}

// Walks the document's fields once: a field in use gets its table entry and its look, any other is
// turned back into ordinary text. Returns how many gaps are in use.
std::int16_t Aukkoharjoitus::Muodosta_aukkotaulukko() {
    RichDocument& d = TXa_doc();
    // The upper bound is -1 for an array without elements, so it is raised to 0 and the table
    // still gets its element 0. With gaps up to 12 the table has 13 entries, and the gap number is
    // the index.
    const std::int64_t ylä =
        std::clamp<std::int64_t>(Ladattu_aukkoharjoitus.Aukot.ylä(), 0, kSuurinAukko);
    Aukkokentät.assign(std::size_t(ylä + 1), Aukkokenttä{});
    // This guard is not a local, so it stays in force after the function returns.
    latauksen_muutos_.emplace(Ohjelmallinen_muutos);
    Tekstin_pituus = d.length();
    std::int16_t määrä = 0;
    const QString teksti = d.text();
    // Every gap is formatted before the text is laid out again.
    const platform::LayoutHold pito(d);
    for (const int k : d.fieldIds()) {
        const int alku = d.fieldStart(k);
        const int loppu = d.fieldEnd(k);
        // A field without a place in the text can be neither shown nor answered, so it goes before
        // its range is used.
        if (alku < 0) {
            d.fieldDelete(k, false);
            continue;
        }
        if (käytössä_ajossa(k)) {
            // käytössä_ajossa has already checked that the record exists, so the pointer can be
            // followed here.
            const Aukkotietue& t = *Aukkotieto(k);
            Aukkokenttä& a = Aukkokentät[std::size_t(k)];
            a.Poissa = 0;
            ++määrä;
            a.Aukon_alku = alku;
            a.Aukon_loppu = loppu;
            // The left context is cut at the start of the text: a gap at 5 that asks for 8
            // characters gets the 5 from position 0.
            const int vasen = std::max(0, alku - std::max(0, t.Konteksti_ennen));
            a.Vasen_konteksti = teksti.mid(vasen, alku - vasen);
            // A negative length would make mid return the whole rest of the text, hence the floor
            // of 0. A context reaching past the end is simply shorter.
            a.Oikea_konteksti = teksti.mid(loppu, std::max(0, t.Konteksti_jälkeen));
            // One character is selected so that the font size is read from the gap's first
            // character, not from a mix of sizes.
            d.select(alku, 1);
            a.Aukon_fonttikoko = std::int16_t(platform::CIntClamped(d.fontSize()));
            a.Kenttädata = d.fieldData(k);
            a.Nykyinen_teksti = d.fieldText(k);
            a.Merkki = QStringLiteral("#%1").arg(k);
            // The field stays in the document: it carries the gap's place through every edit.
            a.Kenttä = k;
            d.setFieldKind(k, kAukkokentänLaji);
            d.formatSelection = true;
            d.select(alku, loppu - alku);
            {
                Lippuvahti päivitys(Kenttiä_päivitetään);
                d.setForeColor(0xFF0000);
                if (AukkoTyyppi != Valinta1) d.setUnderline(platform::Underline::Double);
            }
            d.select(alku, 0);
        } else {
            // The text of a gap not used in this subtype reads as plain text, in
            // the look of the text next to it.
            const int koetin = loppu < d.length() ? loppu : std::max(0, alku - 1);
            d.formatSelection = true;
            d.select(koetin, koetin < d.length() ? 1 : 0);
            // These reads follow the selection, so they must come before the gap itself is
            // selected.
            const std::uint32_t tausta = d.backColor();
            const auto alleviivaus = d.underline();
            const bool kursiivi = d.italic();
            const bool lihava = d.bold();
            d.select(alku, loppu - alku);
            d.setForeColor(0);
            if (tausta == 0xFFFFFFFF)
                d.clearBackColor();
            else
                d.setBackColor(tausta);
            d.setUnderline(alleviivaus);
            d.setItalic(kursiivi);
            d.setBold(lihava);
            // A lone "-" is taken out along with its field, which changes the text length; any
            // other text stays when its field is removed.
            if (d.fieldText(k) == QLatin1String("-")) {
                d.fieldDelete(k, true);
                Tekstin_pituus = d.length();
            } else {
                d.fieldDelete(k, false);
            }
            d.setSelLength(0);
        }
    }
    return määrä;
}

// Puts a gap into the first entry from 1 whose start and end add up to 0, or appends one, and
// returns its number.
std::int16_t Aukkoharjoitus::Lisää_aukkokenttä(const QString& teksti, std::int32_t alku) {
    std::size_t k = 1;
    while (k < Aukkokentät.size() && Aukkokentät[k].Aukon_alku + Aukkokentät[k].Aukon_loppu != 0)
        ++k;
    if (k >= Aukkokentät.size()) {
        // An empty table first gets its element 0, so the first gap added is number 1.
        if (Aukkokentät.empty()) Aukkokentät.emplace_back();
        Aukkokentät.emplace_back();
        k = Aukkokentät.size() - 1;
    }
    if (k > std::size_t(kSuurinAukko)) throw platform::Overflow();
    // Taken only now, since growing the table can invalidate references to its entries.
    Aukkokenttä& a = Aukkokentät[k];
    a.Aukon_alku = alku;
    a.Aukon_loppu = alku + std::int32_t(teksti.size());
    a.Nykyinen_teksti = teksti;
    a.Poissa = 0;
    return std::int16_t(k);
}

// Rebuilds AukkoJärjestys with a 0 in front, so positions count from 1. Gaps 1, 2 and 3 starting
// at 50, 10 and 30 give 0, 2, 3, 1, and outside Valinta1 gap 1 gets scoring position 3.
void Aukkoharjoitus::Järjestä_aukot() {
    AukkoJärjestys.assign(1, 0);
    for (std::size_t a = 1; a < Aukkokentät.size(); ++a) {
        Aukkotietue* t = Aukkotieto(std::int64_t(a));
        if ((t && t->Poistettu != 0) || !Onko_aukko_käytössä(std::int64_t(a))) continue;
        AukkoJärjestys.push_back(std::int16_t(a));
        // A provisional place in number order. Outside Valinta1 it is replaced after the sort; in
        // Valinta1 it stays for gaps the marker pass does not reach.
        if (t) t->Pisteytyskohta = std::int16_t(AukkoJärjestys.size() - 1);
    }
    // Gaps at the same place keep the order of their numbers.
    std::stable_sort(
        AukkoJärjestys.begin() + 1, AukkoJärjestys.end(), [this](std::int16_t x, std::int16_t y) {
            return Aukkokentät[std::size_t(x)].Aukon_alku < Aukkokentät[std::size_t(y)].Aukon_alku;
        });
    const std::size_t n = AukkoJärjestys.size() - 1;
    if (AukkoTyyppi == Valinta1) {
        std::int16_t c = 0;
        for (std::size_t a = 1; a <= n && a < Aukkokentät.size(); ++a) {
            if (!Aukkokentät[a].Merkki.toLower().contains(u'o')) continue;
            ++c;
            // The position goes to the gap named in the marker, not to the entry's own index: if
            // "O#3" is the first such marker, gap 3 gets 1.
            if (Aukkotietue* t = Aukkotieto(Hae_aukon_numero(Aukkokentät[a].Merkki)))
                t->Pisteytyskohta = c;
        }
    } else {
        for (std::size_t a = 1; a <= n; ++a)
            if (Aukkotietue* t = Aukkotieto(AukkoJärjestys[a])) t->Pisteytyskohta = std::int16_t(a);
    }
}

// Looser than avoin: a solved gap still counts, and only Poissa == -1 excludes an entry. Asking
// about a number without an entry also sets the document's current field to 0.
bool Aukkoharjoitus::Onko_aukko_käytössä(std::int64_t aukko) {
    if (const Aukkokenttä* a = taulukon_kenttä(aukko)) return a->Poissa != -1;
    TXa_doc().setFieldCurrent(0);
    return false;
}

// Reads the number after the first '#', so "O#3" gives 3. Without '#' the whole text is read, "15"
// giving 15, but a '%' then makes the result 0.
std::int16_t Hae_aukon_numero(const QString& merkki) {
    const qsizetype p = merkki.indexOf(u'#');
    double n = 0;
    if (p >= 0)
        n = platform::Val(merkki.mid(p + 1));
    else if (!merkki.contains(u'%'))
        n = platform::Val(merkki);
    return platform::CIntClamped(n);
}

// The end position belongs to the gap, the start only in Valinta1: for a gap 10–15, position 10
// matches there alone, 11 to 15 in every subtype. Where ranges touch, the lowest number wins.
std::int16_t Aukkoharjoitus::Hae_aukko_kohdasta(std::int64_t paikka) const {
    const bool valinta1 = AukkoTyyppi == Valinta1;
    for (std::size_t k = 1; k < Aukkokentät.size(); ++k) {
        const Aukkokenttä& a = Aukkokentät[k];
        const std::int64_t alku = valinta1 ? a.Aukon_alku : std::int64_t(a.Aukon_alku) + 1;
        if (alku <= paikka && paikka <= a.Aukon_loppu) return std::int16_t(k);
    }
    return 0;
}

// Picks the nearest open gap that starts after this one, else wraps to the first in the text. With
// open gaps at 10, 30 and 50, the one at 50 leads to 10. An unknown number counts as position -1,
// so the search begins at the start of the text; 0 means no gap is open.
std::int16_t Aukkoharjoitus::Seuraava_avoin_aukko(std::int64_t aukko) const {
    const Aukkokenttä* g = taulukon_kenttä(aukko);
    const std::int64_t oma = g ? g->Aukon_alku : -1;
    std::int64_t paras = std::numeric_limits<std::int64_t>::max();
    std::int16_t tulos = 0;
    for (std::size_t k = 1; k < Aukkokentät.size(); ++k) {
        const Aukkokenttä& a = Aukkokentät[k];
        if (avoin(a) && oma < a.Aukon_alku && a.Aukon_alku < paras) {
            paras = a.Aukon_alku;
            tulos = std::int16_t(k);
        }
    }
    if (tulos != 0) return tulos;
    // Nothing was found, so paras still holds the maximum and this pass can reuse it. It may
    // return the starting gap itself if that is the last one open.
    for (std::size_t k = 1; k < Aukkokentät.size(); ++k) {
        const Aukkokenttä& a = Aukkokentät[k];
        if (avoin(a) && a.Aukon_alku < paras) {
            paras = a.Aukon_alku;
            tulos = std::int16_t(k);
        }
    }
    return tulos;
}

// The mirror of Seuraava_avoin_aukko: the nearest open gap before this one, else the last in the
// text. An unknown number counts as beyond the end.
std::int16_t Aukkoharjoitus::Edellinen_avoin_aukko(std::int64_t aukko) const {
    const Aukkokenttä* g = taulukon_kenttä(aukko);
    const std::int64_t oma = g ? g->Aukon_alku : std::numeric_limits<std::int64_t>::max();
    // Starts below every position, so a gap at position 0 is found too.
    std::int64_t paras = -1;
    std::int16_t tulos = 0;
    // Runs from the last entry down to 1, and not at all on an empty table. Of gaps at the same
    // position the highest number wins, the reverse of the forward search.
    for (std::size_t k = Aukkokentät.size(); k-- > 1;) {
        const Aukkokenttä& a = Aukkokentät[k];
        if (avoin(a) && a.Aukon_alku < oma && paras < a.Aukon_alku) {
            paras = a.Aukon_alku;
            tulos = std::int16_t(k);
        }
    }
    if (tulos != 0) return tulos;
    for (std::size_t k = Aukkokentät.size(); k-- > 1;) {
        const Aukkokenttä& a = Aukkokentät[k];
        if (avoin(a) && paras < a.Aukon_alku) {
            paras = a.Aukon_alku;
            tulos = std::int16_t(k);
        }
    }
    return tulos;
}

void Aukkoharjoitus::Vieritä_aukkoon(std::int16_t aukko) {
    // With 0 the old highlight and Valinnan_aukko stay as they are.
    if (aukko == 0) return;
    Tekstikontrolli& tx = TXa();
    RichDocument& d = tx.asiakirja();
    // The earlier lock state is put back at the end, so a caller that had already locked redrawing
    // keeps its lock.
    const bool lukittu = tx.redrawLocked();
    tx.setRedrawLocked(true);
    tx.setHideSelection(true);
    {
        Lippuvahti oma(Ohjelmallinen_muutos);
        // A Valinta1 option field holds the number of its gap in its marker.
        const auto ratkaisematon_vaihtoehto = [this](const Aukkokenttä& a) {
            const Aukkokenttä* ryhmä = taulukon_kenttä(Hae_aukon_numero(a.Merkki));
            return AukkoTyyppi == Valinta1 && ryhmä && ryhmä->Ratkaistu == 0;
        };
        // The old highlight goes before the new one is set; the other way round, choosing the same
        // gap again would erase its highlight.
        if (const Aukkokenttä* v = taulukon_kenttä(Valinnan_aukko);
            v && Valinnan_aukko != 0 &&
            Alue_tekstissä(d, v->Aukon_alku, v->Aukon_loppu - v->Aukon_alku, "Vieritä_aukkoon")) {
            d.formatSelection = true;
            d.select(v->Aukon_alku, v->Aukon_loppu - v->Aukon_alku);
            if (AukkoTyyppi == Valinta1 && v->Ratkaistu == 0)
                d.setBackColor(platform::Luettava_bgr(Aukkovärit.Tausta_vaihtoehto, {0xFFFFFF}));
            else
                d.clearBackColor();
        }
        const Aukkokenttä* g = taulukon_kenttä(aukko);
        if (!g) {
            Kirjaa_aukkovirhe("Vieritä_aukkoon", QStringLiteral("ei aukkoa %1").arg(aukko));
        } else if (Alue_tekstissä(d, g->Aukon_alku, g->Aukon_loppu - g->Aukon_alku,
                                  "Vieritä_aukkoon")) {
            d.formatSelection = true;
            d.select(g->Aukon_alku, g->Aukon_loppu - g->Aukon_alku);
            d.setBackColor(ratkaisematon_vaihtoehto(*g) ? Aukkovärit.Tausta_valittu_vaihtoehto
                                                        : Aukkovärit.Tausta_valittu);
            // The caret goes one past the start because Hae_aukko_kohdasta, outside Valinta1, does
            // not count the start position as inside the gap.
            d.select(std::min(g->Aukon_alku + 1, d.length()), 0);
        }
        // Unlocked while the guard on Ohjelmallinen_muutos is still alive.
        tx.setRedrawLocked(lukittu);
    }
    Valinnan_aukko = aukko;
    tx.setHideSelection(false);
}

// Mode 1 gives the x of the caret one character into the gap, 2 the top of its line and 3 the
// bottom: top 40 and height 18 give 58. A missing gap is logged and gives 0, which a caller cannot
// tell from a real coordinate.
std::int32_t Aukkoharjoitus::Laske_aukon_sijainti(std::int16_t aukko, int tila) {
    const Aukkokenttä* g = taulukon_kenttä(aukko);
    if (!g) {
        Kirjaa_aukkovirhe("Laske_aukon_sijainti", QStringLiteral("ei aukkoa %1").arg(aukko));
        return 0;
    }
    Tekstikontrolli& tx = TXa();
    const int pituus = tx.asiakirja().length();
    // The stored start may lie past the end once the text has become shorter, so it is held within
    // the document.
    const int alku = std::clamp(int(g->Aukon_alku), 0, pituus);
    switch (tila) {
    case 1:
        return tx.caretPoint(std::min(alku + 1, pituus)).x();
    case 2:
        return tx.lineTop(alku);
    case 3:
        return tx.lineTop(alku) + tx.lineHeight(alku);
    default:
        return 0;
    }
}

// Copies the fields' current ranges into the table. AukkoJärjestys is not touched, so a changed
// order needs Järjestä_aukot.
void Aukkoharjoitus::Päivitä_aukkojen_rajat() {
    RichDocument& d = TXa_doc();
    for (Aukkokenttä& a : Aukkokentät) {
        if (a.Kenttä == 0) continue;
        // A field that is gone, or has lost its characters, lets the gap go.
        const auto ala = d.fieldRange(a.Kenttä);
        if (!ala) {
            // The last known range stays in the entry, and later calls pass it by.
            a.Kenttä = 0;
            continue;
        }
        a.Aukon_alku = ala->first;
        a.Aukon_loppu = ala->second;
    }
}

} // namespace gapfill
