// The notifications of the exercise text and the active gap: the text
// changed, the caret moved, clicks, the scroll position, the one-shot tick
// and the cue labels' clicks. The caret handler keeps every selection inside
// the active gap and makes the text editable only there.
#include "exercise/pisteytys.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/aukkovirheet.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"
#include "startup/viestit.h"

#include <algorithm>

namespace gapfill {

namespace {

using platform::RichDocument;

// Two clicks in one gap this close together confirm it.
constexpr std::int64_t kKaksoisnapsautus = 450;

} // namespace

// After this the next click in a gap counts as a first click again.
void Aukkoharjoitus::unohda_napsautus() {
    Näytön_tila.Napsautus_muistissa = false;
    Näytön_tila.Napsautuksen_aika = 0;
    Näytön_tila.Napsautuksen_aukko = 0;
}

// Brings everything tied to text positions up to date after an edit. It compares the new length
// with Tekstin_pituus, the length at the last handled change.
void Aukkoharjoitus::TXa_Change() {
    RichDocument& d = TXa().asiakirja();
    const std::int32_t pituus = d.length();
    // A growth from 120 to 121 characters is a shift. The first filling, from 0 to 120, is not,
    // and then the gap limits are read straight from the fields.
    const bool siirtyy = !Kuvaa_lisätään.päällä() && pituus != Tekstin_pituus && Tekstin_pituus > 0;
    // The gaps follow their text fields whatever else is going on; shifting
    // the sound segments brings them up to date too.
    if (!siirtyy) Päivitä_aukkojen_rajat();
    // Leaving here keeps the old Tekstin_pituus, so the next handled change sees the whole
    // difference.
    if (Kuvaa_lisätään.päällä()) return;
    Siirrä_kuvat(Tekstin_pituus);
    // Kohdistimen_paikka is the caret as TXa_SelChange last stored it, which marks where the edit
    // took place.
    if (siirtyy) Päivitä_äänikohdat(Kohdistimen_paikka, Tekstin_pituus, pituus);
    const std::int16_t g = Hae_aukko_kohdasta(d.selStart());
    if (pituus != Tekstin_pituus && g != 0) Tallenna_aukon_teksti(g);
    // Stored after the shifts above, because they need the old length.
    Tekstin_pituus = pituus;
    Aseta_vierityspalkki(0);
}

// Stores the caret and selection, cuts a selection that crosses the gap's edge, switches the
// active gap if the caret entered another one, and finally sets the edit mode: 0 lets the learner
// type, 2 does not.
void Aukkoharjoitus::TXa_SelChange() {
    if (Muutoksen_esto.päällä()) return;
    Tekstikontrolli& tx = TXa();
    RichDocument& d = tx.asiakirja();
    Kohdistimen_paikka = d.selStart();
    Valinnan_pituus = d.selLength();
    // The caret is stored before this test, so TXa_Change has a current place for programmed
    // changes too. Muutoksen_esto above stops even the storing.
    if (Kuvaa_lisätään.päällä() || Ohjelmallinen_muutos.päällä()) return;
    std::int16_t g = Hae_aukko_kohdasta(Kohdistimen_paikka);
    // Looks one character past the selection's end, so a bare caret at 10 is compared with place
    // 11. The 64-bit sum cannot overflow.
    const std::int16_t g2 =
        Hae_aukko_kohdasta(std::int64_t(Kohdistimen_paikka) + Valinnan_pituus + 1);
    if (g != g2 && tx.editMode() == 0) {
        if (const Aukkokenttä* a = kenttä(AktiivinenAukko)) {
            // The cut changes the selection, and with this flag up a notification from it stops at
            // the guard above instead of cutting again.
            Lippuvahti oma(Ohjelmallinen_muutos);
            // The start lies inside the gap and stays; the end is cut before the gap's last
            // character. In a gap 20..30 with the caret at 24 the length becomes 5, ending at 29.
            if (a->Aukon_alku < Kohdistimen_paikka) {
                d.setSelLength(std::max(0, a->Aukon_loppu - Kohdistimen_paikka - 1));
            } else {
                // The selection starts at or before the gap, so both ends are moved inside: in a
                // gap 20..30 a selection 15..25 becomes 21..25, and 15..35 becomes 21..29.
                const int loppu = Kohdistimen_paikka + Valinnan_pituus;
                const int alku = std::clamp(a->Aukon_alku + 1, 0, d.length());
                const int raja = std::max(alku, std::min(loppu, a->Aukon_loppu - 1));
                d.select(alku, raja - alku);
            }
        }
        g = Hae_aukko_kohdasta(d.selStart());
        Kohdistimen_paikka = d.selStart();
        Valinnan_pituus = d.selLength();
    }
    // The caret never rests after a gap's last character. A table entry with
    // no characters (a gap left out, a solved gap's wrong option) has none,
    // and the caret before it would only be put back where it stands.
    if (const Aukkokenttä* a = kenttä(g); a && Kohdistimen_paikka > 0 &&
                                          Kohdistimen_paikka == a->Aukon_loppu &&
                                          a->Aukon_loppu > a->Aukon_alku) {
        // No flag is raised here, unlike in the cut above, so a notification from this move is
        // handled in full for the new place and the rest can be skipped.
        d.setSelStart(Kohdistimen_paikka - 1);
        return;
    }
    // Until the screen is set up (-1), caret moves made while building it do not switch the gap.
    if (Näytön_tila.Näyttö_alustettu == -1 && g != 0 && g != AktiivinenAukko)
        Vaihda_AktiivinenAukkokohta(g);
    if (AukkoTyyppi == Cloze2) return;
    if (Ohjelmallinen_muutos.päällä()) return;
    if (g != 0 && g == AktiivinenAukko) {
        // Choice gaps are answered by picking an option, so their text stays closed to typing even
        // when active.
        if (AukkoTyyppi == Valinta1 || AukkoTyyppi == Valinta2) {
            tx.setEditMode(2);
        } else {
            const Aukkokenttä* a = kenttä(g);
            const bool auki = Onko_aukko_käytössä(g) && a && a->Poissa == 0 && a->Ratkaistu == 0;
            tx.setEditMode(auki ? 0 : 2);
        }
        return;
    }
    // A bare caret outside the active gap closes the text, and there is no selection to cut.
    if (Valinnan_pituus <= 0) {
        tx.setEditMode(2);
        return;
    }
    const Aukkokenttä* a = kenttä(AktiivinenAukko);
    if (!a) return;
    // A selection is cut to the inside of the active gap, never left outside it.
    const int sisä_alku = a->Aukon_alku + 1;
    // Kept at or above sisä_alku, because std::clamp needs its limits in order. A gap 20..21 gives
    // 21 for both.
    const int sisä_loppu = std::max(sisä_alku, a->Aukon_loppu - 1);
    const int alku = std::clamp(Kohdistimen_paikka, sisä_alku, sisä_loppu);
    // In a gap 20..30 a selection 10..40 becomes 21..29, and one wholly behind the gap, 40..45,
    // shrinks to an empty one at 29.
    const int loppu = std::clamp(Kohdistimen_paikka + Valinnan_pituus, alku, sisä_loppu);
    if (alku == Kohdistimen_paikka && loppu - alku == Valinnan_pituus) return;
    Lippuvahti oma(Ohjelmallinen_muutos);
    // The limits come from the stored gap, not from the text's length, so the range is checked
    // before it is selected.
    if (Alue_tekstissä(d, alku, loppu - alku, "TXa_SelChange")) d.select(alku, loppu - alku);
    Kohdistimen_paikka = d.selStart();
    Valinnan_pituus = d.selLength();
}

// Pairs clicks by itself: the first click in a gap is remembered, and a second one in the same gap
// within 450 ms confirms it in the choice and Cloze2 subtypes. Clicks at 1000 and 1400 ms confirm;
// at 1000 and 1500 ms they do not.
void Aukkoharjoitus::TXa_Click() {
    RichDocument& d = TXa().asiakirja();
    const std::int16_t g = Hae_aukko_kohdasta(d.selStart());
    if (g == 0) {
        unohda_napsautus();
        return;
    }
    if (g != AktiivinenAukko) Vaihda_AktiivinenAukkokohta(g);
    const std::int64_t t = platform::clock().monotonicMs();
    auto& tila = Näytön_tila;
    // Compared with AktiivinenAukko rather than g, because the switch above can be refused and
    // leave another gap active.
    if (!tila.Napsautus_muistissa || tila.Napsautuksen_aukko != AktiivinenAukko) {
        tila.Napsautus_muistissa = true;
        tila.Napsautuksen_aika = t;
        tila.Napsautuksen_aukko = AktiivinenAukko;
        return;
    }
    const bool nopea = t - tila.Napsautuksen_aika <= kKaksoisnapsautus;
    // The pair is used up either way, so a third click starts a new one.
    unohda_napsautus();
    if (nopea && (AukkoTyyppi == Cloze2 || AukkoTyyppi == Valinta1 || AukkoTyyppi == Valinta2))
        TXa_DblClick();
}

void Aukkoharjoitus::TXa_DblClick() {
    unohda_napsautus();
    Tekstikontrolli& tx = TXa();
    {
        // The flag covers just the clearing of the selection. It is down again before
        // Vahvista_aukko, whose caret moves the caret handler should follow.
        Lippuvahti oma(Ohjelmallinen_muutos);
        tx.asiakirja().setSelLength(0);
    }
    tx.refresh();
    Vahvista_aukko(AktiivinenAukko);
}

void Aukkoharjoitus::TXa_ObjectClick(int) {
    TXa().setEditMode(2);
}

// Number 57 is silenced without a word, 20057 and 53 show one message per run, and other numbers
// leave ei_näytetä as the caller set it.
void Aukkoharjoitus::TXa_Error(int numero, const QString& kuvaus, bool& ei_näytetä) {
    if (numero == 57) {
        ei_näytetä = true;
        return;
    }
    if (numero != 20057 && numero != 53) return;
    ei_näytetä = true;
    if (ajotila_.Kuvavirhe_ilmoitettu) return;
    const QString rv = startup::Rivinvaihto;
    platform::msgBox(QStringLiteral("Kuvia ei voi näyttää.") + rv + rv + QStringLiteral("Virhe: ") +
                         kuvaus + rv + rv +
                         QStringLiteral("Tätä virheilmoitusta EI näytetä uudestaan."),
                     QStringLiteral("Tarvittava kuvafiltteri puuttuu!"), platform::MsgButtons::Ok,
                     platform::MsgIcon::Exclamation);
    ajotila_.Kuvavirhe_ilmoitettu = true;
}

// Does nothing while a picture is being added or when the gap is not in use, so callers must not
// take for granted that AktiivinenAukko has changed afterwards.
void Aukkoharjoitus::Vaihda_AktiivinenAukkokohta(std::int16_t uusi) {
    if (Kuvaa_lisätään.päällä()) return;
    Tekstikontrolli& tx = TXa();
    RichDocument& d = tx.asiakirja();
    const int c = d.selStart();
    if (!Onko_aukko_käytössä(uusi)) return;
    // For the gap that is already active the caret is put back where it was, and Valinta2 lays out
    // its options again.
    if (uusi == AktiivinenAukko) {
        d.setSelStart(std::min(c, d.length()));
        if (AukkoTyyppi == Valinta2)
            Kirjaten("Sijoita_vaihtoehdot", [this] { Sijoita_vaihtoehdot(); });
        return;
    }
    // Stored before the steps that move the caret, so that the caret handler finds the gap already
    // active and does not switch a second time.
    AktiivinenAukko = uusi;
    Järjestä_aukot();
    std::int64_t tietue = uusi;
    // In Valinta1 a field is one option, and its marker names the gap whose record holds the
    // scoring item.
    if (AukkoTyyppi == Valinta1) tietue = Hae_aukon_numero(Aukkokentät[std::size_t(uusi)].Merkki);
    const Aukkotietue* t = Aukkotieto(tietue);
    const std::int16_t kohta = t ? t->Pisteytyskohta : 0;
    {
        Lippuvahti oma(Ohjelmallinen_muutos);
        Vieritä_aukkoon(AktiivinenAukko);
    }
    Valinnan_aukko = AktiivinenAukko;
    // The second place is measured after the first scroll, so a scroll made for the first is taken
    // into account.
    for (const int tila : {2, 3}) {
        const int y = Laske_aukon_sijainti(uusi, tila);
        const int H = tx.height();
        const bool palkki = Ikkuna().vierityspalkki_näkyvissä();
        // A place below 95 % of the height or above 1 % is brought to the middle. With H = 400,
        // zoom 100, scroll top 100 and y = 390 the new top is 390 + 100 - 200 = 290.
        if ((y > 0.95 * H && palkki) || y < 0.01 * H) {
            // At least 1 %, so that the division below has no zero divisor.
            const double zoom = std::max(1, tx.zoom()) / 100.0;
            tx.setScrollTop(std::max(0, platform::CLng(y / zoom + tx.scrollTop() - H / 2.0)));
        }
    }
    if (const auto& tulokset = ajo_.Pisteet.Kohtatulokset;
        kohta >= 0 && std::size_t(kohta) < tulokset.size())
        Ikkuna().aseta_edistyminen(tulokset[std::size_t(kohta)].Jäljellä_olevat_pisteet,
                                   tulokset[0].Jäljellä_olevat_pisteet);
    if (AukkoTyyppi == Valinta2)
        Kirjaten("Valinta2_aukko_aktivoitu", [this] { Valinta2_aukko_aktivoitu(); });
    // Aukko2: the gap's word label becomes the selected one.
    if (AukkoTyyppi == Aukko2) {
        // Kenttädata holds the label's number as text; text without a number gives 0, and no label
        // is picked.
        const int lappu = int(platform::Val(Aukkokentät[std::size_t(uusi)].Kenttädata));
        if (lappu > 0) SANA_MouseDown(lappu, 1);
    }
}

// Makes the gap active, hands its answer to the subtype's own check and ends the exercise when the
// last gap is solved.
void Aukkoharjoitus::Vahvista_aukko(std::int16_t aukko) {
    if (!Onko_aukko_käytössä(aukko)) return;
    Vaihda_AktiivinenAukkokohta(aukko);
    if (AukkoTyyppi == Valinta1) {
        // A true result leaves at once, past the check for the end of the exercise.
        if (Vahvista_tekstivalinta(aukko)) return;
    } else if (AukkoTyyppi == Valinta2) {
        Lbl_YOVaihtoehto_DblClick(Valittu_lappu);
    } else if (AukkoTyyppi == Cloze2) {
        Vahvista_sana(AktiivinenAukko);
    } else if (const Aukkokenttä* a = kenttä(AktiivinenAukko);
               a && !(a->Muutettu == -1 && a->Ratkaistu == -1)) {
        RichDocument& d = TXa().asiakirja();
        // One past the gap's start, behind the no-break space that stands before its text.
        d.setSelStart(std::min(a->Aukon_alku + 1, d.length()));
    }
    // Without the test for a positive total, an exercise with no gaps would end at once on 0 == 0.
    if (Aukkoja_yhteensä > 0 && Aukkoja_ratkaistu == Aukkoja_yhteensä) Päätä_aukkoharjoitus();
}

void Aukkoharjoitus::TXa_Scroll() {
    if (Kuvaa_lisätään.päällä() || Ohjelmallinen_muutos.päällä()) return;
    Aukkoikkuna& w = Ikkuna();
    Tekstikontrolli& tx = w.TXa();
    // The bar counts in hundreds of the text's scroll units: a scroll top of 1234 sets the bar to
    // 12.
    const double p = tx.scrollTop() / 100.0;
    const int max = w.vierityspalkin_max();
    if (p >= max) {
        w.aseta_vierityspalkin_arvo(max);
        tx.setScrollTop(max * 100);
    } else {
        w.aseta_vierityspalkin_arvo(platform::CLng(p));
    }
    if (AukkoTyyppi == Aukko2) Sijoita_sanalaput();
    if (AukkoTyyppi == Aukko1 || AukkoTyyppi == Cloze1 || AukkoTyyppi == Cloze2 ||
        AukkoTyyppi == Cloze3)
        käynnistä_timer1(300);
    if (AukkoTyyppi == Valinta2 && !w.kansi_näkyvissä())
        Kirjaten("Sijoita_vaihtoehdot", [this] { Sijoita_vaihtoehdot(); });
}

void Aukkoharjoitus::TX_Scrolli_Change() {
    Aukkoikkuna& w = Ikkuna();
    Tekstikontrolli& tx = w.TXa();
    if (!w.vierityspalkki_näkyvissä()) {
        w.aseta_vierityspalkin_arvo(0);
        tx.setScrollTop(0);
        return;
    }
    const int v = w.vierityspalkin_arvo();
    // TXa_Scroll rounds when it sets the bar, so a difference within 1 % is left alone: bar 50
    // with the text at 5040 gives 1.008 and stays, while bar 12 with 1234 gives 1.028 and moves to
    // 1200. Bar 0 is handled apart to avoid dividing by zero.
    const double suhde = v == 0 ? 0 : tx.scrollTop() / (v * 100.0);
    if (v == 0 || suhde > 1.01 || suhde < 0.99) tx.setScrollTop(v * 100);
}

void Aukkoharjoitus::Timer1_Timer() {
    // Switched off first, which makes the timer one-shot. If the media clock below is running,
    // this tick is spent without a refresh.
    Aukkoajastimet.Timer1.setEnabled(false);
    if (media::Median_tila().Nappikuvat_äänet.Lopetuskello.Enabled()) return;
    Valinnat_Timer1();
    if (AukkoTyyppi == Cloze2) Timer1_sanapankki();
    if (AukkoTyyppi == Aukko1 || AukkoTyyppi == Cloze1 || AukkoTyyppi == Cloze2 ||
        AukkoTyyppi == Cloze3)
        Päivitä_aukkonäyttö(-1);
}

void Aukkoharjoitus::lbl_Sana_Click(int indeksi) {
    if (indeksi < 1 || indeksi >= int(lbl_Sana.size())) return;
    Vaihda_AktiivinenAukkokohta(lbl_Sana[std::size_t(indeksi)].Aukko);
    if (const Aukkokenttä* a = kenttä(AktiivinenAukko)) {
        RichDocument& d = TXa().asiakirja();
        // Set without a flag, so the caret handler runs and settles the edit mode.
        d.setSelStart(std::clamp(int(a->Aukon_alku), 0, d.length()));
    }
    TXa().refresh();
}

void Aukkoharjoitus::lbl_Sana_MouseMove(int) {
    QString teksti = startup::Anna_viesti(174);
    MuutaInforiviä(teksti);
}

} // namespace gapfill
