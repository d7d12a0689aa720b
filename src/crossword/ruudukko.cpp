/*
 * Builds the crossword grid from placed words and reads word states back from it. The clue list
 * comes first, since the grid is filled by walking its rows; numbering the scored items then needs
 * the finished grid, and the topic keys need those numbers. All steps work on the same grid
 * record, where clue rows and cells refer to each other by row index. Clue rows hold positions
 * counted from 1, while cells are addressed from 0.
 */
#include "crossword/ruudukko.h"

#include "crossword/ristikkosanat.h"
#include "platform/cp1252.h"
#include "platform/vb.h"

#include <algorithm>

namespace crossword {

namespace {

// These characters take up a cell of the word but are not left to the player: Rakenna_ruudukko
// fills them in from the start.
bool erotin(QChar c) {
    return c == u' ' || c == u'-' || c == u'/';
}

} // namespace

// Counting stops at the first row without a word, so the rows in use must follow each other
// without a gap.
int Ristikkoruudukko::Sanoja() const {
    int n = 0;
    while (n < Vihjerivejä && Sana_olemassa(n))
        ++n;
    return n;
}

// The cells come in reading order. Those outside the grid are left out, so the list can be shorter
// than the word, and a row without a word gives an empty list.
std::vector<Paikka> Ristikkoruudukko::Sanan_ruudut(int rivi) const {
    std::vector<Paikka> solut;
    if (!Sana_olemassa(rivi)) return solut;
    const Vihjerivi& v = Vihjeet[static_cast<size_t>(rivi)];
    for (int k = 0; k < v.Sana.size(); ++k) {
        const Paikka p = v.Suunta == Sanan_suunta::Vaaka ? Paikka{v.Sarake - 1 + k, v.Rivi - 1}
                                                         : Paikka{v.Sarake - 1, v.Rivi - 1 + k};
        if (Sisällä(p.sarake, p.rivi)) solut.push_back(p);
    }
    return solut;
}

// Unlike Sanan_ruudut, this checks only the row number, not that the row holds a word or that the
// cell lies in the grid.
Paikka Ristikkoruudukko::Ensimmäinen_ruutu(int rivi) const {
    if (rivi < 0 || rivi >= Vihjerivejä) return {};
    const Vihjerivi& v = Vihjeet[static_cast<size_t>(rivi)];
    return {v.Sarake - 1, v.Rivi - 1};
}

void Rakenna_vihjelista(Ristikkoruudukko& r, const Sijoitetut_sanat& sijoitetut) {
    r.Vihjeet.assign(Vihjerivejä, Vihjerivi{});
    // Element 0 of the placed words is not a word, so placed word i lands on clue row i - 1. An
    // empty input gives -1 here, and the loops below do not run.
    const int määrä = std::min<int>(static_cast<int>(sijoitetut.size()) - 1, Vihjerivejä);
    for (int i = 1; i <= määrä; ++i) {
        const Sijoitettu_sana& s = sijoitetut[static_cast<size_t>(i)];
        Vihjerivi& v = r.Vihjeet[static_cast<size_t>(i - 1)];
        v.Sananumero = s.Sananumero;
        v.Sana = platform::upper1252(s.Kirjaimet.left(25));
        v.Vihje = s.Vihje;
        v.Kuvanumero = s.Kuvanumero;
        v.Äänenumero = s.Äänenumero;
        v.Sarake = s.Sarake;
        v.Rivi = s.Rivi;
        v.Suunta = s.Suunta;
    }
    int pienin = 100;
    for (int i = 0; i < määrä; ++i)
        if (!r.Vihjeet[static_cast<size_t>(i)].Sana.isEmpty())
            pienin = std::min<int>(pienin, r.Vihjeet[static_cast<size_t>(i)].Sarake);
    // Shifts the whole layout left so that its leftmost word starts in column 1: start columns 4
    // and 6 become 1 and 3. All words move by the same amount, which keeps the crossings intact.
    // Rows are not shifted.
    if (pienin > 1)
        for (int i = 0; i < määrä; ++i)
            if (!r.Vihjeet[static_cast<size_t>(i)].Sana.isEmpty())
                r.Vihjeet[static_cast<size_t>(i)].Sarake = static_cast<std::int16_t>(
                    r.Vihjeet[static_cast<size_t>(i)].Sarake - (pienin - 1));
}

// Needs the clue list already built. Words are laid in row order, and a later word meets the
// letters, states and counts left in shared cells by earlier ones.
void Rakenna_ruudukko(Ristikkoruudukko& r, const Ristikon_tiedot& tiedot) {
    r.Kirjainruutuja = 0;
    r.Ruudut.fill(Ruutu{});
    const int n = static_cast<int>(tiedot.Ristikkosanat.size()) - 1;
    for (int rivi = 0; rivi < Vihjerivejä && r.Sana_olemassa(rivi); ++rivi) {
        const Vihjerivi& v = r.Vihjeet[static_cast<size_t>(rivi)];
        const QString& W = v.Sana;
        const Ristikkosana& oma = tiedot.Ristikkosana_numero(v.Sananumero);

        // A word is told from its look-alikes by some letters shown from the start.
        bool kaltainen = false;
        // Another word with the same clue and the same length would fit this row just as well, so
        // clue and length alone cannot settle the answer.
        for (int j = 1; j <= n; ++j) {
            if (j == v.Sananumero) continue;
            const Ristikkosana& toinen = tiedot.Ristikkosanat[static_cast<size_t>(j)];
            const QString s = platform::Trim(toinen.Sana);
            if (s.size() == W.size() && platform::Trim(toinen.Vihje) == platform::Trim(oma.Vihje) &&
                s != platform::Trim(W))
                kaltainen = true;
        }
        const QString P = Homonyymikuvio(tiedot, v.Sananumero, W);
        if (!platform::Trim(P).isEmpty()) kaltainen = true;

        const std::vector<Paikka> solut = r.Sanan_ruudut(rivi);
        for (size_t k = 0; k < solut.size(); ++k) {
            const QChar c = W[static_cast<qsizetype>(k)];
            Ruutu& C = r(solut[k]);
            const QString iso(platform::upper1252(c));
            bool esitäytä = false;
            // A letter cell is counted when the first word reaches it; a crossing word finds it
            // filled and takes the other branch. Separators are not counted here but below, when
            // they are pre-filled.
            if (C.Oikea_kirjain.isEmpty() && !erotin(c)) {
                ++r.Kirjainruutuja;
                C.Oikea_kirjain = iso;
            } else {
                C.Oikea_kirjain = iso;
                esitäytä = erotin(c);
            }
            const qsizetype kk = static_cast<qsizetype>(k);
            if (kaltainen && (kk >= P.size() || platform::upper1252(P[kk]) != c)) esitäytä = true;
            if (esitäytä) {
                // Each pre-filled cell counts once, however many words pass through it.
                if (!C.Valmis) {
                    // A pre-filled cell counts as solved at once. A separator is added to both
                    // totals, so the solved count can still reach the cell count.
                    ++r.Ratkaistuja;
                    if (erotin(c)) ++r.Kirjainruutuja;
                }
                C.Näytetty_kirjain = C.Oikea_kirjain;
                C.Tila = Kirjaintila::Oikein;
                C.Valmis = true;
            }
            // A cell remembers one row per direction, so a crossing cell knows both of its words.
            if (v.Suunta == Sanan_suunta::Pysty)
                C.Pystysana = static_cast<std::int16_t>(rivi);
            else
                C.Vaakasana = static_cast<std::int16_t>(rivi);
        }
    }
}

// Runs after Rakenna_ruudukko, as it skips the pre-filled cells. Numbers run down each column,
// then on to the next. A crossing cell takes two, across first: if the next number is 5, across
// gets 5 and down 6. The result is the last number given, 0 when there is nothing to solve.
int Lisää_indeksit(Ristikkoruudukko& r) {
    int a = 1;
    for (int c = 0; c < Ruudukon_sarakkeet; ++c) {
        for (int y = 0; y < Ruudukon_rivit; ++y) {
            Ruutu& C = r(c, y);
            if (!C.Kirjainruutu() || C.Valmis) continue;
            const bool pysty = C.Pystysana != Ei_sanaa;
            const bool vaaka = C.Vaakasana != Ei_sanaa;
            if (vaaka) C.Vaakakohta = static_cast<std::int16_t>(a++);
            if (pysty) C.Pystykohta = static_cast<std::int16_t>(a++);
        }
    }
    return a - 1;
}

// Element k is the topic key of item k, and element 0 stays empty. A word's own first topic wins;
// without a key there, the exercise's first topic is used.
std::vector<QString> Kohtien_aiheavaimet(const Ristikkoruudukko& r, const Ristikon_tiedot& tiedot,
                                         int kohtia) {
    std::vector<QString> K(static_cast<size_t>(std::max(kohtia, 0)) + 1);
    const auto& aiheet = tiedot.Ristikon_aiheet;
    const QString oletus = aiheet.empty() ? QString() : aiheet.front().Avain;
    const auto avain = [&](int rivi) {
        if (rivi < 0 || rivi >= Vihjerivejä) return oletus;
        const Ristikkosana& s =
            tiedot.Ristikkosana_numero(r.Vihjeet[static_cast<size_t>(rivi)].Sananumero);
        if (!s.Aiheet.empty() && !s.Aiheet.front().Avain.isEmpty()) return s.Aiheet.front().Avain;
        return oletus;
    };
    for (const Ruutu& C : r.Ruudut) {
        for (const Sanan_suunta s : {Sanan_suunta::Vaaka, Sanan_suunta::Pysty}) {
            const int k = C.Kohta(s);
            // The range test passes over directions in which the cell has no item and keeps the
            // index inside the list.
            if (k >= 1 && k <= kohtia) K[static_cast<size_t>(k)] = avain(C.Sana(s));
        }
    }
    return K;
}

// Gives 1 when the cells are all correct, 2 when all are typed but unchecked, and 3 for any wrong
// cell, a mixture or a row without cells. One pre-filled letter among typed ones already gives 3,
// because pre-filled cells count as correct.
int Sanan_ratkaisutila(const Ristikkoruudukko& r, int rivi) {
    bool oikein = false, väärin = false, muu = false;
    for (const Paikka p : r.Sanan_ruudut(rivi)) {
        switch (r(p).Tila) {
        case Kirjaintila::Oikein:
            oikein = true;
            break;
        case Kirjaintila::Väärin:
            väärin = true;
            break;
        case Kirjaintila::Kirjoitettu:
            muu = true;
            break;
        }
    }
    if (oikein && !väärin && !muu) return 1;
    if (muu && !oikein && !väärin) return 2;
    return 3;
}

} // namespace crossword
