/*
 * Holds the state of the placement window and answers its mouse, drag and scroll events, while
 * sounds, hint texts and drawing go out through the view. A task with N words has two runs of
 * labels: the pool label of word j, and N further on the label of answer position j. Events are
 * traced from a label index or a height to a task and a position; a drop then changes Sijoitettu,
 * the label texts and the pool's visibility together and lays the row out again. In word placement
 * a removed word's gap is closed, in the other subtypes it stays.
 */
#include "placement/sijoittelumalli.h"

#include "exercise/pisteytys.h"
#include "platform/vb.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace placement {

namespace {

// A row holds positions 0 to kSanojaEnintään and the empty one after.
constexpr int kRivinKoko = kSanojaEnintään + 2;

// Test mode silences the words' own sounds; the sentence of a solved task is played regardless.
bool testitila() {
    return startup::Ohjelma_asetukset().Testi != 0;
}

} // namespace

Sijoittelumalli::Sijoittelumalli(Sijoittelunäkymä& näkymä, exercise::Pisteytys& pisteet,
                                 const Nimikemittari& mittari)
    : Näyttö(Tyhjä_näyttö()), näkymä_(näkymä), pisteet_(pisteet), mittari_(mittari) {}

// Index 0 is the blank task and is accepted by at(), so callers rule it out with tehtävä_on; an
// index past the end throws.
Sijoittelutehtävä& Sijoittelumalli::tehtävä(int t) {
    return Tiedot.Sijoittelutehtävät.at(static_cast<size_t>(t));
}

const Sijoittelutehtävä& Sijoittelumalli::tehtävä(int t) const {
    return Tiedot.Sijoittelutehtävät.at(static_cast<size_t>(t));
}

// Entries 0 and N + 1 are valid blanks. The drop code reads them for an empty position and for the
// place behind the row, and relies on neither being movable or fixed.
Sijoittelusana& Sijoittelumalli::sana(int t, int j) {
    return tehtävä(t).Sanat.at(static_cast<size_t>(j));
}

const Sijoittelusana& Sijoittelumalli::sana(int t, int j) const {
    return tehtävä(t).Sanat.at(static_cast<size_t>(j));
}

Sijoittelukohta& Sijoittelumalli::kohta(int t) {
    return Tiedot.Sijoittelukohdat.at(static_cast<size_t>(tehtävä(t).Kohta));
}

const Sijoittelukohta& Sijoittelumalli::kohta(int t) const {
    return Tiedot.Sijoittelukohdat.at(static_cast<size_t>(tehtävä(t).Kohta));
}

bool Sijoittelumalli::kelvollinen(int I) const {
    return I >= 0 && I < static_cast<int>(Näyttö.lblSana.size());
}

Nimike& Sijoittelumalli::nimike(int I) {
    return Näyttö.lblSana.at(static_cast<size_t>(I));
}

bool Sijoittelumalli::tehtävä_on(int t) const {
    return t >= 1 && t <= Tiedot.Tehtävien_määrä;
}

bool Sijoittelumalli::ratkaistu(int t) const {
    return tehtävä_on(t) && tehtävä(t).Ratkaistu != 0;
}

// Relies on a task's labels being numbered in one run, pool first and answers after. With N = 4
// and the first pool label at 1, the answers are 5 to 8, so labels 1 to 8 belong to the task.
int Sijoittelumalli::Nimikkeen_tehtävä(int I) const {
    for (int t = 1; t <= Tiedot.Tehtävien_määrä; ++t) {
        const int N = tehtävä(t).Sanamäärä;
        if (N < 1) continue;
        if (I >= sana(t, 1).Sananimike && I <= sana(t, N).Sananimike + N) return t;
    }
    return -1;
}

// Tells a pool label from an answer label: with N = 4 and pool labels 1 to 4, label 6 is answer
// position 2. The -1 of Nimikkeen_tehtävä may be passed straight in and gives nothing.
std::optional<Sijoittelumalli::Paikka> Sijoittelumalli::paikka(int t, int I) const {
    if (!tehtävä_on(t)) return std::nullopt;
    const int N = tehtävä(t).Sanamäärä;
    for (int j = 1; j <= N; ++j) {
        if (sana(t, j).Sananimike == I) return Paikka{j, false};
        if (sana(t, j).Sananimike + N == I) return Paikka{j, true};
    }
    return std::nullopt;
}

// The first answer label stands for the height of its whole row, edges included; 0 means that no
// row is at that height.
int Sijoittelumalli::rivi_kohdassa(double y) const {
    for (int t = 1; t <= Tiedot.Tehtävien_määrä; ++t) {
        if (tehtävä(t).Sanamäärä < 1) continue;
        const Nimike& a = Vastausnimike(t, 1);
        if (y >= a.Ylä && y <= a.Ylä + a.Korkeus) return t;
    }
    return 0;
}

// Finds the position before which a word would be put. With left edges at 100, 200 and 300, x =
// 250 gives 3 and x = 350 gives 4, the place behind the row. A point on a label counts as behind
// it, since only left edges are compared.
int Sijoittelumalli::lisäyskohta(int d, double x) const {
    const int N = tehtävä(d).Sanamäärä;
    for (int j = 1; j <= N; ++j)
        if (Vastausnimike(d, j).Vasen > x) return j;
    return N + 1;
}

void Sijoittelumalli::soita(std::int32_t numero) {
    näkymä_.Lopeta_äänet();
    näkymä_.Soita_leike(static_cast<std::int16_t>(numero), 1);
}

void Sijoittelumalli::kirjaa(int t, std::int16_t tapahtuma, float paino) {
    pisteet_.Kirjaa_vastaus(static_cast<std::int16_t>(Tehtävän_tulos(t)), tapahtuma, -1, paino);
}

Muunnos Sijoittelumalli::Avaa(const exercise::Harjoitusaineisto& aineisto,
                              const Näytön_mitat& mitat, const Arvonta& arvo,
                              std::vector<Sijoitteluvirhe>* virheet) {
    Oikeat_vastaukset = 0;
    Väärät_vastaukset = 0;
    // The gap is 0.6 % of the canvas width: 60 twips on a canvas of 10000.
    Tiedot.Sanaväli = Pyöristä(0.006 * mitat.Pohjan_leveys);
    const Muunnos tulos = Hae_sijoittelutehtävä(Tiedot, aineisto, pisteet_, 0, virheet);
    // The converter drops the old tasks for faulty data but not for another exercise type, so both
    // cases are cleared here.
    if (tulos != Muunnos::Muunnettu) {
        // Nothing of an earlier exercise may show in the window.
        Tiedot.Sijoittelutehtävät.assign(1, Sijoittelutehtävä{});
        Tiedot.Tehtävien_määrä = 0;
        Näyttö = Tyhjä_näyttö();
        return tulos;
    }
    // The display has to be built before the pointer moves, because Siirrä_kohtaosoitin reads the
    // first task's frame from it.
    Rakenna_sijoittelunäyttö(mitat, arvo);
    Pohjan_yläreuna = mitat.Otsikkopalkin_ala;
    Vierityksen_arvo = 0;
    Nykyinen_kohta = 1;
    Siirrä_kohtaosoitin(0);
    näkymä_.Päivitä_info();
    return tulos;
}

// The press selects the task silently; the sound waits for Nimike_ylös, so that a drag does not
// start with one. Selection comes before the menu because the menu is built for Nykyinen_kohta. A
// label that selects no task leaves the former task current, and the menu is then for that one.
std::optional<Sanavalikko> Sijoittelumalli::Nimike_alas(int I, int nappi, float x, float y) {
    if (!kelvollinen(I)) return std::nullopt;
    Klikattu_nimike = I;
    Hiiri_x = Pyöristä(x);
    Hiiri_y = Pyöristä(y);
    Hakuvihje.clear();
    Hakuvihje2.clear();
    Tutki_tehtäväkohta(I, true);
    Hiiren_nimike = I;
    // Only arms the drag; it begins when Nimike_liikkuu sees the same label move with the button
    // down.
    if (nappi == 1 && nimike(I).Raahattava) Painettu_nimike = I;
    if (nappi != 2 || !tehtävä_on(Nykyinen_kohta)) return std::nullopt;
    const Sijoittelukohta& kohta =
        Tiedot.Sijoittelukohdat.at(static_cast<size_t>(tehtävä(Nykyinen_kohta).Kohta));
    // Placed words are written with a space on both sides, so the text must be trimmed before it
    // can equal a word part.
    const QString sanateksti = platform::Trim(nimike(I).Teksti);
    for (const Sanaosa& o : kohta.Sanaosat) {
        if (o.Sanateksti == sanateksti) {
            Hakuvihje2 = o.Hakusana;
            break;
        }
    }
    return sanavalikko(Nykyinen_kohta);
}

Sanavalikko Sijoittelumalli::sanavalikko(int t) {
    Sanavalikko v;
    const Palkin_tilat p = näkymä_.Palkin_painikkeet();
    const Sijoittelutehtävä& tt = tehtävä(t);
    const Sijoittelukohta& kohta = Tiedot.Sijoittelukohdat.at(static_cast<size_t>(tt.Kohta));
    // The reference keeps the topic's index in the item's own list: if pair 0 has no key and pair
    // 1 has one, the menu gets the single entry with index 1.
    for (int c = 0; c < static_cast<int>(kohta.Aiheet.size()); ++c)
        if (!kohta.Aiheet[static_cast<size_t>(c)].Avain.isEmpty())
            v.Aiheet.push_back(Aiheviite{tt.Kohta, c});
    v.Kuuntele_sanat = !p.Kuuntelu_pois && tt.Ratkaistu == 0;
    v.Kuuntele_lause = !p.Kuuntelu_pois;
    v.Sanakirja = !p.Sanakirja_pois;
    v.Syntaroaiheet = !p.Tekstora_pois && !v.Aiheet.empty();
    v.Apunäyttö = !p.Apunäyttö_pois;
    return v;
}

// Returns true once for a drag: Raahaus_käynnissä blocks further starts until a release or a drop
// clears it. Hint and marker are updated on each move, dragging or not, and the drag handlers call
// this for that effect.
bool Sijoittelumalli::Nimike_liikkuu(int I, int nappi, float x, float /*y*/) {
    if (!kelvollinen(I)) return false;
    bool alkaa = false;
    if (nimike(I).Raahattava && I == Painettu_nimike && nappi == 1 && Raahaus_käynnissä == 0) {
        Raahaus_käynnissä = -1;
        alkaa = true;
    }
    vihjepalaute(I, x);
    return alkaa;
}

void Sijoittelumalli::Nimike_ylös(int I, int nappi) {
    if (nappi != 1 || !kelvollinen(I)) return;
    // Cleared before the test below, so that a release ends the drag even when nothing is to be
    // heard.
    Raahaus_käynnissä = 0;
    Painettu_nimike = -1;
    const Nimike& n = nimike(I);
    // A word dropped from the pool into an empty slot gets a frame, and so stays silent here until
    // the task is solved.
    if ((n.Raahattava && !n.Reunus) || ratkaistu(Nykyinen_kohta)) {
        näkymä_.Lopeta_äänet();
        Tutki_tehtäväkohta(I, false);
    }
}

// Selects the label's task and then picks the sound: the sentence if the task is solved, the word
// itself if it is movable, otherwise the run of the task's movable words. With hiljaa set, only
// the selection and the listened mark of a movable word remain.
void Sijoittelumalli::Tutki_tehtäväkohta(int I, bool hiljaa) {
    if (!kelvollinen(I)) return;
    const bool raahattava = nimike(I).Raahattava;
    int t = -1;
    std::optional<Paikka> p;
    if (raahattava) {
        t = Nimikkeen_tehtävä(I);
        p = paikka(t, I);
    } else {
        // A label that cannot be dragged is looked for among the answer positions only, so such a
        // pool label selects nothing.
        for (int k = 1; k <= Tiedot.Tehtävien_määrä && t < 0; ++k) {
            const int N = tehtävä(k).Sanamäärä;
            for (int j = 1; j <= N; ++j) {
                if (sana(k, j).Sananimike + N == I) {
                    t = k;
                    p = Paikka{j, true};
                    break;
                }
            }
        }
    }
    if (!tehtävä_on(t) || !p) return;
    Nykyinen_kohta = t;
    Siirrä_kohtaosoitin(0);
    const Sijoittelutehtävä& tt = tehtävä(t);
    int w = p->j;
    // An answer position speaks for the word it shows: position 2 holding word 4 uses entry 4.
    if (p->vastaus && sana(t, p->j).Sijoitettu >= 1) w = sana(t, p->j).Sijoitettu;
    if (sana(t, w).Siirrettävä != 0) {
        if (tt.Ratkaistu != 0) {
            if (!hiljaa) soita(static_cast<std::int16_t>(tt.Äänenumero));
            return;
        }
        // An empty slot falls back to its own entry, which may be movable, but there is no word to
        // hear.
        if (!raahattava) return;
        // Marked even when silent, after which Kuuntele_sanat no longer plays the series unless
        // forced.
        tehtävä(t).Kuunneltu = -1;
        const std::int32_t n = sana(t, w).Äänenumero;
        if (n != 0 && !hiljaa && !testitila()) soita(n);
    } else {
        if (tt.Ratkaistu != 0) {
            if (!hiljaa) soita(static_cast<std::int16_t>(tt.Äänenumero));
            return;
        }
        if (!hiljaa && !testitila()) Kuuntele_sanat(0);
    }
}

// Plays the movable words in entry order, once for each task unless pakota is -1. The task counts
// as listened to even when test mode or a lack of sounds leaves nothing to play, and in that case
// a sound already running is not stopped.
void Sijoittelumalli::Kuuntele_sanat(std::int16_t pakota) {
    Siirrä_kohtaosoitin(0);
    if (!tehtävä_on(Nykyinen_kohta)) return;
    Sijoittelutehtävä& tt = tehtävä(Nykyinen_kohta);
    if (pakota != -1 && tt.Kuunneltu != 0) return;
    tt.Kuunneltu = -1;
    näkymä_.Valmistele_sanasarja();
    std::vector<std::int32_t> äänet;
    for (int j = 1; j <= tt.Sanamäärä; ++j) {
        const std::int32_t n = sana(Nykyinen_kohta, j).Äänenumero;
        if (sana(Nykyinen_kohta, j).Siirrettävä == -1 && n != 0) äänet.push_back(n);
    }
    if (testitila() || äänet.empty()) return;
    näkymä_.Lopeta_äänet();
    // The last clip alone gets 1: three sounds are sent with 0, 0 and 1.
    for (size_t i = 0; i < äänet.size(); ++i)
        näkymä_.Soita_leike(static_cast<std::int16_t>(äänet[i]), i + 1 == äänet.size() ? 1 : 0);
}

// Moves the pointer to the current task's frame, scrolls if that frame is out of view, and
// refreshes the progress display. An argument other than 0 forbids scrolling.
void Sijoittelumalli::Siirrä_kohtaosoitin(std::int16_t ei_vieritystä) {
    if (!tehtävä_on(Nykyinen_kohta) ||
        Nykyinen_kohta >= static_cast<int>(Näyttö.picPikkuPohja.size()))
        return;
    const Laatikko& kehys = Näyttö.picPikkuPohja[static_cast<size_t>(Nykyinen_kohta)];
    Kohtaosoitin& ko = Näyttö.kohtaosoitin;
    // After a scroll the pointer must be redrawn even at an unchanged height, which is what
    // Vieritetty tells.
    if (ko.Ylä == kehys.Ylä && Vieritetty == 0) return;
    Vieritetty = 0;
    ko.Näkyvä = false;
    ko.Ylä = kehys.Ylä;
    ko.Korkeus = kehys.Korkeus;
    näkymä_.Piirrä_kohtaosoitin();

    const Näytön_mitat& m = Näyttö.mitat;
    if (ei_vieritystä == 0) {
        // Pohjan_yläreuna is the top of the canvas within the view and falls below 0 as the canvas
        // scrolls up, so the sum is the frame's height on view.
        const std::int32_t ylä = ko.Ylä + Pohjan_yläreuna;
        if (ylä < 0 || ylä + ko.Korkeus > m.Vierityspalkin_korkeus) {
            const double alue = static_cast<double>(m.Pohjan_korkeus) - m.Vierityspalkin_korkeus;
            std::int32_t T = m.Otsikkopalkin_ala;
            std::int16_t v = 0;
            // A canvas no taller than the view has nothing to scroll.
            if (alue > 0) {
                const std::int32_t L = Pyöristä(m.Otsikkopalkin_ala - alue / 100.0 * 100.0);
                // Centres the frame, then keeps the canvas between its two ends. With a header
                // bottom of 500, a canvas of 9000, a bar of 5000, a screen of 6000 and a frame of
                // 1000 at 4000, T is 2500 - 4000 = -1500. The limits are 500 and -3500, so it
                // stands, and the scroll value is 2000 / 40 = 50.
                T = Pyöristä((static_cast<double>(m.Näytön_korkeus) - ko.Korkeus) / 2.0 - ko.Ylä);
                T = std::max(std::min(T, m.Otsikkopalkin_ala), L);
                v = platform::CIntClamped((m.Otsikkopalkin_ala - T) / (alue / 100.0));
            }
            if (v != Vierityksen_arvo) {
                Pohjan_yläreuna = T;
                // This calls back with -1, which skips the scrolling block, so the recursion ends
                // after one level.
                Vieritys_muuttui(v);
            }
        }
    }
    const auto& tulokset = pisteet_.Kohtatulokset;
    const int k = Tehtävän_tulos(Nykyinen_kohta);
    // Element 0 is passed as the second value beside the task's own; a valid k is at least 1, so
    // it exists too.
    if (k < static_cast<int>(tulokset.size()))
        näkymä_.Aseta_edistyminen(tulokset[static_cast<size_t>(k)].Jäljellä_olevat_pisteet,
                                  tulokset[0].Jäljellä_olevat_pisteet);
}

void Sijoittelumalli::Vieritys_muuttui(std::int16_t arvo) {
    const Näytön_mitat& m = Näyttö.mitat;
    const double alue = static_cast<double>(m.Pohjan_korkeus) - m.Vierityspalkin_korkeus;
    Vierityksen_arvo = arvo;
    // The value is a percentage of the part that does not fit. With a header bottom of 500 and
    // 4000 twips to scroll, 25 puts the canvas top at -500.
    Pohjan_yläreuna =
        alue > 0 ? Pyöristä(m.Otsikkopalkin_ala - alue / 100.0 * arvo) : m.Otsikkopalkin_ala;
    // Must be set before the pointer is moved, or an unchanged frame height would end that call
    // early.
    Vieritetty = -1;
    näkymä_.Vieritä();
    Siirrä_kohtaosoitin(-1);
}

// Shows the hint for a label and, for answer positions, places the marker that tells where a word
// would go. A pool label gives its word's hint, an answer position the task's, which is withheld
// once the task is solved.
void Sijoittelumalli::vihjepalaute(int I, float X) {
    const int T = Nimikkeen_tehtävä(I);
    if (!tehtävä_on(T)) return;
    const Sijoittelutehtävä& tt = tehtävä(T);
    const int N = tt.Sanamäärä;
    const std::optional<Paikka> p = paikka(T, I);
    Hiiren_nimike = I;
    Nimike& n = nimike(I);
    const std::int16_t solved = tt.Ratkaistu;
    if (!p || !p->vastaus) {
        const QString vihje = p ? sana(T, p->j).Vihje : QString();
        const std::int16_t b = n.Reunus ? 0 : -1;
        näkymä_.Aseta_vihjeteksti(I, vihje, solved, 0, 0, b);
        näkymä_.Näytä_vihjerivi(vihje, solved, b, 0);
        return;
    }
    const QString vihje = solved != 0 ? QString() : tt.Vihje;
    const std::int16_t b = n.Reunus ? 0 : -1;
    näkymä_.Aseta_vihjeteksti(I, vihje, solved, 0, b, -1);
    näkymä_.Näytä_vihjerivi(vihje, solved, b, -1);

    Osoitinkuva& o = Näyttö.Osoitin;
    const double MW = o.Leveys;
    auto L = [this](int k) { return static_cast<double>(nimike(k).Vasen); };
    auto W = [this](int k) { return static_cast<double>(nimike(k).Leveys); };
    // Half the gap between a label and its neighbour, 0 past the labels' ends.
    auto oikealle = [&](int k) {
        // A label at 100 with width 200 and a neighbour at 360 leaves a gap of 60, so 30 is added
        // to bring the marker to its middle.
        return kelvollinen(k + 1) ? Pyöristä((L(k + 1) - (L(k) + W(k))) / 2.0) : 0;
    };
    auto vasemmalle = [&](int k) {
        return kelvollinen(k - 1) ? Pyöristä((L(k) - (L(k - 1) + W(k - 1))) / 2.0) : 0;
    };
    if (On_sanasijoittelu()) {
        if (platform::Trim(n.Teksti).isEmpty()) return;
        // In word placement the marker stands between words: behind the label when the pointer is
        // on its right half, before it on the left half.
        if (X >= W(I) / 2.0) {
            int B = 0;
            for (int j = 1; j <= N; ++j) {
                const Nimike& a = Vastausnimike(T, j);
                if (platform::Trim(a.Teksti).isEmpty() || !a.Näkyvä) ++B;
            }
            const int viimeinen = static_cast<int>(Näyttö.lblSana.size()) - 1;
            // Empty slots gather at the end of the row, so with N = 5 and B = 2 the last word is
            // at position 3. No word follows it, so the gap on its left side is used as the
            // measure.
            const int g = (I == sana(T, N).Sananimike + N - B || I == viimeinen) ? vasemmalle(I)
                                                                                 : oikealle(I);
            const double uusi = std::floor(L(I) + W(I) - std::floor(MW / 2.0) + g);
            if (uusi != o.Vasen) o.Vasen = uusi;
        } else {
            // The label before the first answer position belongs to the pool, so its distance
            // means nothing here and the right-hand gap is taken.
            const int g = I == sana(T, 1).Sananimike + N ? oikealle(I) : vasemmalle(I);
            o.Vasen = L(I) - std::floor(MW / 2.0) - g;
        }
    } else {
        // In the other subtypes a drop goes into the slot itself, so the marker is centred below
        // it and hidden for a fixed word.
        if (sana(T, p->j).Kiinteä != 0) {
            o.Näkyvä = false;
            return;
        }
        const double uusi = std::floor(W(I) / 2.0 + L(I) - MW / 2.0);
        if (uusi != o.Vasen) o.Vasen = uusi;
    }
    const Laatikko& kuva = Näyttö.picPikku.at(static_cast<size_t>(T));
    const double ylä = std::floor(kuva.Ylä + 0.95 * kuva.Korkeus);
    if (ylä != o.Ylä) o.Ylä = ylä;
    if (solved == 0 && !o.Näkyvä) o.Näkyvä = true;
}

// Hides the marker over a label outside the dragged word's own task, as a drop there places
// nothing. Over an answer position it reuses the ordinary move handling.
void Sijoittelumalli::Raahaus_nimikkeen_yllä(Raahattu lähde, int I, float x, float y) {
    const int a = Nimikkeen_tehtävä(I);
    const int b = Nimikkeen_tehtävä(lähde.indeksi);
    if (b >= 1 && (a < 1 || a != b)) {
        Näyttö.Osoitin.Näkyvä = false;
        return;
    }
    const std::optional<Paikka> p = paikka(a, I);
    if (p && p->vastaus) Nimike_liikkuu(I, 1, x, y);
}

// Handles a word dropped on a label. In word placement it is inserted beside the target or changes
// places with it; otherwise it takes the slot and a word already there returns to the pool. The
// tests come first, so a refused drop leaves the row as it was.
void Sijoittelumalli::Pudota_nimikkeelle(Raahattu lähde, int I, float x, float /*y*/) {
    // Cleared before any test, so that a refused drop also ends the drag.
    Raahaus_käynnissä = 0;
    Hiiren_nimike = I;
    const double X = platform::roundHalfEven(x);
    if (!lähde.sananimike || !kelvollinen(lähde.indeksi) || !kelvollinen(I)) return;
    const int s = Nimikkeen_tehtävä(lähde.indeksi);
    if (s < 1) return;
    const std::optional<Paikka> l = paikka(s, lähde.indeksi);
    if (!l) return;
    if (lähde.indeksi == I) return;

    // The target: an answer position of some task.
    int u = -1;
    int t = 0;
    // Only answer positions are searched, so a drop on a pool label changes nothing.
    for (int k = 1; k <= Tiedot.Tehtävien_määrä && u < 0; ++k) {
        const int N = tehtävä(k).Sanamäärä;
        for (int j = 1; j <= N; ++j) {
            if (sana(k, j).Sananimike + N == I) {
                u = k;
                t = j;
                break;
            }
        }
    }
    if (u < 0) return;
    const bool sanoina = On_sanasijoittelu();
    if (!l->vastaus) {
        const int k = sana(s, l->j).Sijoitettu;
        if (k > 0 && sana(s, k).Siirrettävä == 0 && !sanoina) return;
    } else if (sana(s, sana(s, l->j).Sijoitettu).Siirrettävä == 0) {
        // An empty answer position leads to the blank entry 0, which is not movable, so it is
        // turned away here as well.
        return;
    }
    int kohde = I;
    const int Nu = tehtävä(u).Sanamäärä;
    // The last slot of a word placement row is taken only after the one before it.
    if (sanoina && t == Nu && Nu >= 2) {
        // The word already stands last, and moving it on would leave a gap before it.
        if (l->vastaus && l->j == Nu - 1 && sana(u, Nu).Sijoitettu < 1) return;
        if (sana(u, Nu - 1).Sijoitettu < 1) {
            t = Nu - 1;
            // Answer labels are numbered in a row, so the position before is the label before: t =
            // 5 on label 10 becomes t = 4 on label 9.
            kohde = I - 1;
        }
    }
    Nykyinen_kohta = s;
    // A drop on another task's row only makes the word's own task current.
    if (s != u) return;
    const int N = Nu;
    if (l->vastaus && sana(s, l->j).Kiinteä != 0) return;
    if (sana(s, t).Kiinteä != 0) return;

    Nimike& raahattu = nimike(lähde.indeksi);
    Nimike& T = nimike(kohde);
    // The former word and emptiness of the target are read now, because the text and Sijoitettu
    // are overwritten below.
    const int k = sana(s, t).Sijoitettu;
    const bool tyhjä = platform::Trim(T.Teksti).isEmpty();
    if (!sanoina) {
        if (!l->vastaus) {
            const int p = l->j;
            raahattu.Näkyvä = false;
            if (!tyhjä && k > 0) Allasnimike(s, k).Näkyvä = true;
            Aseta_teksti(T, u' ' + platform::Trim(raahattu.Teksti) + u' ');
            if (tyhjä) {
                T.Raahattava = true;
                Aseta_reunus(T, true, true);
            }
            Asettele_kohdan_sanat(u);
            T.Väri = raahattu.Väri;
            sana(s, t).Sijoitettu = p;
        } else {
            const int q = l->j;
            // A move between slots is no swap here: with word 2 at position 1 and word 5 at 3,
            // dropping the first on the second leaves word 2 at 3, position 1 empty and word 5
            // back in the pool.
            if (!tyhjä && k > 0) Allasnimike(s, k).Näkyvä = true;
            Aseta_teksti(T, raahattu.Teksti);
            T.Raahattava = true;
            Aseta_teksti(raahattu, Tyhjä_paikka);
            raahattu.Raahattava = false;
            Asettele_kohdan_sanat(u);
            T.Väri = raahattu.Väri;
            sana(s, t).Sijoitettu = sana(s, q).Sijoitettu;
            // Zeroed only after the target has taken the value over.
            sana(s, q).Sijoitettu = 0;
        }
        tehtävä(s).Muutettu = -1;
        return;
    }

    const double px = Näyttö.mitat.Twips_x;
    const double py = Näyttö.mitat.Twips_y;
    // Turns a drop on a label into a drop just outside its left or right edge, so that lisäyskohta
    // yields the place before or behind it. The small step down keeps the point within the row.
    auto sivulle = [&]() {
        if (X <= T.Leveys / 2.0)
            pudota_pohjalle(lähde, T.Vasen - px, T.Ylä + py);
        else
            pudota_pohjalle(lähde, T.Vasen + T.Leveys + px, T.Ylä + py);
    };
    if (!l->vastaus) {
        sivulle();
    } else if (k < 1) {
        // A drop on an empty slot aims behind the whole row; pudota_pohjalle then draws it back to
        // the first free position.
        const Nimike& viim = Vastausnimike(s, N);
        pudota_pohjalle(lähde, viim.Vasen + viim.Leveys + 1, viim.Ylä + py);
    } else if (sana(s, k).Siirrettävä == 0) {
        sivulle();
    } else {
        const int q = l->j;
        // Both positions hold movable words, so they change places and the row's other words stay.
        std::swap(sana(s, t).Sijoitettu, sana(s, q).Sijoitettu);
        const QString a = T.Teksti;
        Aseta_teksti(T, raahattu.Teksti);
        Aseta_teksti(raahattu, a);
        Asettele_kohdan_sanat(u);
        tehtävä(s).Muutettu = -1;
    }
}

void Sijoittelumalli::Pudota_pohjalle(Raahattu lähde, double x, double y) {
    pudota_pohjalle(lähde, x, y);
}

// Handles a word dropped at a point of the canvas. In its own row it is inserted at that point;
// anywhere else a placed word goes back to the pool and a pool word stays there.
void Sijoittelumalli::pudota_pohjalle(Raahattu lähde, double X, double Y) {
    if (!lähde.sananimike) return;
    Raahaus_käynnissä = 0;
    const int b = Nimikkeen_tehtävä(lähde.indeksi);
    if (b < 1) return;
    const std::optional<Paikka> l = paikka(b, lähde.indeksi);
    if (!l) return;
    const int N = tehtävä(b).Sanamäärä;
    // From here on m is the word's entry number, whether it was taken from the pool or from a
    // slot. An empty slot gives 0, the blank entry, and is refused next.
    const int m = l->vastaus ? sana(b, l->j).Sijoitettu : l->j;
    if (sana(b, m).Siirrettävä == 0) return;
    // A word the check locked in its place stays there.
    if (l->vastaus && sana(b, l->j).Kiinteä != 0) return;
    const bool sanoina = On_sanasijoittelu();
    const int d = rivi_kohdassa(Y);
    int e = d > 0 ? lisäyskohta(d, X) : 0;
    auto tyhjä = [&](int j) { return j > N || sana(b, j).Sijoitettu < 1; };
    if (sanoina && d == b) {
        // Keeps the row without gaps: with words at 1 to 3 of five positions, a drop at the end
        // has e = 6 and is drawn back to 4.
        if (tyhjä(e))
            while (e > 1 && tyhjä(e - 1))
                --e;
        if (l->vastaus && l->j == e - 1) return;
    }
    Nykyinen_kohta = b;
    Siirrä_kohtaosoitin(0);
    if (d == b) {
        if (e > N && l->vastaus && l->j == N) return;
        int suunta = 1;
        if (l->vastaus) {
            const int q = l->j;
            if (q == e) return;
            // A word moving right makes those it passes shift left, and the reverse. Taking
            // position 1 to before position 4 gives -1 and the target 3, while the words at 2 and
            // 3 move to 1 and 2.
            suunta = q < e ? -1 : 1;
            // Dropped right behind itself: the word would land where it stands.
            if (suunta == -1 && e - 1 == q) return;
        }
        // A fixed word cannot give way, so the insertion turns to the other side of the gap and
        // pushes that way. If that side is fixed too, or lies outside the row, the drop is
        // refused.
        if (suunta == -1 && sana(b, e - 1).Kiinteä == -1) {
            if (sana(b, e).Kiinteä != 0 || e == N + 1) return;
            suunta = 1;
        } else if (suunta == 1 && sana(b, e).Kiinteä == -1) {
            if (sana(b, e - 1).Kiinteä != 0 || e == 1) return;
            suunta = -1;
        }
        // When words shift left, the free place is the one before the insertion point, hence e -
        // 1.
        if (sijoita_sana_riviin(b, suunta == -1 ? e - 1 : e, m, suunta)) tehtävä(b).Muutettu = -1;
        return;
    }
    if (!l->vastaus) return;
    if (sanoina) {
        const Nimike& viim = Vastausnimike(b, N);
        // The point lies in the word's own row, so this call takes the branch above and does not
        // come back here. It carries the word to the end, which closes its gap before the last
        // word is removed.
        pudota_pohjalle(lähde, viim.Vasen + viim.Leveys, viim.Ylä + Näyttö.mitat.Twips_y);
        int näkyvät = 0;
        for (int j = 1; j <= N; ++j)
            if (Allasnimike(b, j).Näkyvä) ++näkyvät;
        // A pool label is hidden while its word is in the row, so the difference counts the placed
        // words: with N = 5 and two visible, position 3 is the last one filled.
        const int k = N - näkyvät;
        if (k < 1) return;
        const int palaava = sana(b, k).Sijoitettu;
        if (palaava >= 1) Allasnimike(b, palaava).Näkyvä = true;
        Nimike& A = Vastausnimike(b, k);
        Aseta_teksti(A, Tyhjä_paikka);
        A.Raahattava = false;
        Aseta_reunus(A, false, true);
        sana(b, k).Sijoitettu = 0;
        Asettele_kohdan_sanat(b);
    } else {
        const int q = l->j;
        // Must be read before Sijoitettu is zeroed below, or the word's pool label could not be
        // found.
        Allasnimike(b, sana(b, q).Sijoitettu).Näkyvä = true;
        Nimike& A = Vastausnimike(b, q);
        Aseta_teksti(A, Tyhjä_paikka);
        sana(b, q).Sijoitettu = 0;
        A.Raahattava = false;
        Asettele_kohdan_sanat(b);
    }
    tehtävä(b).Muutettu = -1;
}

// Puts word m at position q and pushes the others away, right for suunta 1 and left for -1. The
// new order is worked out in arrays, written back to the entries, and the labels are then redrawn
// from it. Returns whether positions 1 to N changed.
bool Sijoittelumalli::sijoita_sana_riviin(int t, int q, int m, int suunta) {
    Sijoittelutehtävä& tt = tehtävä(t);
    const int N = tt.Sanamäärä;
    std::array<int, kRivinKoko> sij{};
    std::array<std::int16_t, kRivinKoko> kiinteä{};
    for (int j = 1; j <= N; ++j) {
        sij[static_cast<size_t>(j)] = sana(t, j).Sijoitettu;
        kiinteä[static_cast<size_t>(j)] = sana(t, j).Kiinteä;
    }
    const std::array<int, kRivinKoko> ennen = sij;
    auto S = [&](int j) -> int& { return sij[static_cast<size_t>(j)]; };
    auto K = [&](int j) { return kiinteä[static_cast<size_t>(j)]; };
    for (int j = 1; j <= N; ++j) {
        // The word leaves its old place first, so it cannot appear twice and its place can take up
        // the shift.
        if (S(j) == m) {
            S(j) = 0;
            Aseta_teksti(Vastausnimike(t, j), Tyhjä_paikka);
        }
    }
    if (suunta == 1) {
        // The shift ends at the first empty position after q, or just before a fixed word. With 1,
        // 2, 3, 0, 5 and word 4 put at 2, r is 4 and the row becomes 1, 4, 2, 3, 5.
        int r = N;
        for (int j = q + 1; j <= N; ++j) {
            if (K(j) == -1) {
                r = j - 1;
                break;
            }
            if (S(j) == 0) {
                r = j;
                break;
            }
        }
        // Runs from the far end so that no value is overwritten before it is copied. If there was
        // no empty place, the word at r drops out and its pool label returns below.
        for (int j = r; j >= q + 1; --j)
            S(j) = S(j - 1);
    } else {
        // The mirror case: with 1, 0, 3, 4 and word 2 put at 3, l is 2 and the row becomes 1, 3,
        // 2, 4.
        int l = 1;
        for (int j = q - 1; j >= 1; --j) {
            if (K(j) == -1) {
                l = j + 1;
                break;
            }
            if (S(j) == 0) {
                l = j;
                break;
            }
        }
        for (int j = l; j <= q - 1; ++j)
            S(j) = S(j + 1);
    }
    // Position N + 1 fits in the array but is not written back, so a word put there is not placed.
    if (q >= 0 && q < kRivinKoko) S(q) = m;
    for (int j = 1; j <= N; ++j)
        sana(t, j).Sijoitettu = S(j);

    const bool sanoina = On_sanasijoittelu();
    for (int i = 1; i <= N; ++i) {
        Nimike& A = Vastausnimike(t, i);
        const int k = S(i);
        if (sanoina) {
            if (k != 0) {
                Aseta_teksti(A, u' ' + platform::Trim(sana(t, k).Sanateksti) + u' ');
            } else if (K(i) == 0) {
                A.Raahattava = false;
                Aseta_teksti(A, Tyhjä_paikka);
            }
            // For an empty position k is 0 and the blank entry answers, so the slot loses its
            // frame and cannot be dragged.
            const bool liikkuu = sana(t, k).Siirrettävä == -1;
            Aseta_reunus(A, liikkuu, A.Kolmiulotteinen);
            A.Raahattava = liikkuu;
        } else if (k != 0) {
            A.Raahattava = true;
            Aseta_teksti(A, u' ' + platform::Trim(sana(t, k).Sanateksti) + u' ');
            A.Väri = Nimikeväri::Sana;
        } else if (K(i) == 0) {
            A.Raahattava = false;
            Aseta_teksti(A, Tyhjä_paikka);
        }
        bool näytetty = false;
        for (int j = 1; j <= N; ++j)
            if (S(j) == i) näytetty = true;
        // The pool label of word i is visible exactly when no position of the row shows that word.
        Allasnimike(t, i).Näkyvä = !näytetty;
    }
    // Laid out last, when all the texts that set the widths are in place.
    Asettele_kohdan_sanat(t);
    // A word put past the row's end is not kept, so only positions 1..N count.
    return !std::equal(sij.begin() + 1, sij.begin() + 1 + N, ennen.begin() + 1);
}

// Places the marker while a word is dragged over the bare canvas, and hides it outside the rows
// and over the row of another task.
void Sijoittelumalli::Raahaus_pohjan_yllä(Raahattu lähde, double x, double y) {
    Osoitinkuva& o = Näyttö.Osoitin;
    const int d = rivi_kohdassa(y);
    if (d < 1) {
        o.Näkyvä = false;
        return;
    }
    const int oma = Nimikkeen_tehtävä(lähde.indeksi);
    if (oma >= 1 && oma != d) {
        o.Näkyvä = false;
        return;
    }
    const int N = tehtävä(d).Sanamäärä;
    const int e = lisäyskohta(d, x);
    // Behind the row there is no label N + 1 to measure from, so the last one is used with its
    // right edge.
    const int Li = Vastausnimikkeen_indeksi(d, e <= N ? e : N);
    const Nimike& L = nimike(Li);
    // Word placement marks only the end of the row here, by acting as if the pointer were at the
    // last label's right edge.
    if (On_sanasijoittelu()) {
        if (e == N + 1)
            Nimike_liikkuu(Li, 1, static_cast<float>(L.Leveys), 1);
        else
            o.Näkyvä = false;
        return;
    }
    const float MW = static_cast<float>(o.Leveys);
    const float väli = static_cast<float>(Tiedot.Sanaväli);
    // Centres the marker in the gap: for a label at 1000, a marker 120 wide and a gap of 60 it is
    // put at 1000 - 60 - 30 = 910.
    o.Vasen = e <= N ? static_cast<float>(L.Vasen) - MW / 2 - väli / 2
                     : static_cast<float>(L.Vasen + L.Leveys) - MW / 2 + väli / 2;
    const Laatikko& kuva = Näyttö.picPikku.at(static_cast<size_t>(d));
    o.Ylä = static_cast<float>(kuva.Ylä) + 0.95f * static_cast<float>(kuva.Korkeus);
    o.Näkyvä = true;
}

// Follows the pointer without a dragged word, so there is no task to compare with; otherwise the
// marker goes where Raahaus_pohjan_yllä puts it, but rounded down to whole numbers.
void Sijoittelumalli::Hiiri_pohjan_yllä(double x, double y) {
    näkymä_.Päivitä_info();
    Osoitinkuva& o = Näyttö.Osoitin;
    const int d = rivi_kohdassa(y);
    if (d < 1) {
        o.Näkyvä = false;
        return;
    }
    const int N = tehtävä(d).Sanamäärä;
    const int e = lisäyskohta(d, x);
    const int Li = Vastausnimikkeen_indeksi(d, e <= N ? e : N);
    const Nimike& L = nimike(Li);
    if (On_sanasijoittelu()) {
        if (e == N + 1)
            Nimike_liikkuu(Li, 1, static_cast<float>(L.Leveys), 1);
        else
            o.Näkyvä = false;
        return;
    }
    const double MW = o.Leveys;
    const double vasen = e <= N ? std::floor(L.Vasen - MW / 2 - Tiedot.Sanaväli / 2.0)
                                : std::floor(L.Vasen + L.Leveys - MW / 2 + Tiedot.Sanaväli / 2.0);
    const Laatikko& kuva = Näyttö.picPikku.at(static_cast<size_t>(d));
    const double ylä = std::floor(kuva.Ylä + 0.95 * kuva.Korkeus);
    if (vasen != o.Vasen) o.Vasen = vasen;
    if (ylä != o.Ylä) o.Ylä = ylä;
    if (!o.Näkyvä) o.Näkyvä = true;
}

// Selects the task whose picture is level with the press, with a margin of 2 % of the canvas
// width. On a canvas of 10000 the margin is 200, so a picture at 3000 with height 900 answers from
// just over 2800 to just under 4100. Where two bands overlap, the earlier task wins.
void Sijoittelumalli::Pohja_alas(double y) {
    const std::int32_t s = Pyöristä(0.1 * Näyttö.mitat.Pohjan_leveys);
    const std::int32_t K = Pyöristä(0.2 * s);
    for (int i = 1; i < static_cast<int>(Näyttö.picPikku.size()); ++i) {
        const Laatikko& k = Näyttö.picPikku[static_cast<size_t>(i)];
        if (k.Ylä - K < y && y < k.Ylä + k.Korkeus + K) {
            Nykyinen_kohta = i;
            Siirrä_kohtaosoitin(0);
            return;
        }
    }
}

std::optional<Sanavalikko> Sijoittelumalli::Pikkukuva_alas(int indeksi, int nappi) {
    if (!tehtävä_on(indeksi)) return std::nullopt;
    Nykyinen_kohta = indeksi;
    Siirrä_kohtaosoitin(0);
    if (nappi != 2) return std::nullopt;
    // The word last pressed, passed over or dropped on gives the dictionary hint.
    if (Hiiren_nimike >= 1 && kelvollinen(Hiiren_nimike)) {
        const QString teksti = platform::Trim(nimike(Hiiren_nimike).Teksti);
        const Sijoittelukohta& kohta =
            Tiedot.Sijoittelukohdat.at(static_cast<size_t>(tehtävä(indeksi).Kohta));
        // The word is looked up only among this task's parts; if it is not found, the hints keep
        // their earlier values.
        for (const Sanaosa& o : kohta.Sanaosat) {
            if (o.Sanateksti == teksti) {
                Hakuvihje2 = o.Hakusana;
                Hakuvihje.clear();
                break;
            }
        }
    }
    return sanavalikko(indeksi);
}

} // namespace placement
