/*
 * Turns a loaded exercise into the data of a hit round. The items are checked first, then copied
 * into a list indexed from 1, shuffled, and dealt into slots that clash in neither text nor
 * picture; last the scoring is set up so that the dealt items share 100 points. A refusal at any
 * step empties list and slots and leaves the scoring alone. The same checks serve a separate
 * inspection of exercise data, and a search steps through neighbouring exercises, restoring the
 * current one when none loads.
 */
#include "matching/osumadata.h"

#include "exercise/harjoitustila.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "platform/clock.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace matching {

namespace {

bool lauseosuma(const exercise::Harjoitusaineisto& h) {
    return platform::lower1252(h.Alatyyppi) == QLatin1String("lauseosuma");
}

// Filter -1 drops items with flag 0 and filter 0 drops items with flag 1; another filter value
// lets both through.
bool luetaan(const exercise::HarjoitusKohta& k, std::int16_t suodatin) {
    if (suodatin == -1 && k.Testikohta == 0) return false;
    if (suodatin == 0 && k.Testikohta == 1) return false;
    return true;
}

// A whole number in 16 bits; an empty text is no sound (0).
bool luku(const QString& teksti, std::int16_t& arvo) {
    // On failure arvo keeps its old value. Text such as "70000" parses as an int but is refused by
    // the 16-bit range check.
    const QString t = teksti.trimmed();
    if (t.isEmpty()) {
        arvo = 0;
        return true;
    }
    bool ok = false;
    const int v = t.toInt(&ok, 10);
    if (!ok || v < std::numeric_limits<std::int16_t>::min() ||
        v > std::numeric_limits<std::int16_t>::max())
        return false;
    arvo = static_cast<std::int16_t>(v);
    return true;
}

QString äänenumeroteksti(const exercise::HarjoitusKohta& k, bool lause) {
    if (lause) return k.Lauseen_äänenumero;
    return k.Sanaosat.empty() ? QString() : k.Sanaosat.front().Äänenumero;
}

// The listed items' faults, in file order.
std::vector<Osumavirhe> kohtienViat(const exercise::Harjoitusaineisto& h, std::int16_t suodatin) {
    std::vector<Osumavirhe> viat;
    const bool lause = lauseosuma(h);
    int listattuja = 0;
    for (int i = 1; i <= h.Viimeinen_kohta(); ++i) {
        const exercise::HarjoitusKohta& k = h.Kohdat[static_cast<size_t>(i)];
        if (!luetaan(k, suodatin)) continue;
        ++listattuja;
        // The number check is skipped here, because the sound number of a word item is read from
        // its first word part.
        if (!lause && k.Sanaosat.empty()) {
            viat.push_back({Osumavika::Ei_sanaosia, i, {}});
            continue;
        }
        std::int16_t ääni = 0;
        const QString t = äänenumeroteksti(k, lause);
        if (!luku(t, ääni)) viat.push_back({Osumavika::Virheellinen_numero, i, t});
    }
    if (listattuja == 0) viat.push_back({Osumavika::Ei_kohtia, 0, {}});
    return viat;
}

// A word item must have at least one word part, since front() is taken unchecked; kohtienViat has
// to accept the exercise before this is called.
Osumakohta osumakohta(const exercise::HarjoitusKohta& k, bool lause) {
    Osumakohta o;
    o.Aiheet = k.Aiheet;
    o.Ei_vastattava = k.Ei_vastattava;
    o.Testikohta = k.Testikohta;
    o.Kuvanumero = k.Kuvanumero;
    o.Hakuvihje1 = k.Suomennos;
    // The result can be ignored: kohtienViat has already parsed the same text successfully.
    luku(äänenumeroteksti(k, lause), o.Äänenumero);
    if (lause) {
        o.Teksti = k.Lauseteksti;
        o.Vihjeteksti = k.Lauseen_vihje;
    } else {
        const exercise::Sanaosa& s = k.Sanaosat.front();
        o.Teksti = s.Sanateksti;
        o.Vihjeteksti = s.Vihje;
        o.Hakuvihje2 = s.Perusmuoto;
    }
    return o;
}

// Either match is enough for a clash: equal text, ignoring case and outer blanks, or an equal
// picture number.
bool samaKohta(const QString& a, std::int16_t kuvaA, const QString& b, std::int16_t kuvaB) {
    return platform::upper1252(a.trimmed()) == platform::upper1252(b.trimmed()) || kuvaA == kuvaB;
}

void tyhjennäPaikat(Osumatiedot& t) {
    t.Osumapaikat.fill(Osumapaikka{});
    t.Osumapaikkoja = 0;
}

// Deals the slots from the list: the first items with the wanted flag whose
// text and picture no earlier slot has.
void jaaPaikat(Osumatiedot& t, std::int16_t suodatin) {
    tyhjennäPaikat(t);
    // List items are compared with this flag, so any filter other than 0 deals only items with
    // flag 1.
    const std::int16_t haluttu = suodatin != 0 ? 1 : 0;
    const int n = static_cast<int>(t.Osumalista.size()) - 1;
    for (int i = 1; i <= n && t.Osumapaikkoja < Osumapaikkoja_enintään; ++i) {
        const Osumakohta& k = t.Osumalista[static_cast<size_t>(i)];
        if (k.Testikohta != haluttu) continue;
        bool sama = false;
        // Only slots already dealt are compared, so the earliest item of a clashing group wins.
        // From "Talo", "talo" and "Auto" with different pictures, the first and third are dealt.
        for (int j = 0; j < t.Osumapaikkoja && !sama; ++j) {
            const Osumapaikka& p = t.Osumapaikat[static_cast<size_t>(j)];
            sama = samaKohta(p.Teksti, p.Kuvanumero, k.Teksti, k.Kuvanumero);
        }
        // An item without text would mark a free slot.
        if (sama || k.Teksti.trimmed().isEmpty()) continue;
        // Slots fill from 0 without gaps, and Listaindeksi ties each one to its entry in the
        // scoring.
        Osumapaikka& p = t.Osumapaikat[static_cast<size_t>(t.Osumapaikkoja)];
        p.Listaindeksi = static_cast<std::int16_t>(i);
        p.Teksti = k.Teksti;
        p.Hakuvihje1 = k.Hakuvihje1;
        p.Kuvanumero = k.Kuvanumero;
        p.Äänenumero = k.Äänenumero;
        p.Hakuvihje2 = k.Hakuvihje2;
        p.Vihjeteksti = k.Vihjeteksti;
        ++t.Osumapaikkoja;
    }
}

// Every listed item has a place in the scoring, but only the items in play
// share the points: a round played through scores 100.
void alustaPisteet(const Osumatiedot& t, exercise::Pisteytys& pisteet) {
    const int n = static_cast<int>(t.Osumalista.size()) - 1;
    pisteet.Alusta_pisteet(static_cast<std::int16_t>(n), {});
    // With 8 slots each item is worth 12.5 points.
    const float arvo = t.Osumapaikkoja > 0 ? 100.0f / static_cast<float>(t.Osumapaikkoja) : 0.0f;
    auto& tulokset = pisteet.Kohtatulokset;
    for (auto& tulos : tulokset)
        tulos.Jäljellä_olevat_pisteet = 0;
    // Entry 0 belongs to no item; it keeps the full value of one item, against which the game
    // shows progress.
    tulokset[0].Jäljellä_olevat_pisteet = arvo;
    for (int j = 0; j < t.Osumapaikkoja; ++j)
        tulokset[static_cast<size_t>(t.Osumapaikat[static_cast<size_t>(j)].Listaindeksi)]
            .Jäljellä_olevat_pisteet = arvo;
}

} // namespace

QString Osumavirheen_viesti(const Osumavirhe& v) {
    switch (v.laji) {
    case Osumavika::Ei_kohtia:
        return QStringLiteral("Harjoituksessa ei ole yhtään pelattavaa kohtaa.");
    case Osumavika::Ei_sanaosia:
        return QStringLiteral("Harjoituksen kohdassa %1 ei ole sanaa.").arg(v.kohta);
    case Osumavika::Virheellinen_numero:
        return QStringLiteral("Harjoituksen kohdan %1 äänen numero \"%2\" ei ole kokonaisluku.")
            .arg(v.kohta)
            .arg(v.teksti);
    case Osumavika::Liian_harvoja_kohtia:
        return QStringLiteral("Harjoituksessa on alle %1 eri kohtaa, joten sitä ei voi pelata.")
            .arg(Vähimmäispaikat);
    }
    return {};
}

void Sekoita_osumat(std::vector<Osumakohta>& lista) {
    // Fisher-Yates over 1..n; element 0 stays.
    platform::Random& r = platform::rng();
    for (int i = static_cast<int>(lista.size()) - 1; i > 1; --i)
        std::swap(lista[static_cast<size_t>(i)], lista[static_cast<size_t>(r.between(1, i))]);
}

// One empty element is left in each list so that items start at index 1 and size() - 1 is the item
// count. The slots are not touched here.
void Tyhjennä_osumat(Osumatiedot& t) {
    t.Osuman_aiheet.assign(1, {});
    t.Osumalista.assign(1, {});
    t.Osuman_aiheteksti.clear();
}

Osumalistan_tulos Lue_osumalista(Osumatiedot& t, const exercise::Harjoitusaineisto& h,
                                 exercise::Pisteytys& pisteet, std::int16_t suodatin,
                                 Osumavirhe* virhe, const Osumasekoitus& sekoitus) {
    Tyhjennä_osumat(t);
    if (platform::lower1252(h.Tyyppi) != QLatin1String("osuma"))
        return Osumalistan_tulos::Ei_osumaharjoitus;
    const auto hylkää = [&](const Osumavirhe& v) {
        if (virhe) *virhe = v;
        Tyhjennä_osumat(t);
        tyhjennäPaikat(t);
        return Osumalistan_tulos::Virheellinen;
    };
    // Checking comes before building, because osumakohta relies on word parts and valid numbers.
    // Only the first fault is reported.
    if (const std::vector<Osumavirhe> viat = kohtienViat(h, suodatin); !viat.empty())
        return hylkää(viat.front());

    t.Osuman_aiheet = h.Aiheet.empty() ? std::vector<exercise::Aihepari>(1) : h.Aiheet;
    t.Osuman_aiheteksti = h.Aiheteksti;
    const bool lause = lauseosuma(h);
    for (int i = 1; i <= h.Viimeinen_kohta(); ++i) {
        const exercise::HarjoitusKohta& k = h.Kohdat[static_cast<size_t>(i)];
        if (luetaan(k, suodatin)) t.Osumalista.push_back(osumakohta(k, lause));
    }
    if (sekoitus) sekoitus(t.Osumalista);
    jaaPaikat(t, suodatin);
    // The slot count is known only after dealing, as clashes can remove items. Refusing here,
    // before alustaPisteet, keeps the previous scoring intact.
    if (t.Osumapaikkoja < Vähimmäispaikat) return hylkää({Osumavika::Liian_harvoja_kohtia, 0, {}});
    alustaPisteet(t, pisteet);
    return Osumalistan_tulos::Luettu;
}

std::vector<Osumavirhe> Tarkista_osuma_aineisto(const exercise::Harjoitusaineisto& aineisto) {
    // The inspection uses filter 0, so items flagged 1 are left out of it.
    std::vector<Osumavirhe> viat = kohtienViat(aineisto, 0);
    if (!viat.empty()) return viat;
    // The items that clash with no other are always dealt; of those that
    // clash, at least the first in the shuffled order is.
    const bool lause = lauseosuma(aineisto);
    std::vector<Osumakohta> pelattavat;
    for (int i = 1; i <= aineisto.Viimeinen_kohta(); ++i) {
        const exercise::HarjoitusKohta& k = aineisto.Kohdat[static_cast<size_t>(i)];
        if (k.Testikohta == 0 && !osumakohta(k, lause).Teksti.trimmed().isEmpty())
            pelattavat.push_back(osumakohta(k, lause));
    }
    // Counts the slots that any shuffle is sure to yield. Three items without a clash plus a
    // clashing pair give 3 + 1 = 4, which is enough; four items that all share one picture give 0
    // + 1 and are refused.
    int erillisiä = 0;
    bool törmäyksiä = false;
    for (size_t i = 0; i < pelattavat.size(); ++i) {
        bool törmää = false;
        for (size_t j = 0; j < pelattavat.size() && !törmää; ++j)
            törmää = i != j && samaKohta(pelattavat[i].Teksti, pelattavat[i].Kuvanumero,
                                         pelattavat[j].Teksti, pelattavat[j].Kuvanumero);
        if (törmää)
            törmäyksiä = true;
        else
            ++erillisiä;
    }
    if (erillisiä + (törmäyksiä ? 1 : 0) < Vähimmäispaikat)
        viat.push_back({Osumavika::Liian_harvoja_kohtia, 0, {}});
    return viat;
}

std::optional<std::int16_t>
Etsi_osumaharjoitus(Osumatiedot& t, exercise::Harjoitusajo& ajo, std::int16_t nykyinen, int askel,
                    std::int16_t viimeinen, const std::function<bool(std::int16_t numero)>& lataa) {
    // Each attempt loads and reads another exercise over the one in play, and
    // each load starts its scoring anew; when none loads, the loaded exercise,
    // its scoring (the items, the topics' counters of this exercise and the
    // scoring's flags) and the game's list, topics and slots are put back, so
    // the round goes on with its own data and is judged on its own answers.
    exercise::Pisteytys& p = ajo.Pisteet;
    const exercise::Harjoitusaineisto harjoitus = ajo.Ladattu_harjoitus;
    const auto tulokset = p.Kohtatulokset;
    const auto aihelaskurit = p.Tila().Aihelaskurit;
    const std::int16_t palaute_näytetty = p.Loppupalaute_näytetty;
    const std::int16_t pisteytys_käynnissä = p.Pisteytys_käynnissä;
    const Osumatiedot ennen = t;
    int n = nykyinen;
    for (int kierros = 0; kierros < std::max<int>(viimeinen, 1); ++kierros) {
        n += askel;
        // Wraps at both ends: from 1 with step -1 and 5 exercises, n becomes 0 and then 5.
        if (n < 1) n = viimeinen;
        if (n > viimeinen) n = 1;
        // Back at the start, the other numbers have been tried: from 3 of 3 going forward, 1 and 2
        // are tried before this stops.
        if (n == nykyinen) break;
        // A success returns without restoring, so the newly loaded exercise and its scoring stay
        // in force.
        if (lataa(static_cast<std::int16_t>(n))) return static_cast<std::int16_t>(n);
    }
    ajo.Ladattu_harjoitus = harjoitus;
    p.Kohtatulokset = tulokset;
    p.Tila().Aihelaskurit = aihelaskurit;
    p.Loppupalaute_näytetty = palaute_näytetty;
    p.Pisteytys_käynnissä = pisteytys_käynnissä;
    // These are the fields Lue_osumalista writes. The task kind, layout and exercise number are
    // not rolled back.
    t.Osuman_aiheet = ennen.Osuman_aiheet;
    t.Osuman_aiheteksti = ennen.Osuman_aiheteksti;
    t.Osumalista = ennen.Osumalista;
    t.Osumapaikat = ennen.Osumapaikat;
    t.Osumapaikkoja = ennen.Osumapaikkoja;
    return std::nullopt;
}

} // namespace matching
