/*
 * Turns the state of a running crossword into plain data for the pop-up menus, the dictionary, the
 * help screen and the picture hints, without changing the game. The builders for the current word
 * begin with nykyinen_sananumero, which goes from the cursor to a clue row and from there to a
 * number in the word list. When it gives nothing, the menus come out without word topics and the
 * look-ups return no value. The exercise stepping at the end works on numbers alone and leaves the
 * loading to its callback.
 */
#include "crossword/komennot.h"

#include "crossword/ristikkosanat.h"
#include "platform/cp1252.h"

namespace crossword {

namespace {

// The word number of the current word; none when the cursor's direction has no word.
std::optional<int> nykyinen_sananumero(const Ristikkopeli& peli) {
    const int rivi = peli.Nykyinen_sana();
    if (!peli.Ruudukko().Sana_olemassa(rivi)) return std::nullopt;
    return peli.Ruudukko().Vihjeet[static_cast<size_t>(rivi)].Sananumero;
}

// Topics with an empty key are left out, but the callbacks still get the topic's position in the
// full list. With keys "a", "", "c" the two entries are asked for with indexes 0 and 2.
std::vector<Valikkokohta> aihekohdat(const std::vector<exercise::Aihepari>& aiheet, int kohta,
                                     const Aiheotsikot& otsikot) {
    std::vector<Valikkokohta> kohdat;
    for (size_t j = 0; j < aiheet.size(); ++j) {
        if (aiheet[j].Avain.isEmpty()) continue;
        const int i = static_cast<int>(j);
        // An empty std::function throws when called, so a missing callback gives an empty text
        // instead.
        kohdat.push_back({otsikot.otsikko ? otsikot.otsikko(kohta, i) : QString(),
                          otsikot.avain ? otsikot.avain(kohta, i) : QString()});
    }
    return kohdat;
}

} // namespace

Aihevalikko Rakenna_aihevalikko(const Ristikkopeli& peli, const Aiheotsikot& otsikot) {
    Aihevalikko v;
    v.tehtävän_aiheet = aihekohdat(peli.Tiedot.Ristikon_aiheet, -1, otsikot);
    v.tehtävän_aiheet_näkyvät = !v.tehtävän_aiheet.empty();
    if (const auto w = nykyinen_sananumero(peli))
        v.kohdan_aiheet = aihekohdat(peli.Tiedot.Ristikkosana_numero(*w).Aiheet, *w, otsikot);
    v.kohdan_aiheet_näkyvät = !v.kohdan_aiheet.empty();
    return v;
}

Sanavalikko Rakenna_sanavalikko(const Ristikkopeli& peli, const Palkin_tilat& palkki,
                                const Aiheotsikot& otsikot) {
    Sanavalikko v;
    if (const auto w = nykyinen_sananumero(peli))
        v.aiheet = aihekohdat(peli.Tiedot.Ristikkosana_numero(*w).Aiheet, *w, otsikot);
    v.kuuntele_näkyy = palkki.kuuntelu;
    v.aiheet_näkyvät = palkki.tekstora && !v.aiheet.empty();
    v.sanakirja_näkyy = palkki.sanakirja;
    v.apunäyttö_näkyy = palkki.apuohje;
    return v;
}

std::optional<Sanakirjahaku> Valmistele_sanakirja(const Ristikkopeli& peli) {
    const int rivi = peli.Nykyinen_sana();
    const auto w = nykyinen_sananumero(peli);
    if (!w) return std::nullopt;
    const Ristikkosana& sana = peli.Tiedot.Ristikkosana_numero(*w);
    Sanakirjahaku haku;
    // The solved flag goes by clue row, the word data by word number; the two must not be mixed
    // up.
    if (peli.Sana_ratkaistu(rivi)) {
        haku.vihjeteksti = sana.Vihje;
        haku.vihjesana = sana.Sanakirjavihje;
        haku.hakuteksti = sana.Sana;
    } else {
        // Cells that show nothing add nothing to this text, so the letters close up over the gap:
        // K, an untouched cell and T are looked up as "kt".
        haku.hakuteksti = platform::lower1252(peli.Kirjoitetut_kirjaimet(rivi));
    }
    return haku;
}

std::optional<help::Apunäytön_tiedot_t> Valmistele_apunäyttö(const Ristikkopeli& peli) {
    const auto w = nykyinen_sananumero(peli);
    if (!w) return std::nullopt;
    const Ristikkosana& s = peli.Tiedot.Ristikkosana_numero(*w);
    help::Apunäytön_tiedot_t a;
    a.Kuvanumero = s.Kuvanumero;
    a.Lisävihjeteksti = s.Apunäytön_lisävihje;
    a.Kohdan_aiheet = help::Aiheiden_linkit(s.Aiheet);
    a.Harjoituksen_aiheet = help::Aiheiden_linkit(peli.Tiedot.Ristikon_aiheet);
    a.Ratkaisujen_äänet = {s.Äänenumero};
    a.Suomennokset = {s.Vihje};
    for (const Vaihtoehto& v : s.Vaihtoehdot) {
        a.Vaihtoehdot.push_back(v.Vaihtoehtoteksti);
        a.Vaihtoehtojen_äänet.push_back(v.Vaihtoehdon_ääni);
    }
    a.Oikeat_ratkaisut = {s.Sana};
    return a;
}

std::optional<Kuvan_vihje> Kuvan_vihjeteksti(const Ristikkopeli& peli, int paikka) {
    const int rivi = peli.Kuvapaikka_nro(paikka).sana;
    // A slot without a word stops here, before its number is used as an index.
    if (!peli.Ruudukko().Sana_olemassa(rivi)) return std::nullopt;
    const Ristikkosana& s = peli.Tiedot.Ristikkosana_numero(
        peli.Ruudukko().Vihjeet[static_cast<size_t>(rivi)].Sananumero);
    return Kuvan_vihje{s.Apunäytön_lisävihje, peli.Sana_ratkaistu(rivi)};
}

// An overshoot is not carried over: with 10 as the last number, 9 plus 3 gives 12 and so 1, not 2.
// The sum is made in int, so it cannot overflow the 16-bit type before the tests.
std::int16_t Seuraava_harjoitusnumero(std::int16_t nykyinen, int askel, std::int16_t viimeinen) {
    int n = nykyinen + askel;
    if (n < 1) n = viimeinen;
    if (n > viimeinen) n = 1;
    return static_cast<std::int16_t>(n);
}

std::optional<std::int16_t>
Etsi_ristikkoharjoitus(std::int16_t nykyinen, int askel, std::int16_t viimeinen,
                       const std::function<bool(std::int16_t numero)>& lataa_ristikko) {
    std::int16_t n = nykyinen;
    // With a step of 1 or -1 the last round comes back to the starting number, so that one is
    // tried too, after the others. The search ends at the first successful load, which leaves that
    // exercise as the last one loaded.
    for (int kierros = 0; kierros < std::max<int>(viimeinen, 1); ++kierros) {
        n = Seuraava_harjoitusnumero(n, askel, viimeinen);
        if (lataa_ristikko(n)) return n;
    }
    return std::nullopt;
}

} // namespace crossword
