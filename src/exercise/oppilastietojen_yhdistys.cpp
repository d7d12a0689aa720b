#include "exercise/oppilastietojen_yhdistys.h"

#include "exercise/pisteytys.h"
#include "platform/record.h"
#include "startup/kayttajaasetukset.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace exercise {

namespace {

template <class T> T alkio(const std::vector<T>& v, size_t i) {
    return i < v.size() ? v[i] : T{};
}

// This session's additions to a count: a count never goes down, so a
// smaller value adds nothing.
std::int64_t lisäys(std::int64_t oma, std::int64_t pohja) {
    return std::max<std::int64_t>(0, oma - pohja);
}

void lisää(std::int32_t& kohde, std::int32_t oma, std::int32_t pohja) {
    Lisää_arvoon(kohde, lisäys(oma, pohja));
}

template <class T>
void lisääTaulut(std::vector<T>& kohde, const std::vector<T>& oma, const std::vector<T>& pohja) {
    kohde.resize(std::max(kohde.size(), oma.size()), T{});
    for (size_t i = 0; i < kohde.size(); ++i)
        lisää(kohde[i], alkio(oma, i), alkio(pohja, i));
}

template <size_t N>
void lisääTaulut(std::array<std::int32_t, N>& kohde, const std::array<std::int32_t, N>& oma,
                 const std::array<std::int32_t, N>& pohja) {
    for (size_t i = 0; i < N; ++i)
        lisää(kohde[i], oma[i], pohja[i]);
}

std::int64_t minuutteina(const Oppilastietue& t) {
    return std::int64_t{t.Käyttöpäivät} * 1440 + std::int64_t{t.Käyttötunnit} * 60 +
           t.Käyttöminuutit;
}

// The usage time as the save keeps it: minutes 0..59, hours 0..23, the rest
// whole days, which stop at the largest the field holds.
void asetaKäyttöaika(Oppilastietue& t, std::int64_t minuutit) {
    minuutit = std::max<std::int64_t>(0, minuutit);
    const std::int64_t päivät =
        std::min<std::int64_t>(minuutit / 1440, std::numeric_limits<std::int16_t>::max());
    t.Käyttöpäivät = static_cast<std::int16_t>(päivät);
    t.Käyttötunnit = static_cast<std::int16_t>((minuutit / 60) % 24);
    t.Käyttöminuutit = static_cast<std::int16_t>(minuutit % 60);
}

QByteArray tavuina(const startup::Käyttäjäasetukset_t& a) {
    return platform::writeRecord(a);
}

// A field that is not a count: the side that changed it gives it, this
// session where both did; the other's change is then told of.
template <class T, class Sama>
void valitse(T& kohde, const T& pohja, const T& oma, const T& levyn_pohja, const T& levyllä,
             Sama sama, const QString& nimi, QStringList& korvatut) {
    if (sama(oma, pohja)) {
        kohde = levyllä;
        return;
    }
    kohde = oma;
    if (!sama(levyllä, levyn_pohja) && !sama(levyllä, oma) && !korvatut.contains(nimi))
        korvatut << nimi;
}

} // namespace

Yhdistetty_oppilastietue_t Yhdistä_oppilastiedot(const Oppilastietojen_yhdistys_t& y) {
    const Oppilastietue& p = *y.Pohja;
    const Oppilastietue& o = *y.Oma;
    const Oppilastietue& lp = *y.Levyn_pohja;
    const Oppilastietue& l = *y.Levyllä;
    Yhdistetty_oppilastietue_t tulos;
    Oppilastietue& m = tulos.Tietue;
    m = l;

    const auto samaTeksti = [](const QString& a, const QString& b) { return a == b; };
    const QString tunnistetiedot = QStringLiteral("nimi ja aloituspäivä");
    valitse(m.Nimi, p.Nimi, o.Nimi, lp.Nimi, l.Nimi, samaTeksti, tunnistetiedot, tulos.Korvatut);
    valitse(m.Varateksti, p.Varateksti, o.Varateksti, lp.Varateksti, l.Varateksti, samaTeksti,
            tunnistetiedot, tulos.Korvatut);
    valitse(m.Aloituspäivä, p.Aloituspäivä, o.Aloituspäivä, lp.Aloituspäivä, l.Aloituspäivä,
            samaTeksti, tunnistetiedot, tulos.Korvatut);
    // The date of the last use is the later save's, whichever made it.
    if (o.Käyttöpäivä != p.Käyttöpäivä) m.Käyttöpäivä = o.Käyttöpäivä;
    valitse(
        m.Asetukset, p.Asetukset, o.Asetukset, lp.Asetukset, l.Asetukset,
        [](const auto& a, const auto& b) { return tavuina(a) == tavuina(b); },
        QStringLiteral("asetukset"), tulos.Korvatut);

    lisää(m.Istuntoja, o.Istuntoja, p.Istuntoja);
    asetaKäyttöaika(m, minuutteina(l) + lisäys(minuutteina(o), minuutteina(p)));
    lisää(m.Apukerrat, o.Apukerrat, p.Apukerrat);
    lisää(m.Sanakirjakerrat, o.Sanakirjakerrat, p.Sanakirjakerrat);
    lisääTaulut(m.Aiheiden_vastaukset, o.Aiheiden_vastaukset, p.Aiheiden_vastaukset);
    lisääTaulut(m.Aiheiden_virheet, o.Aiheiden_virheet, p.Aiheiden_virheet);
    lisääTaulut(m.Suorituskerrat, o.Suorituskerrat, p.Suorituskerrat);
    lisääTaulut(m.Pääaihesuoritukset, o.Pääaihesuoritukset, p.Pääaihesuoritukset);
    lisääTaulut(m.Pääaihevirheet, o.Pääaihevirheet, p.Pääaihevirheet);
    lisääTaulut(m.Pääaihevastaukset, o.Pääaihevastaukset, p.Pääaihevastaukset);

    // Each exercise keeps the better result of the two sessions.
    bool omia = false;
    bool molemmat = false;
    m.Parhaat_tulokset.resize(std::max(l.Parhaat_tulokset.size(), o.Parhaat_tulokset.size()), 0);
    for (size_t e = 0; e < m.Parhaat_tulokset.size(); ++e) {
        const double oma = alkio(o.Parhaat_tulokset, e);
        const double pohja = alkio(p.Parhaat_tulokset, e);
        if (oma == pohja) continue;
        omia = true;
        double& kohde = m.Parhaat_tulokset[e];
        if (kohde == pohja) {
            kohde = oma;
            continue;
        }
        molemmat = true;
        if (y.Moniosainen && y.Moniosainen(static_cast<int>(e)))
            kohde = Yhdistä_osatulokset(kohde, oma);
        else
            kohde = std::max(kohde, oma);
    }
    for (size_t i = 0; i < o.Suorituskerrat.size() && !omia; ++i)
        omia = o.Suorituskerrat[i] != alkio(p.Suorituskerrat, i);
    // The averages follow the results: this session's where only it changed
    // them, counted again where both did.
    if (omia) {
        const bool levyn = l.Parhaat_tulokset != lp.Parhaat_tulokset ||
                           l.Suorituskerrat != lp.Suorituskerrat ||
                           l.Pääaihesuoritukset != lp.Pääaihesuoritukset;
        if (levyn || molemmat)
            tulos.Keskiarvot_laskettava = true;
        else
            m.Pääaihekeskiarvot = o.Pääaihekeskiarvot;
    }
    return tulos;
}

} // namespace exercise
