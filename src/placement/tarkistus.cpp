// The checks of sentence and word placement, and the bar commands of the
// placement window.
#include "exercise/lausetarkastus.h"
#include "exercise/pisteytys.h"
#include "placement/lauseet.h"
#include "placement/sijoittelumalli.h"
#include "platform/cp1252.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

#include <set>
#include <utility>

namespace placement {

namespace {

// Puts the right sentence into the form the answer is compared in. The start is lowercased when
// Isot_kirjaimet is 0, so a capital at the start then does not count.
QString valmista_oikea(const Sijoittelukohta& k) {
    QString R = Yhdistä_välilyönnit(Poista_viimeinen_merkki(k.Oikea_lause));
    if (k.Isot_kirjaimet == 0) R = Pienennä_alku(R);
    return exercise::Poista_kaikki_välimerkit(R);
}

// Whether a word part of the item occurs in its display template.
bool mallissa(const Sijoittelukohta& k) {
    // This is a case-blind substring search, so the part "on" is also found inside "Talon". When
    // it succeeds, both checks leave the words' target places as they are instead of moving them
    // to an alternative.
    const QString malli = platform::lower1252(k.Näyttömalli);
    for (const Sanaosa& o : k.Sanaosat)
        if (malli.contains(platform::lower1252(o.Sanateksti))) return true;
    return false;
}

// pisteet and täydet belong to the sentence named by lause and must change together, because the
// lost percentage is computed from the pair. oikein is kept apart from them: a full match with any
// compared sentence sets it.
struct Paras {
    int lause = 0; // 0 the right sentence, i alternative i
    std::int32_t pisteet = 0;
    std::int32_t täydet = 0;
    bool oikein = false;
};

// Scores the answer S against the right sentence and then against the alternatives, keeping the
// best. The two modes prepare an alternative differently: word placement compares it in lower
// case, sentence placement strips its punctuation.
Paras valitse(const Sijoittelukohta& k, const QString& S, bool sanoina) {
    const QString R = valmista_oikea(k);
    const Lausevertailu r = Vertaa_lausetta(R, S);
    Paras p{0, r.pisteet, Täydet_pisteet(R), r.oikein};
    // Starts at 1 because index 0 stands for the right sentence, which was scored above.
    for (int i = 1; i < static_cast<int>(k.Vaihtoehtolauseet.size()); ++i) {
        QString A = Poista_viimeinen_merkki(k.Vaihtoehtolauseet[static_cast<size_t>(i)].Sanateksti);
        Lausevertailu v;
        if (sanoina) {
            if (k.Isot_kirjaimet == 0) A = Pienennä_alku(A);
            v = Vertaa_lausetta(platform::lower1252(A), platform::lower1252(S));
        } else {
            A = exercise::Poista_kaikki_välimerkit(Yhdistä_välilyönnit(Pienennä_alku(A)));
            v = Vertaa_lausetta(A, S);
        }
        if (v.oikein) p.oikein = true;
        // The comparison is strict, so on equal points the earlier sentence stays. With 5 points
        // for the right sentence and 5 for alternative 2, lause remains 0.
        if (v.pisteet > p.pisteet) {
            p.pisteet = v.pisteet;
            p.täydet = Täydet_pisteet(A);
            p.lause = i;
        }
    }
    return p;
}

// The words of an alternative as a re-targeting reads them.
QStringList vaihtoehdon_sanat(const Sijoittelukohta& k, int c) {
    // The first letter follows the same Isot_kirjaimet rule as the right sentence, because the
    // callers compare these words with the word parts exactly, case included. An index past the
    // alternatives throws from at().
    QString teksti =
        Poista_viimeinen_merkki(k.Vaihtoehtolauseet.at(static_cast<size_t>(c)).Sanateksti);
    if (k.Isot_kirjaimet == 0) teksti = Pienennä_alku(teksti);
    return Pilko_sanoiksi(teksti);
}

} // namespace

// sana(t, n) plays two roles: as an entry it holds word n with its text and target Paikka, as a
// slot its Sijoitettu names the entry standing at position n. This search goes from entry to slot.
// Slots count from 1, so 0 means the word is not in the answer row.
int Sijoittelumalli::paikka_jossa(int t, int entry) const {
    for (int j = 1; j <= tehtävä(t).Sanamäärä; ++j)
        if (sana(t, j).Sijoitettu == entry) return j;
    return 0;
}

// The learner's sentence: the answer row read where the words are placed.
QString Sijoittelumalli::lue_vastaus(int t) const {
    QString S;
    for (int i = 1; i <= tehtävä(t).Sanamäärä; ++i)
        if (!Allasnimike(t, i).Näkyvä) S += u' ' + platform::Trim(Vastausnimike(t, i).Teksti);
    return S;
}

// Sentence placement: the placed words take their positions in the alternative.
void Sijoittelumalli::kohdista_lause(int t, int c) {
    const QStringList w = vaihtoehdon_sanat(kohta(t), c);
    for (int i = 1; i <= tehtävä(t).Sanamäärä; ++i) {
        Sijoittelusana& s = sana(t, i);
        if (Allasnimike(t, i).Näkyvä || s.Siirrettävä != -1) continue;
        // The first occurrence gives a 1-based place. In an alternative of three words the second
        // gets Paikka 2, and a word that is not there gets 4, one past the end. The new Paikka
        // stays in the entry and is what the slot check reads.
        const qsizetype k = w.indexOf(s.Sanateksti);
        s.Paikka = k >= 0 ? static_cast<int>(k) + 1 : static_cast<int>(w.size()) + 1;
    }
}

// Word placement: a word part of several words is found as a run of words.
void Sijoittelumalli::kohdista_sanat(int t, int c) {
    const QStringList w = vaihtoehdon_sanat(kohta(t), c);
    const int m = static_cast<int>(w.size());
    for (int i = 1; i <= tehtävä(t).Sanamäärä; ++i) {
        Sijoittelusana& s = sana(t, i);
        if (s.Siirrettävä != -1 || Allasnimike(t, i).Näkyvä) continue;
        const QStringList q = startup::Pilko_teksti(s.Sanateksti, QStringLiteral(" "));
        const int u = static_cast<int>(q.size()) - 1;
        // The limit m - u keeps the run inside the alternative: with 5 words and a part of 2, u is
        // 1 and k stops at 4, reading w[3] and w[4]. A part longer than the alternative gives no
        // rounds, and a part without a match keeps its earlier Paikka.
        for (int k = 1; k <= m - u; ++k) {
            bool sama = true;
            for (int j = 0; j <= u && sama; ++j)
                sama = w[k + j - 1] == q[j];
            if (sama) {
                s.Paikka = k - u;
                break;
            }
        }
    }
}

// Shows a solved task as one sentence in its first answer label. c is the lause of Paras: 0 shows
// the right sentence, another value that alternative.
void Sijoittelumalli::ratkaistu_näkymä(int t, int c) {
    Sijoittelutehtävä& tt = tehtävä(t);
    const Sijoittelukohta& k = kohta(t);
    QString teksti = k.Oikea_lause;
    if (c != 0) {
        const Sanaosa& v = k.Vaihtoehtolauseet.at(static_cast<size_t>(c));
        teksti = v.Sanateksti;
        // The task takes over the alternative's recording, so that Kuuntele_lause and the feedback
        // sound play the sentence that is shown.
        tt.Äänenumero = v.Numero;
    }
    Nimike& eka = Vastausnimike(t, 1);
    Aseta_teksti(eka, u' ' + Yhdistä_välilyönnit(teksti) + u' ');
    tt.Ratkaistu = -1;
    for (int i = 1; i <= tt.Sanamäärä; ++i) {
        Nimike& A = Vastausnimike(t, i);
        A.Näkyvä = false;
        A.Raahattava = false;
        Aseta_reunus(A, false, A.Kolmiulotteinen);
        // Entries that are no longer movable are skipped by the loops that later return words to
        // the pool. Without this the solved sentence would be taken apart.
        sana(t, i).Siirrettävä = 0;
    }
    if (t == Nykyinen_kohta) Näyttö.Osoitin.Näkyvä = false;
    eka.Väri = Nimikeväri::Oikea;
    // Has to follow the loop, which hides the first label along with the rest.
    eka.Näkyvä = true;
}

void Sijoittelumalli::seuraava_tehtävä() {
    // Looks from the current task to the end and then again from the first. With five tasks, the
    // current one 4 and only 2 unsolved, the second loop finds 2. The current task is kept if it
    // is still unsolved; if none is left, the exercise ends.
    for (int t = Nykyinen_kohta; t <= Tiedot.Tehtävien_määrä; ++t) {
        if (t >= 1 && tehtävä(t).Ratkaistu == 0) {
            Nykyinen_kohta = t;
            Siirrä_kohtaosoitin(0);
            return;
        }
    }
    for (int t = 1; t <= Tiedot.Tehtävien_määrä; ++t) {
        if (tehtävä(t).Ratkaistu == 0) {
            Nykyinen_kohta = t;
            Siirrä_kohtaosoitin(0);
            return;
        }
    }
    Näyttö.kohtaosoitin.Näkyvä = false;
    näkymä_.Harjoitus_päättyi();
}

void Sijoittelumalli::Tarkista() {
    if (On_sanasijoittelu())
        Tarkasta_sanasijoittelu();
    else
        Tarkasta_lausesijoittelu();
}

// Checks the changed tasks slot by slot, pauses so that the colours can be seen, and then empties
// the wrong slots. The label colour carries the result from the first part to the last.
// Oikeat_vastaukset is counted afresh over all tasks, while Väärät_vastaukset grows from check to
// check.
void Sijoittelumalli::Tarkasta_lausesijoittelu() {
    Oikeat_vastaukset = 0;
    int eka = -1;
    int tarkistettu = 0;
    // eka is -1 while nothing is solved, the task's number after one, and 9999 after more. If
    // tasks 2 and 5 are solved, it goes from -1 to 2 to 9999.
    auto ratkesi = [&](int t) { eka = eka == -1 ? t : 9999; };

    for (int t = 1; t <= Tiedot.Tehtävien_määrä; ++t) {
        Sijoittelutehtävä& tt = tehtävä(t);
        if (tt.Ratkaistu == -1) {
            ++Oikeat_vastaukset;
            continue;
        }
        if (tt.Ratkaistu != 0 || tt.Muutettu != -1) continue;
        ++tarkistettu;
        const Sijoittelukohta& k = kohta(t);
        // One Enter records one event per task: a wrong sentence comparison
        // weighs the wrong answer that the position check then confirms.
        float paino = 100.0f;
        // Element 0 is not compared as an alternative, so a size of 1 means there is none. The
        // slots alone then decide, and a wrong answer weighs the full 100.
        if (k.Vaihtoehtolauseet.size() > 1) {
            const QString S = platform::Trim(
                exercise::Poista_kaikki_välimerkit(Poista_viimeinen_merkki(lue_vastaus(t))));
            const bool malli = mallissa(k);
            const Paras p = valitse(k, S, false);
            if (p.oikein) {
                ratkaistu_näkymä(t, p.lause);
                kirjaa(t, exercise::Vastaus_oikein, 100);
                ++Oikeat_vastaukset;
                ratkesi(t);
                continue;
            }
            paino = Menetetty_prosentti(p.täydet, p.pisteet);
            // Must come before the slot check, so that the words are judged by their places in the
            // alternative the learner came closest to.
            if (p.lause != 0 && !malli) kohdista_lause(t, p.lause);
        }
        const int N = tt.Sanamäärä;
        bool virhe = false;
        for (int i = 1; i <= N; ++i) {
            // p is the entry standing in slot i, and its own Paikka tells where it belongs. An
            // empty slot is an error unless the slot is fixed.
            const int p = sana(t, i).Sijoitettu;
            if (p < 1) {
                if (sana(t, i).Kiinteä == 0) virhe = true;
                continue;
            }
            // A word that occurs twice may stand in either of its places.
            bool oikein = sana(t, p).Paikka == i;
            // If the same word belongs in places 2 and 5 and entry 5 stands in slot 2, its own
            // Paikka does not fit, but entry 2 has Paikka 2 and the same text, so the slot is
            // right.
            for (int j = 1; j <= N && !oikein; ++j)
                oikein = sana(t, j).Paikka == i && sana(t, j).Sanateksti == sana(t, p).Sanateksti;
            Nimike& A = Vastausnimike(t, i);
            if (oikein) {
                A.Väri = Nimikeväri::Oikea;
                Aseta_reunus(A, false, A.Kolmiulotteinen);
                Aseta_teksti(A, platform::Trim(A.Teksti));
                A.Raahattava = false;
                sana(t, i).Kiinteä = -1;
            } else {
                A.Väri = Nimikeväri::Väärä;
                virhe = true;
            }
        }
        if (virhe) {
            // Right words have lost their border and been trimmed, which changes their widths, so
            // the row is laid out again.
            Asettele_kohdan_sanat(t);
            kirjaa(t, exercise::Vastaus_väärin, paino);
            ++Väärät_vastaukset;
        } else {
            // The whole sentence goes into label 1. The other labels are hidden and moved far to
            // the left.
            for (int i = 2; i <= N; ++i) {
                Vastausnimike(t, i).Näkyvä = false;
                Vastausnimike(t, i).Vasen = -10000;
            }
            Aseta_teksti(Vastausnimike(t, 1), k.Oikea_lause);
            tt.Ratkaistu = -1;
            kirjaa(t, exercise::Vastaus_oikein, 100);
            ++Oikeat_vastaukset;
            ratkesi(t);
        }
    }

    const bool yksi_ratkesi = tarkistettu == 1 && eka != -1 && eka != 9999;
    // The pause has to come before the loop below, which wipes the colours of the wrong words.
    näkymä_.Tauko(yksi_ratkesi ? 500 : 3000);

    // The words not in their right places go back to the pool.
    for (int m = 1; m <= Tiedot.Tehtävien_määrä; ++m) {
        for (int i = 1; i <= tehtävä(m).Sanamäärä; ++i) {
            if (sana(m, i).Siirrettävä != -1 || Allasnimike(m, i).Näkyvä) continue;
            const int k = paikka_jossa(m, i);
            if (k < 1) continue;
            Nimike& A = Vastausnimike(m, k);
            // Right words stay in place, and so do those of a task just solved, whose slots were
            // all coloured right.
            if (A.Väri == Nimikeväri::Oikea) continue;
            Allasnimike(m, i).Näkyvä = true;
            sana(m, k).Sijoitettu = 0;
            // Aseta_teksti resizes the label to its new text. Restoring the width keeps the
            // emptied slot as wide as the word that stood there.
            const std::int32_t leveys = A.Leveys;
            Aseta_teksti(A, Tyhjä_paikka);
            A.Leveys = leveys;
            A.Väri = Nimikeväri::Musta;
        }
    }
    if (yksi_ratkesi) {
        // Kuuntele_lause plays the current task, so the solved one is made current first. The
        // search for the next task then starts from it too.
        Nykyinen_kohta = eka;
        Kuuntele_lause();
    }
    for (int t = 1; t <= Tiedot.Tehtävien_määrä; ++t)
        tehtävä(t).Muutettu = 0;
    seuraava_tehtävä();
    näkymä_.Päivitä_info();
}

// Here a task is solved by the sentence comparison alone; the slot check merely colours the words
// of a wrong answer. The current task is saved at the start and restored after the drops, so that
// the next task is sought from where the learner was.
void Sijoittelumalli::Tarkasta_sanasijoittelu() {
    const int tallennettu = Nykyinen_kohta;
    Oikeat_vastaukset = 0;
    std::vector<std::int16_t> äänet;
    int väärät_sanat = 0;

    for (int t = 1; t <= Tiedot.Tehtävien_määrä; ++t) {
        Sijoittelutehtävä& tt = tehtävä(t);
        if (tt.Ratkaistu == -1) {
            ++Oikeat_vastaukset;
            continue;
        }
        if (tt.Muutettu == 0) continue;
        const Sijoittelukohta& k = kohta(t);
        const QString S = exercise::Poista_kaikki_välimerkit(platform::Trim(lue_vastaus(t)));
        const bool malli = mallissa(k);
        const Paras p = valitse(k, S, true);
        if (p.oikein) {
            ratkaistu_näkymä(t, p.lause);
            // Read after ratkaistu_näkymä, which may have switched the task to an alternative's
            // recording.
            äänet.push_back(static_cast<std::int16_t>(tt.Äänenumero));
            kirjaa(t, exercise::Vastaus_oikein, 100);
            ++Oikeat_vastaukset;
            continue;
        }
        kirjaa(t, exercise::Vastaus_väärin, Menetetty_prosentti(p.täydet, p.pisteet));
        ++Väärät_vastaukset;
        if (p.lause != 0 && !malli) kohdista_sanat(t, p.lause);
        // The placed words are coloured by whether they stand in their places.
        for (int i = 1; i <= tt.Sanamäärä; ++i) {
            const Sijoittelusana& s = sana(t, i);
            if (s.Siirrettävä != -1 || Allasnimike(t, i).Näkyvä) continue;
            const int b = paikka_jossa(t, i);
            if (b < 1) continue;
            const int oma = s.Paikka;
            bool oikein = b == oma;
            // A re-targeted Paikka can lie outside the slots, hence the range test. Inside it,
            // twins may trade places: if entries 1 and 4 are the same word and entry 1 stands in
            // slot 4, slot 1 holds entry 4 with an equal text, and the word is right.
            if (!oikein && oma >= 1 && oma <= tt.Sanamäärä) {
                const int siinä = sana(t, oma).Sijoitettu;
                oikein =
                    sana(t, siinä).Siirrettävä == -1 &&
                    platform::Trim(Vastausnimike(t, oma).Teksti) == platform::Trim(s.Sanateksti);
            }
            Vastausnimike(t, b).Väri = oikein ? Nimikeväri::Oikea : Nimikeväri::Väärä;
            if (!oikein) ++väärät_sanat;
        }
    }

    näkymä_.Tauko(väärät_sanat == 0 ? 500 : 3000);

    // The right words keep their colour by the word, wherever the words that
    // go back to the pool move them.
    std::set<std::pair<int, int>> oikeat;
    // The border test leaves out solved tasks: their first label also has the right colour, but
    // ratkaistu_näkymä took its border off.
    for (int m = 1; m <= Tiedot.Tehtävien_määrä; ++m)
        for (int b = 1; b <= tehtävä(m).Sanamäärä; ++b) {
            const Nimike& A = Vastausnimike(m, b);
            if (A.Väri == Nimikeväri::Oikea && A.Reunus && sana(m, b).Sijoitettu >= 1)
                oikeat.insert({m, sana(m, b).Sijoitettu});
        }
    for (int m = 1; m <= Tiedot.Tehtävien_määrä; ++m) {
        for (int i = 1; i <= tehtävä(m).Sanamäärä; ++i) {
            if (sana(m, i).Siirrettävä != -1) continue;
            // The slot is looked up anew for every word, because earlier drops may have moved it.
            const int b = paikka_jossa(m, i);
            if (b < 1) continue;
            const Nimike& A = Vastausnimike(m, b);
            if (A.Väri == Nimikeväri::Oikea || !A.Reunus) continue;
            pudota_pohjalle(Raahattu{true, Vastausnimikkeen_indeksi(m, b)}, 0, 0);
            // Done after each drop and not once at the end, because the test above reads the
            // colour to decide whether the next word goes back.
            for (const auto& [mm, entry] : oikeat)
                if (const int p = paikka_jossa(mm, entry); p >= 1)
                    Vastausnimike(mm, p).Väri = Nimikeväri::Oikea;
        }
    }
    // With two or more tasks solved at once no sentence is played.
    if (äänet.size() == 1 && startup::Käyttäjäasetukset().Palauteäänet == 1) {
        näkymä_.Lopeta_äänet();
        näkymä_.Soita_leike(äänet.front(), 1);
    }
    Nykyinen_kohta = tallennettu;
    // A checked task is checked again only after it changes.
    for (int t = 1; t <= Tiedot.Tehtävien_määrä; ++t)
        tehtävä(t).Muutettu = 0;
    // When nothing was solved the pointer returns to the learner's task and is scrolled into view.
    // The end of the exercise is thus reported from here only by a check that solved something.
    if (!äänet.empty())
        seuraava_tehtävä();
    else
        Siirrä_kohtaosoitin(0);
    näkymä_.Päivitä_info();
}

void Sijoittelumalli::Kuuntele_lause() {
    if (Nykyinen_kohta < 1 || Nykyinen_kohta > Tiedot.Tehtävien_määrä) return;
    const Sijoittelutehtävä& tt = tehtävä(Nykyinen_kohta);
    const auto n = static_cast<std::int16_t>(tt.Äänenumero);
    // In test mode the recording would give the answer away, so it plays only once the task is
    // solved. Both checks mark a task solved before they have its sentence played.
    if (n <= 0 || (startup::Ohjelma_asetukset().Testi == -1 && tt.Ratkaistu == 0)) return;
    näkymä_.Lopeta_äänet();
    näkymä_.Soita_leike(n, 1);
    kirjaa(Nykyinen_kohta, exercise::Vastaus_kuuntelu, 100);
}

void Sijoittelumalli::Sanakirja() {
    QString sana;
    // Before any label was pressed there is no word to look up.
    const bool painettu =
        Klikattu_nimike >= 1 && Klikattu_nimike < static_cast<int>(Näyttö.lblSana.size());
    if (painettu) {
        // A solved task shows its whole sentence in one label, so the word is taken from the mouse
        // position. Otherwise the label's caption is itself the word. With no label pressed, the
        // dictionary is asked to open with an empty word.
        if (ratkaistu(Nykyinen_kohta))
            sana = näkymä_.Hae_sana_kohdasta(Klikattu_nimike, Hiiri_x, Hiiri_y);
        else
            sana = platform::Trim(Näyttö.lblSana[static_cast<size_t>(Klikattu_nimike)].Teksti);
    }
    if (näkymä_.Avaa_sanakirja(sana, Hakuvihje, Hakuvihje2))
        kirjaa(Nykyinen_kohta, exercise::Vastaus_sanakirja, 100);
}

void Sijoittelumalli::Apunäyttö() {
    // The correction stays in force after the call. The next test also covers an exercise without
    // tasks, where 1 is already past the end.
    if (Nykyinen_kohta <= 0) Nykyinen_kohta = 1;
    if (Nykyinen_kohta > Tiedot.Tehtävien_määrä) return;
    const Sijoittelukohta& k = kohta(Nykyinen_kohta);
    Apunäytön_sisältö s;
    s.Oikea_vastaus = k.Oikea_lause;
    // This is the item's own recording, not the task's, which a solved alternative may have
    // replaced.
    s.Äänenumero = k.Äänenumero;
    s.Suomennos = k.Suomennos;
    s.Lisävihje = k.Vihje;
    s.Lisävihjeen_korvike = k.Sanaosat.empty() ? QString() : k.Sanaosat.front().Vihje;
    // The two lists are filled in step, so the sound at an index belongs to the alternative at the
    // same index.
    for (const Sanaosa& v : k.Vaihtoehtolauseet) {
        s.Vaihtoehdot << v.Sanateksti;
        s.Vaihtoehtojen_äänet.push_back(v.Numero);
    }
    // A topic becomes its key, followed by # and the caption if it has one: key "k1" with caption
    // "Aika" gives "k1#Aika".
    auto linkit = [](const std::vector<exercise::Aihepari>& aiheet) {
        QStringList l;
        for (const auto& a : aiheet)
            l << (a.Teksti.isEmpty() ? a.Avain : a.Avain + u'#' + a.Teksti);
        return l;
    };
    s.Kohdan_aiheet = linkit(k.Aiheet);
    s.Harjoituksen_aiheet = linkit(Tiedot.Sijoittelun_aiheet);
    if (näkymä_.Näytä_apunäyttö(s)) kirjaa(Nykyinen_kohta, exercise::Vastaus_apu, 100);
}

// Topics without a key are left out, but the others keep their index in the source list, by which
// the window finds them again. Keys "a", "" and "c" give the indices 0 and 2.
Aihevalikko Sijoittelumalli::Tekstoran_aiheet() const {
    Aihevalikko v;
    for (int i = 0; i < static_cast<int>(Tiedot.Sijoittelun_aiheet.size()); ++i)
        if (!Tiedot.Sijoittelun_aiheet[static_cast<size_t>(i)].Avain.isEmpty())
            v.Tehtävän_aiheet.push_back(Aiheviite{-1, i});
    if (Nykyinen_kohta >= 1 && Nykyinen_kohta <= Tiedot.Tehtävien_määrä) {
        // The entry carries the item's number from Kohta, not the number of the task.
        const int c = tehtävä(Nykyinen_kohta).Kohta;
        const auto& aiheet = kohta(Nykyinen_kohta).Aiheet;
        for (int i = 0; i < static_cast<int>(aiheet.size()); ++i)
            if (!aiheet[static_cast<size_t>(i)].Avain.isEmpty())
                v.Kohdan_aiheet.push_back(Aiheviite{c, i});
    }
    return v;
}

} // namespace placement
