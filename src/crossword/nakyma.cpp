/*
 * Works out what the crossword's painting needs: the colours of cells and letters, the size and
 * place of the grid, and the texts of the info line. Sovita_ruudukko measures the grid once, and
 * both Ruudun_alue and Ruutu_pisteessä work from those measures, so a painted cell and a clicked
 * cell agree. The game is read and not changed.
 */
#include "crossword/nakyma.h"

#include "crossword/ristikkosanat.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "exercise/tulosluku.h"
#include "platform/fitting.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"

#include <algorithm>

namespace crossword {

std::int32_t Kirjaimen_väri(Kirjaintila tila) {
    switch (tila) {
    case Kirjaintila::Oikein:
        return Värit::Oikea;
    case Kirjaintila::Väärin:
        return Värit::Väärä;
    case Kirjaintila::Kirjoitettu:
        break;
    }
    return Värit::Kirjain;
}

// The order of the tests is the order of precedence: the cursor's colour wins over the current
// word's, and that over the plain fill. The highlighted word is -1 when there is none, which w >=
// 0 keeps from matching.
std::optional<std::int32_t> Ruudun_täyttöväri(const Ristikkopeli& peli, Paikka p) {
    const Ristikkoruudukko& r = peli.Ruudukko();
    if (!r.Kirjainruutu(p.sarake, p.rivi)) return std::nullopt;
    if (p == peli.Kursori()) return Värit::Kursori;
    const int w = peli.Korostettu_sana();
    const Ruutu& C = r(p);
    if (w >= 0 && (C.Vaakasana == w || C.Pystysana == w)) return Värit::Sana;
    return Värit::Täyttö;
}

// Finds the highest used column and row, counted from 0, so empty ones before the first letter
// still take room. With 7400 high, 9390 wide, 25 columns and 23 rows the limits are 375 and 321,
// so a text line may be at most 321 high.
Ruudukon_mitat Sovita_ruudukko(const Ristikkoruudukko& r, double vihjeen_yläreuna,
                               double pohjan_leveys, const Rivikorkeus& korkeus) {
    int sarakkeet = 0, rivit = 0;
    for (int y = 0; y < Ruudukon_rivit; ++y)
        for (int x = 0; x < Ruudukon_sarakkeet; ++x)
            if (r(x, y).Kirjainruutu()) {
                sarakkeet = std::max(sarakkeet, x);
                rivit = std::max(rivit, y);
            }
    const int n = sarakkeet + 1;
    const int m = rivit + 1;
    Ruudukon_mitat mitat;
    const double A = platform::roundHalfEven(vihjeen_yläreuna - 50 - mitat.Yläreuna);
    const double B = platform::roundHalfEven(pohjan_leveys - 2.0 * mitat.Yläreuna);
    double S = platform::Int(B / n);
    S = std::min(S, platform::Int(A / m));
    const float koko = float(
        platform::largestFittingSize(35, int(Pienin_ruudukon_fonttikoko),
                                     [&korkeus, S](int k) { return korkeus(float(k)) <= S; }));
    // The cell takes the height of the chosen font's line, not the limit S, so it is usually a
    // little smaller than the room allows.
    const double H = platform::roundHalfEven(korkeus(koko));
    mitat.Fonttikoko = koko;
    mitat.Ruudun_koko = static_cast<int>(H);
    mitat.Vasen_reuna = static_cast<int>(platform::roundHalfEven((B - H * n) / 2));
    return mitat;
}

std::optional<Paikka> Ruutu_pisteessä(const Ruudukon_mitat& m, double x, double y) {
    // A size of zero means the grid has not been fitted, and dividing by it must be avoided.
    // Points on the left or top edge itself count as outside.
    if (m.Ruudun_koko <= 0 || x <= m.Vasen_reuna || y <= m.Yläreuna) return std::nullopt;
    // With a left edge of 945 and cells of 300, x = 1600 gives 655 / 300 and so column 2. The cell
    // found may belong to no word; the caller has to test that.
    const int c = static_cast<int>(platform::Int((x - m.Vasen_reuna) / m.Ruudun_koko));
    const int r = static_cast<int>(platform::Int((y - m.Yläreuna) / m.Ruudun_koko));
    if (c >= Ruudukon_sarakkeet || r >= Ruudukon_rivit) return std::nullopt;
    return Paikka{c, r};
}

QRect Ruudun_alue(const Ruudukon_mitat& m, Paikka p) {
    return {m.Vasen_reuna + p.sarake * m.Ruudun_koko, m.Yläreuna + p.rivi * m.Ruudun_koko,
            m.Ruudun_koko, m.Ruudun_koko};
}

bool Piirretään_pienempänä(const QString& kirjain) {
    return startup::Onko_aksenttikirjain(kirjain);
}

QString Lisävihjerivi(const QString& lisävihje) {
    return startup::Muodosta_bittikoodi(64, 0) + startup::Muodosta_bittikoodi(110, 0) +
           QStringLiteral("  Lisävihje: ") + startup::Muodosta_bittikoodi(118, 4) + lisävihje;
}

Tulosrivi Ristikon_tulosrivi(const Ristikkopeli& peli) {
    const auto& k = peli.Pisteet().Kohtatulokset;
    // Item 0 is read here, not one of the numbered items, which start at 1.
    const float tulos = k.empty() ? 0.0f : k.front().Saadut_pisteet;
    const auto& parhaat = exercise::Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset;
    const int n = peli.Tiedot.Ristikon_harjoitusnumero;
    // An exercise number without an entry in the pupil's results shows a best result of 0.
    const double paras =
        n >= 0 && n < static_cast<int>(parhaat.size()) ? parhaat[static_cast<size_t>(n)] : 0.0;
    return {exercise::Tulosluku(tulos), exercise::Tulosluku(paras),
            QString::number(peli.Oikeat_yritykset()), QString::number(peli.Väärät_yritykset()),
            peli.Tiedot.Ristikon_aihe};
}

} // namespace crossword
