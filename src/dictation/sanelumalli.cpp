/*
 * Runs a dictation round: the window reports edits, keys, focus and clicks, and the model updates
 * its per-row state and tells the window what to show, play or focus. Hae_sanelutehtävä must come
 * first, then Aloita_kierros, which sizes the per-row vectors to the rows converted. Enter is the
 * centre: tarkistaRivi judges and scores each changed row, then rivinJälkeen moves the current row
 * on. Calls to Anna_fokus can come back through Rivi_sai_fokuksen, so state that handler reads has
 * to be set before the focus is given.
 */
#include "dictation/sanelumalli.h"

#include "exercise/pisteytys.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace dictation {

// An empty measuring function is replaced by Fonttimitta, so mittari_ can be called without a
// test.
Sanelumalli::Sanelumalli(Sanelunäkymä& näkymä, exercise::Pisteytys& pisteet, Sanelumittari mittari)
    : näkymä_(näkymä), pisteet_(pisteet),
      mittari_(mittari ? std::move(mittari) : Sanelumittari(Fonttimitta)) {}

Sanelumuunnos Sanelumalli::Hae_sanelutehtävä(const exercise::Harjoitusaineisto& aineisto,
                                             std::int16_t tila) {
    return dictation::Hae_sanelutehtävä(tiedot_, aineisto, tila, mittari_);
}

void Sanelumalli::Aloita_kierros() {
    const auto n = static_cast<size_t>(Rivejä());
    // The three vectors share the row index and must have equal length. Until this runs after a
    // conversion they may be shorter than the round, which is why the accessors check the vector
    // size as well as the row.
    vastaukset_.assign(n, QString());
    muutetut_rivit_.assign(n, false);
    ratkaistut_.assign(n, false);
    nykyinen_rivi_ = 0;
    fokusrivi_ = -1;
    muutettuja_ = 0;
    oikeat_ = 0;
    väärät_ = 0;
    ratkaistuja_ = 0;
}

void Sanelumalli::Alusta_pisteet() const {
    pisteet_.Alusta_pisteet(static_cast<std::int16_t>(Rivejä()), Kierroksen_aiheavaimet(tiedot_));
}

bool Sanelumalli::Ratkaistu(int r) const {
    return rivillä(r) && static_cast<size_t>(r) < ratkaistut_.size() &&
           ratkaistut_[static_cast<size_t>(r)];
}

bool Sanelumalli::Muutettu(int r) const {
    return rivillä(r) && static_cast<size_t>(r) < muutetut_rivit_.size() &&
           muutetut_rivit_[static_cast<size_t>(r)];
}

QString Sanelumalli::Vastaus(int r) const {
    return rivillä(r) && static_cast<size_t>(r) < vastaukset_.size()
               ? vastaukset_[static_cast<size_t>(r)]
               : QString();
}

void Sanelumalli::Rivit_käytössä() {
    // Row 0's focus handler then does its work.
    fokusrivi_ = 1;
    näkymä_.Anna_fokus(0);
}

void Sanelumalli::Vastaus_muuttui(int r, const QString& teksti) {
    if (!rivillä(r) || static_cast<size_t>(r) >= vastaukset_.size()) return;
    // The text is stored as it stands, stars included; the checks strip those. For the changed
    // flag "ka*" counts as an answer, while "* " does not.
    vastaukset_[static_cast<size_t>(r)] = teksti;
    // The stars of an earlier marking and blanks alone are no answer.
    QString t = teksti;
    t.remove(u'*');
    t.remove(u' ');
    muutetut_rivit_[static_cast<size_t>(r)] = !t.isEmpty();
}

void Sanelumalli::Rivi_sai_fokuksen(int r) {
    // Focus returning to the same row must not start its clip again. Rivit_käytössä relies on this
    // test when it puts another row's number in fokusrivi_.
    if (r == fokusrivi_) return;
    fokusrivi_ = r;
    nykyinen_rivi_ = r;
    const auto& kt = pisteet_.Kohtatulokset;
    // Scores are numbered from 1, so row 0 reads entry 1. A number inside the list also means that
    // entry 0 exists.
    const auto k = static_cast<size_t>(Kohdan_tulos(r));
    if (k < kt.size())
        näkymä_.Aseta_edistyminen(kt[k].Jäljellä_olevat_pisteet, kt[0].Jäljellä_olevat_pisteet);
    if (Ratkaistu(r)) {
        näkymä_.Lopeta_äänet();
    } else if (sarkain_painettu_) {
        // Tab moves on without the clip of the row it left.
        näkymä_.Lopeta_äänet();
        sarkain_painettu_ = false;
    }
    näkymä_.Soita_sanelu(r, 1, 0);
    näkymä_.Sijoita_kehykset(r);
    näkymä_.Näytä_INFO(r);
}

void Sanelumalli::Näppäin_alas(int r, bool sarkain) {
    // Noted before the focus moves, so that the next row's focus handler can tell Tab from a
    // click. Another key clears it again.
    sarkain_painettu_ = sarkain;
    if (!Ratkaistu(r) && rivillä(r)) nykyinen_rivi_ = r;
}

void Sanelumalli::Kaiutin_napsautettu(int r) {
    // A click during a check is dropped, not queued, because Enter is moving the current row
    // itself.
    if (tarkistus_käynnissä_) return;
    // Must be read before nykyinen_rivi_ is overwritten. For another row the focus handler plays
    // the clip; on the current row that handler may return early, so Kuuntele asks for it.
    const bool sama = r == nykyinen_rivi_;
    nykyinen_rivi_ = r;
    näkymä_.Anna_fokus(r);
    näkymä_.Sijoita_kehykset(r);
    if (sama) {
        näkymä_.Lopeta_äänet();
        Kuuntele();
    }
    näkymä_.Näytä_INFO(r);
}

void Sanelumalli::Kuuntele() {
    näkymä_.Lopeta_äänet();
    näkymä_.Soita_sanelu(nykyinen_rivi_, 1, -1);
    näkymä_.Anna_fokus(nykyinen_rivi_);
}

void Sanelumalli::Palaute_painettu(int r) {
    if (Ratkaistu(r)) näkymä_.Soita_sanelu(r, 1, -1);
}

void Sanelumalli::Enter(int index) {
    // The rollback restores the flag on the early return below as well.
    const QScopedValueRollback<bool> käynnissä(tarkistus_käynnissä_, true);
    if (Ratkaistu(index)) {
        // A solved row is heard again; nothing is checked.
        näkymä_.Lopeta_äänet();
        näkymä_.Soita_sanelu(nykyinen_rivi_, 1, 0);
        return;
    }
    // Counted before the loop clears the flags. The clip after a wrong row or an accepted sentence
    // is played only when this is 1, so checking several rows at once doesn't start a clip for
    // each.
    muutettuja_ =
        static_cast<int>(std::count(muutetut_rivit_.begin(), muutetut_rivit_.end(), true));
    for (int r = 0; r < Rivejä(); ++r) {
        if (!Muutettu(r)) continue;
        // The verdict must come first, since rivinJälkeen branches on Ratkaistu. The flag is
        // cleared last because repainting the box can set it again through Vastaus_muuttui.
        tarkistaRivi(r);
        rivinJälkeen(r);
        muutetut_rivit_[static_cast<size_t>(r)] = false;
    }
    if (oikeat_ == tiedot_.Kierroksen_koko || oikeat_ == Rivejä()) näkymä_.Kierros_valmis();
    // The search begins at the row Enter was pressed in, so a wrong answer keeps the focus there.
    // With five rows and Enter in row 3, it looks at 3 and 4, then goes round to 0.
    int kohde = -1;
    for (int r = index; r < Rivejä() && kohde < 0; ++r)
        if (!Ratkaistu(r)) kohde = r;
    for (int r = 0; r <= index && r < Rivejä() && kohde < 0; ++r)
        if (!Ratkaistu(r)) kohde = r;
    if (kohde >= 0) näkymä_.Anna_fokus(kohde);
    näkymä_.AsetaINFO();
}

void Sanelumalli::tarkistaRivi(int r) {
    Sanelurivi& rivi = tiedot_.Sanelukierros[static_cast<size_t>(r)];
    const Sanelukohta* kohta = Rivin_kohta(tiedot_, r);
    // Kept as a named local because the reference below may bind to it for the whole check.
    const std::vector<exercise::Vaihtoehto> eiVaihtoehtoja;
    const auto& vaihtoehdot = kohta ? kohta->Vaihtoehdot : eiVaihtoehtoja;
    const QString kirjoitettu = Vastaus(r);
    const Sanelutuomio t = tiedot_.Sanelutyyppi == 2
                               ? Tarkista_sanelulause(rivi.Oikea_teksti, kirjoitettu, vaihtoehdot)
                               : Tarkista_sanelusana(rivi.Oikea_teksti, kirjoitettu, vaihtoehdot);
    // The sentence check returns the right text with its apostrophes corrected, and later checks
    // of the row start from that form.
    rivi.Oikea_teksti = t.oikea_teksti;
    näkymä_.Näytä_tuomio(r, t);
    pisteet_.Kirjaa_vastaus(static_cast<std::int16_t>(Kohdan_tulos(r)), t.tapahtuma, -1, t.paino);
    if (!t.oikein) {
        // Counts wrong checks, not rows: a row missed twice adds two.
        ++väärät_;
        return;
    }
    ratkaistut_[static_cast<size_t>(r)] = true;
    näkymä_.Näytä_ratkaistuna(r, t.palautelaatikkoon);
    // A sentence accepted as typed is heard again when feedback sounds are on.
    if (tiedot_.Sanelutyyppi == 2 && t.palautelaatikkoon && muutettuja_ == 1 &&
        näkymä_.Palauteäänet()) {
        näkymä_.Lopeta_äänet();
        näkymä_.Soita_sanelu(r, 0, 0);
    }
    ++oikeat_;
}

void Sanelumalli::rivinJälkeen(int r) {
    const bool äänet = näkymä_.Palauteäänet();
    if (!Ratkaistu(r)) {
        if (muutettuja_ == 1 && äänet) {
            näkymä_.Lopeta_äänet();
            näkymä_.Soita_sanelu(r, 0, 0);
        }
        return;
    }
    ++ratkaistuja_;
    if (tiedot_.Sanelukierros[static_cast<size_t>(r)].Kuvanumero > 0)
        näkymä_.Piilota_kaiutinkehys();
    const int n = Rivejä();
    if (ratkaistuja_ < n) {
        // p keeps the row that was current before the move, because the word clip below is played
        // for it and not for the new row.
        int p = nykyinen_rivi_;
        if (p > n - 1) p = fokusrivi_ - 1;
        nykyinen_rivi_ = std::clamp(p, 0, n - 1);
        // At least one row is unsolved here, so going round at most n steps finds it: with five
        // rows and row 4 just solved, the next one tried is row 0.
        for (int i = 0; i < n && Ratkaistu(nykyinen_rivi_); ++i)
            nykyinen_rivi_ = (nykyinen_rivi_ + 1) % n;
        näkymä_.Anna_fokus(nykyinen_rivi_);
        if (tiedot_.Sanelutyyppi == 1 && muutettuja_ == 1) näkymä_.Soita_sanelu(p, 0, 0);
        näkymä_.Sijoita_kehykset(nykyinen_rivi_);
        näkymä_.Anna_fokus(nykyinen_rivi_);
    } else {
        if (tiedot_.Sanelutyyppi == 1 && äänet) näkymä_.Soita_sanelu(nykyinen_rivi_, 0, 0);
        näkymä_.Piilota_kehykset();
    }
}

} // namespace dictation
