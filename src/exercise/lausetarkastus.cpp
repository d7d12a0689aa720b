/*
 * Compares a typed sentence with the right one and gives points, a code for each letter and a
 * marked copy of the answer. Tarkista_lause splits both into words, pairs equal words first and
 * then similar ones by the points of Vertaa_sanat, and puts in placeholders for missing words.
 * Each word becomes a row that carries its text and codes together until the rows are joined at
 * the end. The remaining routines are independent text helpers that remove marks, insert a word or
 * count a pattern.
 */
#include "exercise/lausetarkastus.h"

#include "platform/vb.h"

#include <QStringList>

#include <algorithm>

namespace exercise {

namespace {

constexpr int kRaja = 32000;

int pisteet(const std::vector<std::int32_t>& värit) {
    // The sum is limited after every letter, which keeps it within the 16-bit field that
    // Vertaa_sanat stores it in.
    int summa = 0;
    for (std::int32_t v : värit) {
        summa += v == Väri_oikea ? 100 : v == Väri_muualla ? 50 : -10;
        summa = std::clamp(summa, -kRaja, kRaja);
    }
    return summa;
}

// Only blanks count, as the answers are typed.
QString trimBlanks(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == u' ')
        ++a;
    while (b > a && s[b - 1] == u' ')
        --b;
    return s.mid(a, b - a);
}

// Positions (1-based) of the blanks of the trimmed text, entry 0 being 0.
std::vector<qsizetype> välilyönnit(const QString& teksti) {
    // "a b c" gives 0, 2, 4: entry n is also the length of the first n words with the blank after
    // them, and the entry count less one is the number of blanks.
    std::vector<qsizetype> p{0};
    const QString t = trimBlanks(teksti);
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i] == u' ') p.push_back(i + 1);
    return p;
}

// Leading blanks go, runs of blanks become one, a trailing one stays.
QString yhdistäVälit(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        if (c == u' ' && (out.isEmpty() || out.back() == u' ')) continue;
        out += c;
    }
    return out;
}

// Text and codes must stay equally long, because the final loop reads both with one index; whoever
// adds a letter to one adds a code to the other.
struct Rivi {
    bool sijoitettu = false;
    int oppilaan = 0; // student word number, 0 for a placeholder
    int oikea = 0;    // right word number
    int laji = 0;     // 1 same place, 2 other place, 3 similar, 4 unmatched or placeholder
    QString teksti;
    QString koodit;
};

// A letter counts as V only if the word too stands in its right place; in a moved word even a
// letter at its right position becomes K.
QString koodit_väreistä(const Sanavertailu& vertailu, int oppilaan, int oikea) {
    QString k;
    for (std::int32_t v : vertailu.Kirjainvärikoodit) {
        if (v == Väri_oikea)
            k += oppilaan == oikea ? u'V' : u'K';
        else if (v == Väri_muualla)
            k += u'K';
        else
            k += u'P';
    }
    return k;
}

Sanavertailu vertaa2(const QString& oikea, const QString& oppilaan) {
    return Vertaa_sanat(oikea, oppilaan, 2);
}

} // namespace

Sanavertailu Vertaa_sanat(const QString& oikea, const QString& oppilaan, std::int16_t tila) {
    // Mode 1 compares place by place, mode 2 looks for shared pieces wherever they are, and any
    // other mode does both and keeps the better. The colours belong to the letters of the
    // student's word, one for each.
    if (oikea.isEmpty() || oppilaan.isEmpty()) return {};
    const QString& R = oikea;
    const QString& S = oppilaan;
    const int LR = static_cast<int>(R.size());
    const int LS = static_cast<int>(S.size());
    std::vector<std::int32_t> A(static_cast<size_t>(LS), Väri_väärä);
    std::vector<std::int32_t> B(static_cast<size_t>(LS), Väri_väärä);
    std::vector<std::int32_t> U(static_cast<size_t>(LR), Väri_väärä);
    int pisteetA = 0;
    int pisteetB = 0;

    if (tila != 2) {
        for (int i = 0; i < std::min(LS, LR); ++i)
            if (S[i] == R[i]) A[static_cast<size_t>(i)] = Väri_oikea;
        // Runs of wrong letters: look for their pieces further on in the right word.
        int t = 0;
        while (!(t >= LR - 1 || t >= LS - 1)) {
            while (t < LS - 1 && t < LR - 1 && A[static_cast<size_t>(t)] == Väri_oikea)
                ++t;
            // t becomes the first wrong letter and u the last one of the same run. The scan can
            // stop on the right letter after the run, hence the step back. A run of one letter
            // stays wrong, as pieces have at least two.
            int u = t;
            while (u < LS - 1 && A[static_cast<size_t>(u)] == Väri_väärä)
                ++u;
            if (A[static_cast<size_t>(u)] == Väri_oikea && t < u) --u;
            if (u > t) {
                // The window holds the right word's letters opposite the run. It ends at the next
                // letter that is not wrong, but goes on to the end of the right word where the
                // student's word has run out.
                QString ikkuna;
                for (int p = t + 1; p <= LR; ++p) {
                    if (p <= LS && A[static_cast<size_t>(p - 1)] != Väri_väärä) break;
                    ikkuna += R[p - 1];
                }
                int a = t;
                int L = 2;
                while (a < u) {
                    // The piece grows while the longer one still lies inside the run and occurs in
                    // the window.
                    while (ikkuna.contains(S.mid(a, L)) && u - a + 1 >= L + 1 &&
                           ikkuna.contains(S.mid(a, L + 1)))
                        ++L;
                    const qsizetype p = ikkuna.indexOf(S.mid(a, L));
                    if (p >= 0) {
                        for (int x = a; x < a + L; ++x)
                            A[static_cast<size_t>(x)] = Väri_muualla;
                        // Everything up to the end of the found piece is cut away, so later pieces
                        // must come later in the right word too and no letter is used twice.
                        ikkuna.remove(0, p + L);
                        a += L;
                    } else {
                        a += 1;
                    }
                    L = 2;
                }
            }
            t = u + 1;
        }
        pisteetA = pisteet(A);
    }

    if (tila != 1) {
        // Long pieces go first so that short ones can't break them up. U marks the used letters of
        // the right word and B those of the student's, and a piece is accepted only where both are
        // wholly free; otherwise the next occurrence is tried.
        for (int L = std::min(LR, LS); L >= 2; --L) {
            for (int i = 0; i + L <= LS; ++i) {
                const QString pala = S.mid(i, L);
                for (qsizetype p = R.indexOf(pala); p >= 0; p = R.indexOf(pala, p + 1)) {
                    bool vapaa = true;
                    for (int x = 0; x < L && vapaa; ++x)
                        vapaa = U[static_cast<size_t>(p + x)] == Väri_väärä &&
                                B[static_cast<size_t>(i + x)] == Väri_väärä;
                    if (!vapaa) continue;
                    const std::int32_t väri = p == i ? Väri_oikea : Väri_muualla;
                    for (int x = 0; x < L; ++x) {
                        B[static_cast<size_t>(i + x)] = väri;
                        U[static_cast<size_t>(p + x)] = väri;
                    }
                    break;
                }
            }
        }
        // Single letters count only at the same position, since a lone letter found elsewhere
        // would say little about likeness.
        for (int i = 0; i < std::min(LS, LR); ++i) {
            if (S[i] == R[i] && B[static_cast<size_t>(i)] == Väri_väärä &&
                U[static_cast<size_t>(i)] == Väri_väärä) {
                B[static_cast<size_t>(i)] = Väri_oikea;
                U[static_cast<size_t>(i)] = Väri_oikea;
            }
        }
        pisteetB = pisteet(B);
    }

    // With "kissa" right and "issa" typed, A finds only the second s in place: 100 - 30 = 70. B
    // finds "issa" one position off: 4 * 50 = 200, so B is returned. Equal sums also go to B. In
    // mode 2 pisteetA is still 0, so a negative sum comes back as 0 with all letters wrong.
    const bool valitseA = tila == 1 || pisteetB < pisteetA;
    return Sanavertailu{static_cast<std::int16_t>(valitseA ? pisteetA : pisteetB),
                        valitseA ? std::move(A) : std::move(B)};
}

std::int32_t Tarkista_lause(const QString& oikea, const QString& oppilaan, QString& Kirjainkoodit,
                            QString& merkitty, std::int16_t& puuttuvat) {
    // The end must be trimmed as well: a trailing blank would make an empty last word, and the
    // points are later divided by the word's length.
    const QString opp = trimBlanks(yhdistäVälit(oppilaan));
    // Splitting an empty string would give one empty word instead of none.
    const QStringList Sl = opp.isEmpty() ? QStringList() : opp.split(u' ');
    QStringList Rl = (yhdistäVälit(oikea) + u' ').split(u' ');
    Rl.removeLast(); // the piece after the last blank
    const int i = static_cast<int>(Sl.size());
    const int j = static_cast<int>(Rl.size());
    // Words numbered from 1.
    auto S = [&](int k) -> const QString& { return Sl[k - 1]; };
    auto R = [&](int k) -> const QString& { return Rl[k - 1]; };

    // Element 0 is a filler in both vectors, so that word numbers serve as indexes.
    std::vector<Rivi> rivit(static_cast<size_t>(i) + 1);
    std::vector<bool> varattu(static_cast<size_t>(j) + 1, false);
    auto rivi = [&](int k) -> Rivi& { return rivit[static_cast<size_t>(k)]; };

    // Exact words, in place first, then anywhere.
    for (int k = 1; k <= i; ++k) {
        // Varattu keeps a right word from being given twice. For "minä olen" typed as "olen minä"
        // both words are found in the other place and get the codes KKKK.
        if (k <= j && !varattu[static_cast<size_t>(k)] && R(k) == S(k)) {
            rivi(k) = Rivi{true, k, k, 1, S(k), QString(S(k).size(), u'V')};
            varattu[static_cast<size_t>(k)] = true;
        }
        for (int l = 1; l <= j && !rivi(k).sijoitettu; ++l) {
            if (!varattu[static_cast<size_t>(l)] && R(l) == S(k)) {
                rivi(k) = Rivi{true, k, l, 2, S(k), QString(S(k).size(), u'K')};
                varattu[static_cast<size_t>(l)] = true;
            }
        }
    }

    // Similar words, longest first.
    int pisin = 0;
    // Only words still without a row decide where the countdown of lengths starts.
    for (int k = 1; k <= i; ++k)
        if (!rivi(k).sijoitettu && S(k).size() > pisin) pisin = static_cast<int>(S(k).size());
    for (int pituus = pisin; pituus >= 1; --pituus) {
        for (int l = 1; l <= i; ++l) {
            if (S(l).size() != pituus) continue;
            // A word displaced by a better match looks again for its best free word.
            while (!rivi(l).sijoitettu) {
                // A pair needs more than 0 points, and on a tie the leftmost right word stays.
                // Each round takes a right word that was free and none is ever freed, so the loop
                // ends after at most j rounds.
                int paras = 0;
                int r = 0;
                for (int m = 1; m <= j; ++m) {
                    if (varattu[static_cast<size_t>(m)]) continue;
                    const int p = vertaa2(R(m), S(l)).Pisteet;
                    if (p > paras) {
                        paras = p;
                        r = m;
                    }
                }
                if (r == 0) break;
                varattu[static_cast<size_t>(r)] = true;
                rivi(l) = Rivi{true, l, r, 3, S(l), koodit_väreistä(vertaa2(R(r), S(l)), l, r)};
                // A student word that fits this right word better takes it, unless
                // a free right word suits it better still. One move ends the scan,
                // so a right word never has two holders.
                for (int m = 1; m <= i; ++m) {
                    if (rivi(m).sijoitettu) continue;
                    // Word m must beat the present holder outright; with equal points the holder
                    // keeps the word.
                    const int pm = vertaa2(R(r), S(m)).Pisteet;
                    if (pm <= paras) continue;
                    bool parempi = false;
                    for (int x = 1; x <= j && !parempi; ++x)
                        if (!varattu[static_cast<size_t>(x)])
                            parempi = vertaa2(R(x), S(m)).Pisteet > pm;
                    if (parempi) continue;
                    // Emptying the row sends word l back to the while loop, where it searches the
                    // right words still free. The right word r stays taken, now by m.
                    rivi(l) = Rivi{};
                    rivi(m) = Rivi{true, m, r, 3, S(m), koodit_väreistä(vertaa2(R(r), S(m)), m, r)};
                    break;
                }
            }
        }
    }

    // Unmatched words.
    for (int k = 1; k <= i; ++k)
        if (!rivi(k).sijoitettu) rivi(k) = Rivi{true, k, k, 4, S(k), QString(S(k).size(), u'P')};

    // Words shorter than their right word lack letters at the end.
    for (int k = 1; k <= i && k <= j; ++k) {
        // One star is added however many letters are short: "tal" for "talo" in its own place
        // becomes "tal*" with VVVP. Unmatched words are included, as their row carries their own
        // number as the right word.
        Rivi& x = rivi(k);
        if (x.laji != 1 && x.oikea >= 1 && x.oikea <= j && R(x.oikea).size() > x.teksti.size()) {
            x.teksti += u'*';
            x.koodit += u'P';
        }
    }

    rivit.erase(rivit.begin()); // from here on a plain list in order
    {
        // Only the difference in word count is filled, so with equally many words no placeholder
        // appears even if some right words found no partner.
        const int puuttuu = j > i ? j - i : 0;
        int lisätty = 0;
        // Each placeholder stands next to the row of a neighbouring right word;
        // placeholders carry their right word number so later ones find them.
        for (int k = 1; k <= j && lisätty < puuttuu; ++k) {
            // Right "minä olen täällä", typed "minä täällä": word 2 is free and the row of word 3
            // exists, so the star goes before it and gives "minä * täällä ".
            if (varattu[static_cast<size_t>(k)]) continue;
            const Rivi paikka{true, 0, k, 4, QStringLiteral("*"), QStringLiteral("P")};
            auto etsi = [&](int numero) {
                return std::find_if(rivit.begin(), rivit.end(),
                                    [&](const Rivi& x) { return x.oikea == numero; });
            };
            if (auto seuraava = etsi(k + 1); seuraava != rivit.end()) {
                rivit.insert(seuraava, paikka);
            } else if (auto edellinen = etsi(k - 1); k > 1 && edellinen != rivit.end()) {
                rivit.insert(edellinen + 1, paikka);
            } else {
                // With neither neighbour in the list the placeholder takes the right word's own
                // position, or the end if the list is shorter.
                const size_t kohta = std::min(static_cast<size_t>(k - 1), rivit.size());
                rivit.insert(rivit.begin() + static_cast<qsizetype>(kohta), paikka);
            }
            ++lisätty;
        }
        puuttuvat = static_cast<std::int16_t>(std::min(puuttuu, 32767));
    }

    Kirjainkoodit.clear();
    merkitty.clear();
    std::int32_t summa = 0;
    for (const Rivi& x : rivit) {
        int p = 0;
        for (qsizetype c = 0; c < x.teksti.size(); ++c) {
            const QChar koodi = x.koodit[c];
            // A wrong letter costs 20 here, not the 10 used when words are compared.
            p += koodi == u'V' ? 100 : koodi == u'K' ? 50 : -20;
            Kirjainkoodit += koodi;
            merkitty += x.teksti[c];
        }
        // Each word adds the mean of its letters, so long words weigh no more than short ones.
        // "tal*" with VVVP gives (300 - 20) / 4 = 70. The divisor is at least 1, as typed words
        // are not empty and a placeholder is one star.
        summa += static_cast<std::int32_t>(
            platform::roundHalfEven(static_cast<double>(p) / static_cast<double>(x.teksti.size())));
        // The blank goes into both strings, so that a position in one still matches the same
        // position in the other.
        Kirjainkoodit += u' ';
        merkitty += u' ';
    }
    return summa;
}

QString Poista_kaikki_välimerkit(const QString& teksti) {
    QString t = teksti;
    // Blanks stay where they are: "no, niin" becomes "no niin". Other marks, such as hyphens, are
    // kept.
    for (QChar m : {u'.', u'!', u'?', u',', u':', u';'})
        t.remove(m);
    return t;
}

QString Poista_merkki(const QString& teksti, const QString& merkki) {
    if (merkki.isEmpty()) return teksti;
    QString t = teksti;
    // Only the first character of merkki is used, and every occurrence of it goes.
    return t.remove(merkki.left(1));
}

QString Lisää_sana(const QString& teksti, std::int16_t n, const QString& sana) {
    const auto p = välilyönnit(teksti);
    // A negative n changes nothing, 0 puts the word in front without adding a blank, and an n
    // beyond the number of blanks puts it at the end after a blank.
    if (n < 0) return teksti;
    if (static_cast<qsizetype>(p.size()) - 1 < n) return teksti + u' ' + sana;
    const qsizetype kohta = p[static_cast<size_t>(n)];
    if (kohta == 0) return sana + teksti;
    // The n-th blank stands on both sides of the word.
    return teksti.left(kohta) + sana + teksti.mid(kohta - 1);
}

std::int16_t Laske_esiintymät(const QString& teksti, std::int16_t n, const QString& kuvio) {
    if (n <= 0 || kuvio.isEmpty()) return 0;
    const auto p = välilyönnit(teksti);
    // The count covers the first n words, or the whole text if it has fewer than n blanks. In "on
    // se on" the pattern "on" occurs once for n = 2 and twice for n = 3.
    const QString osa =
        static_cast<qsizetype>(p.size()) - 1 < n ? teksti : teksti.left(p[static_cast<size_t>(n)]);
    int määrä = 0;
    // The search goes on after the whole match, so overlapping occurrences count once: "aa" is
    // found once in "aaa".
    for (qsizetype i = osa.indexOf(kuvio); i >= 0; i = osa.indexOf(kuvio, i + kuvio.size()))
        ++määrä;
    return static_cast<std::int16_t>(std::min(määrä, 32767));
}

} // namespace exercise
