// The gap display: the cue labels above the gaps, the steady redraw while
// the engine rewrites the text, the scroll bar's range and the gap ranges
// the word bank reads.
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/aukkovirheet.h"
#include "platform/vb.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

#include <algorithm>

namespace gapfill {

using platform::RichDocument;

// Types outside these four have no cue, and the empty string keeps their labels hidden.
QString Aukkoharjoitus::vihjeteksti(const Aukkotietue& t) const {
    switch (AukkoTyyppi) {
    case Aukko1:
        return platform::Trim(t.Vihje);
    case Cloze1:
        return platform::Trim(t.Cloze_vihjeet[0]);
    case Cloze2:
        return platform::Trim(t.Cloze_vihjeet[1]);
    case Cloze3:
        return platform::Trim(t.Cloze_vihjeet[2]);
    default:
        return QString();
    }
}

// Places one cue label over each gap in use. With tila -1 the existing labels are reused from
// number 1 on, and with other values new ones are added at the end. Only 0 reads the font from the
// text, so labels must be made with 0 before updates with -1 can rely on their font.
void Aukkoharjoitus::Päivitä_aukkonäyttö(std::int16_t tila) {
    Aukkoikkuna& w = Ikkuna();
    Tekstikontrolli& tx = w.TXa();
    RichDocument& d = tx.asiakirja();
    const bool keskellä = startup::Käyttäjäasetukset().Vihje_keskellä == 1;
    Lippuvahti kuvat(Kuvaa_lisätään);
    const int vieritys = tx.scrollTop();
    // Returns before the redraw lock is set, so that the lock isn't left on.
    if (w.kansi_näkyvissä() && tila == -1) return;
    tx.setRedrawLocked(true);
    const double zoom = tx.zoom() / 100.0;
    std::size_t n = 0;
    const std::size_t aukkoja = AukkoJärjestys.size() - 1;
    for (std::size_t j = 1; j < AukkoJärjestys.size(); ++j) {
        const std::int16_t k = AukkoJärjestys[j];
        if (!Onko_aukko_käytössä(k)) continue;
        if (tila == -1) {
            ++n;
            if (n >= lbl_Sana.size()) lbl_Sana.resize(n + 1);
        } else {
            lbl_Sana.emplace_back();
            n = lbl_Sana.size() - 1;
        }
        Vihjelappu& lappu = lbl_Sana[n];
        lappu.Aukko = k;
        // Hidden until everything is worked out, so each continue below leaves the label unseen.
        lappu.Näkyvissä = false;
        const Aukkotietue* t = Aukkotieto(k);
        const QString vihje = t ? vihjeteksti(*t) : QString();
        if (lappu.Teksti != vihje) lappu.Teksti = vihje;
        // Cloze2 goes on without a cue: its label is still measured and placed, though it stays
        // hidden.
        if (vihje.isEmpty() && AukkoTyyppi != Cloze2) continue;
        const Aukkokenttä& a = Aukkokentät[std::size_t(k)];
        const int x = Laske_aukon_sijainti(k, 1);
        const int y = Laske_aukon_sijainti(k, 2);
        // In an exercise with more than 50 gaps, updates skip labels more than two control heights
        // away from the view, which saves measuring them.
        if (tila == -1 && aukkoja > 50 && (y < -2 * tx.height() || y > 2 * tx.height())) continue;
        const int siirto = t ? t->Sanalapun_siirto : 0;
        if (tila == 0) {
            // The font is read at the selection, so the caret is moved to the gap first. The cue
            // is two thirds of the text's size: at zoom 0.75, a 12 point text gives 6.
            d.setSelStart(std::clamp(int(a.Aukon_alku), 0, d.length()));
            lappu.Kirjasin.Koko = 2.0 / 3.0 * zoom * d.fontSize();
            lappu.Kirjasin.Nimi = d.fontName();
            lappu.Kirjasin.Lihava = false;
            lappu.Kirjasin.Kursiivi = false;
            lbl_apu_kirjasin.Koko = lappu.Kirjasin.Koko;
        }
        int dx = 0;
        if (keskellä) {
            // Taken before the label is resized: a centred label reaches
            // its place on the next update.
            const int vanha = lappu.Leveys;
            lbl_apu_kirjasin.Koko = zoom * a.Aukon_fonttikoko;
            // The label is shifted by half the difference in width: a gap text 100 wide over a
            // label 60 wide gives 20.
            const int leveys = w.mittaa(a.Nykyinen_teksti, lbl_apu_kirjasin).width();
            dx = platform::CLng((leveys - vanha) / 2.0);
        }
        lbl_apu_kirjasin = lappu.Kirjasin;
        const QSize koko = w.mittaa(lappu.Teksti, lbl_apu_kirjasin);
        lappu.Leveys = koko.width();
        lappu.Korkeus = koko.height();
        // The row height comes from a fixed size of 16 scaled by the zoom, not from the label's
        // own font. With a row of 20, y at 100, an offset of 24 and zoom 0.75, the top is 20 + 100
        // - 18 = 102.
        lbl_apu_kirjasin.Koko = zoom * 16;
        const int rivi = w.mittaa(lappu.Teksti, lbl_apu_kirjasin).height();
        lappu.Vasen = x + dx;
        // The offset is given for the text at full size; it shrinks and
        // grows with the text, so the label keeps its place over the gap.
        lappu.Ylä = rivi + y - platform::CLng(siirto * zoom);
        if (lappu.Vasen < 0) lappu.Vasen = 0;
        if (lappu.Vasen + lappu.Leveys > tx.width()) lappu.Vasen = tx.width() - lappu.Leveys;
        // A label with a cue is shown unless Piilota_vihje is set and its gap is solved or marked
        // Poissa.
        if (!vihje.isEmpty())
            lappu.Näkyvissä =
                !(Aukkoasetukset.Piilota_vihje && (a.Ratkaistu == -1 || a.Poissa == -1));
    }
    lbl_Sana[0].Näkyvissä = false;
    // Overlaps can be resolved only when all labels have their places and widths.
    Erota_vihjelaput(tx.zoom());
    tx.setRedrawLocked(false);
    // Moving the caret from gap to gap can scroll the text, so the position saved at the start is
    // put back.
    tx.setScrollTop(vieritys);
    Aukkoajastimet.Timer1.setEnabled(false);
    w.näytä_vihjelaput(lbl_Sana);
}

// Pushes apart neighbouring labels on the same row, keeping sp between them. With sp 75, a label
// at 100 that is 80 wide and the next at 150, the first would go to -5; it is set to 0 and the
// second moves to 155. The next round compares the following label with the moved one.
void Aukkoharjoitus::Erota_vihjelaput(int sp) {
    const auto näkyy = [this](std::size_t i) { return i >= 1 && lbl_Sana[i].Näkyvissä; };
    for (std::size_t i = 2; i < lbl_Sana.size(); ++i) {
        Vihjelappu& nyt = lbl_Sana[i];
        Vihjelappu& ed = lbl_Sana[i - 1];
        if (!näkyy(i) || !näkyy(i - 1)) continue;
        // Labels that just touch also count as overlapping.
        if (nyt.Ylä != ed.Ylä || ed.Vasen + ed.Leveys < nyt.Vasen) continue;
        ed.Vasen = nyt.Vasen - ed.Leveys - sp;
        if (ed.Vasen < 0) {
            ed.Vasen = 0;
            nyt.Vasen = ed.Vasen + ed.Leveys + sp;
        }
        // Moving the previous label left may bring it onto the one before it. Both are then laid
        // out to the right instead: if that one spans 0 to 50 and sp is 75, the previous label
        // goes to 125 and the current one follows after its width and another 75.
        if (i >= 3 && näkyy(i - 2)) {
            const Vihjelappu& toinen = lbl_Sana[i - 2];
            if (ed.Ylä == toinen.Ylä && toinen.Vasen + toinen.Leveys >= ed.Vasen) {
                ed.Vasen = toinen.Vasen + toinen.Leveys + sp;
                nyt.Vasen = ed.Vasen + ed.Leveys + sp;
            }
        }
    }
}

// Puts the fixed pictures in place without changing what the user sees: scroll position, selection
// and edit mode are saved first and restored afterwards. The cover is shown if it wasn't already
// and is left on, so the caller has to take it away.
void Aukkoharjoitus::Päivitä_tekstinäkymä() {
    Aukkoikkuna& w = Ikkuna();
    Tekstikontrolli& tx = w.TXa();
    RichDocument& d = tx.asiakirja();
    tx.setRedrawLocked(true);
    if (!w.kansi_näkyvissä()) w.näytä_kansi();
    const int y = tx.scrollTop();
    const int x = tx.scrollLeft();
    {
        Lippuvahti oma(Ohjelmallinen_muutos);
        const int alku = d.selStart();
        const int pituus = d.selLength();
        const int tila = tx.editMode();
        // The choice types keep the text read-only, so the mode is set to 0 while the pictures are
        // placed.
        tx.setEditMode(0);
        // The fixed pictures behind the caret go back below their anchors.
        Kirjaten("Sijoita_tekstikuvat", [&] { Sijoita_tekstikuvat(alku); });
        tx.setRedrawLocked(false);
        // The saved caret is held within the current length of the text.
        d.select(std::clamp(alku, 0, d.length()), std::max(0, pituus));
        tx.setScrollTop(y);
        tx.setScrollLeft(x);
        tx.setEditMode(tila);
        tx.setHideSelection(false);
        tx.refresh();
    }
    tx.setRedrawLocked(false);
}

// One step of the bar is 100 units of document height: a height of 25000 gives a maximum of 250
// plus lisä. The range is set only when it is positive and has changed.
void Aukkoharjoitus::Aseta_vierityspalkki(int lisä) {
    Aukkoikkuna& w = Ikkuna();
    const std::int32_t max = platform::CLng(w.TXa().documentHeight() / 100.0) + lisä;
    if (max > 0 && max != w.vierityspalkin_max()) w.aseta_vierityspalkin_rajat(max, 10, 100);
}

// Returns the place in AukkoJärjestys of the lowest gap in view, or 0 if there is none, and puts
// that of the topmost gap below the upper edge in eka. With a height of 600, order 2, 1, 3 and
// gaps 1, 2 and 3 at 300, 100 and 900, eka becomes 1 and the result is 2. If no gap qualifies, eka
// keeps the caller's value.
std::int16_t Aukkoharjoitus::Näkyvä_aukkoalue(std::int16_t& eka) {
    const int korkeus = Ikkuna().TXa().height();
    std::int16_t ensimmäinen = 0;
    std::int16_t viimeinen = 0;
    int pienin = 10000;
    int suurin = 0;
    for (std::size_t k = 1; k < Aukkokentät.size(); ++k) {
        if (!Onko_aukko_käytössä(std::int64_t(k))) continue;
        const int y = Laske_aukon_sijainti(std::int16_t(k), 2);
        if (y > 0 && y < pienin) {
            pienin = y;
            ensimmäinen = std::int16_t(k);
        }
        if (y > 0 && y < korkeus && y > suurin) {
            suurin = y;
            viimeinen = std::int16_t(k);
        }
    }
    // Turns a gap number into its place in the order; 0 means it isn't there.
    const auto paikka = [this](std::int16_t g) -> std::int16_t {
        for (std::size_t i = 1; i < AukkoJärjestys.size(); ++i)
            if (AukkoJärjestys[i] == g) return std::int16_t(i);
        return 0;
    };
    if (ensimmäinen != 0) {
        const std::int16_t p = paikka(ensimmäinen);
        eka = p != 0 ? p : ensimmäinen;
    }
    return viimeinen != 0 ? paikka(viimeinen) : 0;
}

// Widens Muutosalue to the nearest unsolved gap, looking backwards from its start first and then
// forwards from its end. With a range of 3 to 5 it tries places 2 and 1, then 6 onwards. The
// result is the gap's number with a leading space, or an empty string when nothing is left outside
// the range.
QString Aukkoharjoitus::Hae_seuraava_ratkaisematon() {
    // Bound by reference, so the assignments below change Muutosalue itself and the next call
    // carries on from there.
    auto& [ala, ylä] = Muutosalue;
    const auto auki = [this](std::size_t i) {
        const std::int16_t g = AukkoJärjestys[i];
        return g >= 0 && std::size_t(g) < Aukkokentät.size() &&
               Aukkokentät[std::size_t(g)].Ratkaistu == 0;
    };
    // Place 1 is the first real one, so a range starting at 0 or 1 has nothing before it.
    if (ala >= 2) {
        for (std::int64_t i = ala - 1; i >= 1; --i) {
            if (std::size_t(i) < AukkoJärjestys.size() && auki(std::size_t(i))) {
                ala = std::int16_t(i);
                return QStringLiteral(" %1").arg(AukkoJärjestys[std::size_t(i)]);
            }
        }
    }
    for (std::size_t i = std::size_t(std::max<std::int16_t>(ylä, 0)) + 1; i < AukkoJärjestys.size();
         ++i) {
        if (auki(i)) {
            ylä = std::int16_t(i);
            return QStringLiteral(" %1").arg(AukkoJärjestys[i]);
        }
    }
    return QString();
}

} // namespace gapfill
