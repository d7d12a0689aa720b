/*
 * Builds a crossword layout from a word list by repeated random attempts and keeps the best one.
 * An attempt draws words one at a time: the first is written downwards into a work grid, and a
 * later one goes where it shares a letter with a placed word, or onto a deferred list that is
 * tried again after a success. Crossing search, fit test and writing follow in that order and hand
 * over through risteys_ and rajaus_, so a successful search must be followed by its write.
 */
#include "crossword/generaattori.h"

#include "platform/cp1252.h"
#include "platform/vb.h"

#include <algorithm>
#include <cmath>

namespace crossword {

namespace {

using R = Generaattorin_rajat;

bool tyhjä(const QString& sana) {
    return platform::Trim(sana).isEmpty();
}

} // namespace

Ristikkogeneraattori::Ristikkogeneraattori(const std::vector<Ristikkosana>& sanat,
                                           platform::Random& satunnainen)
    : sanat_(sanat), satunnainen_(satunnainen) {
    Tyhjennä();
}

// Index 0 of sijoitetut_ is a blank placeholder, so placed words count from 1. Its empty text also
// makes Jo_mukana refuse an empty word.
void Ristikkogeneraattori::Tyhjennä() {
    ruudukko_.assign(static_cast<size_t>(R::Sarakkeita * R::Riveja), Apuruutu{});
    sijoitetut_.assign(1, Sijoitettu_sana{});
    rajaus_ = {};
}

// Reads outside the grid give a blank cell, so the neighbour tests need no edge cases of their
// own.
const Ristikkogeneraattori::Apuruutu& Ristikkogeneraattori::Ruutu(int sarake, int rivi) const {
    static const Apuruutu ulkona{};
    if (sarake < 0 || sarake >= R::Sarakkeita || rivi < 0 || rivi >= R::Riveja) return ulkona;
    return ruudukko_[static_cast<size_t>(rivi * R::Sarakkeita + sarake)];
}

Ristikkogeneraattori::Apuruutu& Ristikkogeneraattori::ruutu(int sarake, int rivi) {
    return ruudukko_[static_cast<size_t>(rivi * R::Sarakkeita + sarake)];
}

QString Ristikkogeneraattori::Sanan_teksti(int i) const {
    return platform::Trim(sanat_[static_cast<size_t>(i)].Sana);
}

// Succeeds with at least 70 % of n words placed, n being the last index of the list: with 21
// entries n is 20 and 14 words are enough. On false, sijoitetut_ keeps the last attempt in grid
// coordinates.
bool Ristikkogeneraattori::Luo_ristikko() {
    const int n = static_cast<int>(sanat_.size()) - 1;
    Sijoitetut_sanat parhaat(1);
    int parhaan_määrä = 0;
    for (int yritys = 1; yritys <= R::Yrityksiä; ++yritys) {
        // Every attempt may draw every word again.
        arvotut_.assign(static_cast<size_t>(n) + 1, false);
        Tyhjennä();
        lykätyt_.clear();
        viimeksi_lykätty_ = true;
        // A step either retries the deferred words or draws a new one. The flag holds a retry back
        // until a placement has added letters to cross, since without new letters the outcome
        // would be the same.
        for (int askel = 1; askel <= R::Askelia; ++askel) {
            if (!lykätyt_.empty() && !viimeksi_lykätty_)
                Yritä_lykätyt();
            else if (!Sijoita_seuraava())
                break;
        }
        const int p = Sijoitettujen_määrä();
        // Each placed word took a step of its own to be drawn, so p stays within R::Askelia. A tie
        // keeps the earlier layout.
        if (parhaan_määrä < p && p <= R::Askelia) {
            Sijoitetut_sanat siirretyt = sijoitetut_;
            // Shifts the layout so that its box starts at column 1 and row 1: with Vasen 12,
            // column 15 becomes 4.
            for (size_t i = 1; i < siirretyt.size(); ++i) {
                siirretyt[i].Sarake =
                    static_cast<std::int16_t>(siirretyt[i].Sarake - rajaus_.Vasen + 1);
                siirretyt[i].Rivi = static_cast<std::int16_t>(siirretyt[i].Rivi - rajaus_.Ylä + 1);
            }
            parhaat = std::move(siirretyt);
            parhaan_määrä = p;
        }
        if (parhaan_määrä >= R::Askelia) break;
        // 70 % of the list and 70 % of the most an attempt can place.
        if (!(10 * parhaan_määrä < 7 * n && 10 * parhaan_määrä < 7 * R::Askelia)) break;
    }
    // An empty layout is no crossword, whatever the share.
    if (parhaan_määrä == 0 || 10 * parhaan_määrä < 7 * n) return false;
    sijoitetut_ = std::move(parhaat);
    return true;
}

// Returns false only when the draw gives no word; deferring a word is a step taken, not a failure.
bool Ristikkogeneraattori::Sijoita_seuraava() {
    int k = 0;
    const QString w = Valitse_sana(k);
    if (tyhjä(w)) return false;
    if (Sijoitettujen_määrä() == 0) {
        // A first word taller than the box waits until it can cross a word across.
        if (w.size() > R::Korkeus) {
            lykätyt_.push_back(k);
            viimeksi_lykätty_ = true;
            return true;
        }
        Sijoita_ensimmäinen(k, w);
        // A word deferred before it gets its retry now.
        if (!lykätyt_.empty()) viimeksi_lykätty_ = false;
        return true;
    }
    if (!Risteytä_sana(w)) {
        lykätyt_.push_back(k);
        viimeksi_lykätty_ = true;
        return true;
    }
    Sijoita_risteykseen(k, w);
    viimeksi_lykätty_ = false;
    return true;
}

// Starts at a random index and walks on, wrapping from n to 0, to a word not yet drawn in this
// attempt. With n = 4 and a random 0.5 the start is floor(5 * 0.5) = 2. sananumero is set only
// when a word is returned.
QString Ristikkogeneraattori::Valitse_sana(int& sananumero) {
    const int n = static_cast<int>(sanat_.size()) - 1;
    if (n < 0) return {};
    auto& D = arvotut_;
    const auto arvottu = [&](int i) { return static_cast<bool>(D[static_cast<size_t>(i)]); };
    const auto seuraava = [&](int i) { return i >= n ? 0 : i + 1; };

    // The index never leaves 0..n, even if the product rounds up.
    int i = static_cast<int>(std::floor((n + 1) * satunnainen_.next()));
    i = std::clamp(i, 0, n);
    int kokeiltu = 0;
    bool ensimmäinen = true;
    for (;;) {
        if (!ensimmäinen)
            for (int c = 0; c < n + 1 && arvottu(i); ++c)
                i = seuraava(i);
        const int alku = i;
        for (int c = 0; c < n + 1 && arvottu(i); ++c) {
            i = seuraava(i);
            if (i == alku) break;
        }
        // Passes over long words without marking them as drawn. If nothing suits, the full circle
        // brings i back to where it was.
        for (int c = 0; c < n + 1; ++c) {
            if (!arvottu(i) && Sanan_teksti(i).size() <= R::Pisin_sana) break;
            i = seuraava(i);
        }
        ++kokeiltu;
        ensimmäinen = false;
        const QString w = Ristikon_sana(sanat_[static_cast<size_t>(i)].Sana);
        // Ends the loop once the words are used up: a call weighs no more than n candidates, so a
        // list of one entry yields nothing.
        if (kokeiltu > n) return {};

        // A word drawn once, in this attempt, is never drawn again.
        bool hylätty = arvottu(i) || w.size() > R::Pisin_sana || w.size() == 1;
        if (Jo_mukana(w)) hylätty = true;
        // Marked even when refused, so that the next round moves on to another word.
        D[static_cast<size_t>(i)] = true;
        if (hylätty) continue;
        sananumero = i;
        return w;
    }
}

bool Ristikkogeneraattori::Jo_mukana(const QString& sana, bool lykätytkin) const {
    // A deferred word counts too: it may still be placed later.
    const QString iso = platform::upper1252(sana);
    for (const Sijoitettu_sana& s : sijoitetut_)
        if (platform::upper1252(platform::Trim(s.Sana)) == iso) return true;
    if (!lykätytkin) return false;
    for (const int k : lykätyt_)
        if (platform::upper1252(Ristikon_sana(sanat_[static_cast<size_t>(k)].Sana)) == iso)
            return true;
    return false;
}

// Centres the word on R::Keskirivi: 7 letters start 3 rows above it and end 3 below. The box
// begins as one column by L rows and is stretched by later words.
void Ristikkogeneraattori::Sijoita_ensimmäinen(int sananumero, const QString& sana) {
    const int L = static_cast<int>(sana.size());
    const int rivi = R::Keskirivi - L / 2;
    Kirjoita_sana(sananumero, sana, Sanan_suunta::Pysty, R::Aloitussarake, rivi);
    rajaus_ = {1, L, R::Aloitussarake, rivi};
}

// Takes the first matching pair of letters at which w fits and leaves the spot in risteys_. On
// success rajaus_ has already grown to take in w, so the word must be written before another
// search.
bool Ristikkogeneraattori::Risteytä_sana(const QString& w) {
    const int m = Sijoitettujen_määrä();
    // The last word first, then every word in order (the last one again).
    std::vector<int> järjestys{m};
    for (int q = 1; q <= m; ++q)
        järjestys.push_back(q);
    for (const int q : järjestys) {
        const Sijoitettu_sana& Q = sijoitetut_[static_cast<size_t>(q)];
        for (int I = 1; I <= Q.Pituus && I <= Q.Kirjaimet.size(); ++I) {
            for (int J = 1; J <= w.size(); ++J) {
                if (Q.Kirjaimet[I - 1] != w[J - 1]) continue;
                Risteys r;
                if (Q.Suunta == Sanan_suunta::Pysty)
                    r = {Sanan_suunta::Vaaka, Q.Sarake - J + 1, Q.Rivi + I - 1};
                else
                    r = {Sanan_suunta::Pysty, Q.Sarake + I - 1, Q.Rivi - J + 1};
                risteys_ = r;
                if (Mahtuuko_sana(w, r.suunta, r.sarake, r.rivi)) return true;
            }
        }
    }
    return false;
}

bool Ristikkogeneraattori::Mahtuuko_sana(const QString& w, Sanan_suunta d, int x, int y) {
    const int L = static_cast<int>(w.size());
    const bool vaaka = d == Sanan_suunta::Vaaka;
    const auto solu = [&](int i) { // letter cell i = 1..L
        return vaaka ? Ruutu(x + i - 1, y) : Ruutu(x, y + i - 1);
    };
    if (x < 1 || y < 1) return false;
    // With the line above, this keeps the cells just before and just after the word inside the
    // grid.
    if (vaaka ? x + L > R::Sarakkeita - 1 : y + L > R::Riveja - 1) return false;
    const Apuruutu& ennen = vaaka ? Ruutu(x - 1, y) : Ruutu(x, y - 1);
    const Apuruutu& jälkeen = vaaka ? Ruutu(x + L, y) : Ruutu(x, y + L);
    // A used cell at either end would run the word together with another one.
    if (ennen.Käyttö != 0 || jälkeen.Käyttö != 0) return false;
    for (int i = 1; i <= L; ++i) {
        const Apuruutu& c = solu(i);
        if (c.Käyttö != 0 && c.Kirjain != w[i - 1]) return false;
    }
    // Beside a word only the perpendicular words it crosses may touch it.
    const int oma = vaaka ? 2 : 1;
    // A down word adds 1 to Käyttö and an across word 2, so a crossing of the two reads 3.
    const int poikki = vaaka ? 1 : 2;
    for (int i = 1; i <= L; ++i) {
        const Apuruutu& c = solu(i);
        const int cx = vaaka ? x + i - 1 : x;
        const int cy = vaaka ? y : y + i - 1;
        const Apuruutu& s1 = vaaka ? Ruutu(cx, cy - 1) : Ruutu(cx - 1, cy);
        const Apuruutu& s2 = vaaka ? Ruutu(cx, cy + 1) : Ruutu(cx + 1, cy);
        for (const Apuruutu* s : {&s1, &s2}) {
            if (s->Käyttö == oma) return false;
            if (i >= 2 && i <= L - 1 && s->Käyttö == 3) return false;
            // A perpendicular neighbour is allowed only where this cell already belongs to a
            // perpendicular word; otherwise that neighbour would merely touch w from the side.
            if ((s->Käyttö == poikki || s->Käyttö == 3) && c.Käyttö != poikki) return false;
        }
    }
    // Worked out on a copy, so a refused spot leaves rajaus_ as it was. If the box is column 20
    // alone, an across word of 5 letters from column 18 gives vasen 18, oikea 22 and Leveys 5.
    Rajaus uusi = rajaus_;
    if (vaaka) {
        const int vasen = std::min(rajaus_.Vasen, x);
        const int oikea = std::max(rajaus_.Vasen + rajaus_.Leveys - 1, x + L - 1);
        uusi.Vasen = vasen;
        uusi.Leveys = oikea - vasen + 1;
    } else {
        const int ylä = std::min(rajaus_.Ylä, y);
        const int ala = std::max(rajaus_.Ylä + rajaus_.Korkeus - 1, y + L - 1);
        uusi.Ylä = ylä;
        uusi.Korkeus = ala - ylä + 1;
    }
    if (uusi.Leveys > R::Leveys || uusi.Korkeus > R::Korkeus) return false;
    rajaus_ = uusi;
    return true;
}

void Ristikkogeneraattori::Kirjoita_sana(int sananumero, const QString& w, Sanan_suunta d, int x,
                                         int y) {
    // An index outside the list takes its clue, picture and sound from the first entry.
    const Ristikkosana& lähde = sananumero >= 0 && sananumero < static_cast<int>(sanat_.size())
                                    ? sanat_[static_cast<size_t>(sananumero)]
                                    : sanat_.front();
    Sijoitettu_sana s;
    s.Sananumero = static_cast<std::int16_t>(sananumero);
    s.Sarake = static_cast<std::int16_t>(x);
    s.Rivi = static_cast<std::int16_t>(y);
    s.Pituus = static_cast<std::int16_t>(w.size());
    s.Suunta = d;
    s.Kirjaimet = w.left(25);
    s.Sana = w;
    s.Vihje = platform::Trim(lähde.Vihje);
    s.Kuvanumero = lähde.Kuvanumero;
    s.Äänenumero = lähde.Äänenumero;
    sijoitetut_.push_back(s);
    const int lisä = d == Sanan_suunta::Pysty ? 1 : 2;
    for (int i = 0; i < w.size(); ++i) {
        const int cx = d == Sanan_suunta::Vaaka ? x + i : x;
        const int cy = d == Sanan_suunta::Vaaka ? y : y + i;
        // ruutu() does not check its range, so this test must come before it.
        if (cx < 0 || cx >= R::Sarakkeita || cy < 0 || cy >= R::Riveja) continue;
        Apuruutu& c = ruutu(cx, cy);
        c.Kirjain = w[i];
        c.Käyttö = static_cast<std::int16_t>(c.Käyttö + lisä);
    }
}

void Ristikkogeneraattori::Sijoita_risteykseen(int sananumero, const QString& sana) {
    Kirjoita_sana(sananumero, sana, risteys_.suunta, risteys_.sarake, risteys_.rivi);
}

// Words placed early in the pass offer letters to those after them. Jo_mukana leaves the deferred
// list out here, since the word still stands in it and would match itself.
void Ristikkogeneraattori::Yritä_lykätyt() {
    std::vector<int> yhä;
    for (const int k : lykätyt_) {
        const QString w = Ristikon_sana(sanat_[static_cast<size_t>(k)].Sana);
        // A twin placed meanwhile makes the word drop out.
        if (Jo_mukana(w, false)) continue;
        if (Risteytä_sana(w))
            Sijoita_risteykseen(k, w);
        else
            yhä.push_back(k);
    }
    lykätyt_ = std::move(yhä);
    // Makes the next step draw a new word, even if this pass placed some.
    viimeksi_lykätty_ = true;
}

} // namespace crossword
