#include "exercise/oppilasistunto.h"

#include "exercise/aiheluettelo.h"
#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "exercise/olemustiedoston_suoja.h"
#include "exercise/oppilastietojen_yhdistys.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/pause.h"
#include "platform/record.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"
#include "startup/tallennusvirhe.h"
#include "users/kayttajatiedosto.h"
#include "users/kayttajatila.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

namespace exercise {

Oppilasistunto& Oppilaan_istunto() {
    return startup::Konteksti().Oppilasistunto.Anna();
}

Tallennusvirhe::Tallennusvirhe(int n, QString k, QString s)
    : numero(n), kuvaus(std::move(k)), syy(std::move(s)) {}

QString Tallennusvirhe::kuvausSyineen() const {
    return syy.isEmpty() ? kuvaus : kuvaus + QStringLiteral(" (") + syy + u')';
}

void Oppilasistunto::Nollaa() {
    tiedot_ = Oppilastietue{};
    nimi_.clear();
    salasana_.clear();
    aloitusaika_.clear();
    viimeisin_tallennus_ = 0;
    olemusasetusten_kopio_ = users::Olemusasetukset_t{};
    uusi_istunto_ = 0;
    tallennus_estetty_ = 0;
    ilmoitus_ = {};
    pohja_ = {};
    lukko_.Vapauta_oppilaslukko();
}

void Nollaa_oppilastiedot() {
    Oppilaan_istunto().Nollaa();
    users::Merkitse_oppilastiedot_käyttöön(false);
    Olemustiedosto_omaksi();
}

QString Oppilasistunto::Korvattujen_ilmoitus() {
    auto& p = pohja_;
    QStringList uudet;
    for (const QString& k : std::exchange(p.Kertomatta, {}))
        if (!p.Kerrotut.contains(k)) uudet << k;
    if (uudet.isEmpty()) return {};
    p.Kerrotut << uudet;
    QString teksti = QStringLiteral("Tietojasi on tallennettu tämän istunnon aikana myös toisesta "
                                    "ohjelmasta (sama tunnus toisessa koneessa tai ikkunassa). "
                                    "Tulokset on yhdistetty, mutta seuraavissa jäivät voimaan "
                                    "tämän ohjelman tiedot, eikä toisen tallentamia voitu "
                                    "säilyttää:\n");
    for (const QString& k : uudet)
        teksti += QStringLiteral("\n– ") + k;
    return teksti;
}

void Oppilasistunto::Näytä_oppilastiedoston_ilmoitus() {
    const Oppilastiedoston_ilmoitus_t i = std::exchange(ilmoitus_, {});
    if (i.Teksti.isEmpty()) return;
    platform::msgBox(i.Teksti, i.Otsikko, platform::MsgButtons::Ok,
                     i.Virhe ? platform::MsgIcon::Critical : platform::MsgIcon::Information);
}

namespace {

constexpr int Lataukset_enintään = 2;
// How often a record that appeared while a new one was being made is read.
constexpr int Ilmestymiset_enintään = 4;
// A file being replaced by another machine's save can be "not found" for a
// moment on a network share: the open is tried again within a quarter second.
constexpr int Katoamisen_odotukset_ms[] = {10, 20, 40, 80, 100};

int suurinHarjoitusnumero(const Oppilastietojen_lähteet& lähteet) {
    return std::max(0, lähteet.Suurin_harjoitusnumero());
}

QString tänään() {
    return platform::clock().now().toString(QStringLiteral("dd.MM.yyyy"));
}
QString kellonaika() {
    return platform::clock().now().toString(QStringLiteral("HH:mm:ss"));
}

// Reads the learner's file; "not found" is asked again a few times before
// it is believed. The waits go through the program's pause, which keeps the
// windows painted; the login needs the record before it goes on.
platform::ReadResult luePysyvästi(const QString& polku, QByteArray& tavut) {
    platform::ReadResult tulos = platform::readOwnFile(polku, tavut);
    for (const int ms : Katoamisen_odotukset_ms) {
        if (tulos != platform::ReadResult::Missing) break;
        platform::pauseFor(ms);
        tulos = platform::readOwnFile(polku, tavut);
    }
    return tulos;
}

} // namespace

void Oppilasistunto::lueOlemukset() {
    const QString polku = users::Datatiedoston_polku(0);
    users::Aseta_käyttäjätiedosto(polku);
    if (polku.isEmpty()) return;
    QByteArray tavut;
    Olemustiedosto_omaksi();
    pohja_.Olemukset.reset();
    switch (platform::readOwnFile(polku, tavut)) {
    case platform::ReadResult::Missing:
        return;
    case platform::ReadResult::Failed:
        // The looks in use stay, and the file too unless they change.
        Olemustiedosto_lukematta(users::Käyttäjien_tila().Olemusasetukset);
        startup::Konteksti().Tallennuspalvelu->Kirjoita_virhelogiin(
            QStringLiteral("Olemustiedostoa ") + polku + QStringLiteral(" ei voitu lukea."));
        return;
    case platform::ReadResult::Ok:
        break;
    }
    try {
        olemusasetusten_kopio_ = users::Lue_olemusasetukset(tavut);
        users::Aseta_olemusasetukset(olemusasetusten_kopio_);
        pohja_.Olemukset = users::Kirjoita_olemusasetukset(olemusasetusten_kopio_);
    } catch (const platform::RecordError&) {
        // An empty or damaged file is kept aside for support; moved away, it
        // is not reported again at the next login.
        const QString sivuun = startup::Siirrä_sivuun(polku);
        startup::Konteksti().Tallennuspalvelu->Kirjoita_virhelogiin(
            QStringLiteral("Vioittunut olemustiedosto ") + polku +
            QStringLiteral(" siirrettiin nimelle ") + sivuun + u'.');
        // The learner's chosen looks are gone: they are told before the
        // defaults take their place.
        platform::msgBox(QStringLiteral("Ulkoasun valinnat sisältävä tiedosto ") + polku +
                             QStringLiteral(" oli vioittunut. Ulkoasu palautetaan oletukseksi; "
                                            "voit valita sen uudelleen."),
                         QStringLiteral("Ilmoitus"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information);
        olemusasetusten_kopio_ = users::Olemusasetukset_t{};
        users::Aseta_olemusasetukset(olemusasetusten_kopio_);
    }
}

// A new record for the learner, in use from now on, not yet saved.
void Oppilasistunto::uusiTietue(const QString& nimi) {
    const int n = suurinHarjoitusnumero(*Oppilastietolähteet);
    tiedot_ = Oppilastietue{};
    Sovita_oppilastiedot(tiedot_, n);
    tiedot_.Aloituspäivä = tänään();
    tiedot_.Nimi = nimi;
    aloitusaika_ = kellonaika();
    viimeisin_tallennus_ = startup::Tikkilaskuri();
    users::Merkitse_oppilastiedot_käyttöön(true);
    // A new record owes nothing to what another learner's session read.
    pohja_ = {};
    pohja_.Pohja = tiedot_;
}

// The learner's file could be neither read nor kept aside: this session
// saves nothing over it, and the learner is told after the login.
void Oppilasistunto::estäTallennus(const QString& käyttäjä, const QString& teksti) {
    tallennus_estetty_ = -1;
    ilmoitus_ = {käyttäjä, teksti, QStringLiteral("Virhe"), true};
    tiedot_ = Oppilastietue{};
    Sovita_oppilastiedot(tiedot_, suurinHarjoitusnumero(*Oppilastietolähteet));
}

bool Oppilasistunto::Luo_oppilastiedot(const QString& nimi, const QString& salasana) {
    Q_UNUSED(salasana); // the student file keeps no password
    uusiTietue(nimi);
    return startup::Konteksti().Tallennuspalvelu->Tallenna_oppilastiedot();
}

bool Oppilasistunto::Lataa_oppilastiedot(const QString& nimiruutu, const QString& salasanaruutu) {
    tallennus_estetty_ = 0; // a new login starts from what its own file holds
    pohja_ = {};
    const bool nimetty = !nimiruutu.isEmpty() || !salasanaruutu.isEmpty();
    const QString käyttäjä = nimetty ? nimiruutu : QStringLiteral("Oletus");
    users::Aseta_kirjautuva_nimi(käyttäjä);
    // Until this login's record is read, no record names the learner.
    nimi_.clear();
    // A notice kept for another learner's record is not this learner's.
    if (ilmoitus_.Käyttäjä != käyttäjä) ilmoitus_ = {};
    for (int kierros = 1;; ++kierros) {
        aloitusaika_ = kellonaika();
        viimeisin_tallennus_ = startup::Tikkilaskuri();
        if (startup::Ohjelma_asetukset().Rekisteri != 1) {
            // With the register off the save writes nothing and cannot fail.
            return Luo_oppilastiedot(QStringLiteral("Oletus"), QString());
        }
        users::Pura_käyttäjäindeksi();
        const int kurssi = startup::Kurssinumero();
        const int paikka = startup::Ohjelma_asetukset().Kielinumero;
        if (kurssi < 0 || paikka < 0 || paikka > 3) return false;
        const auto& kieli =
            users::Käyttäjien_tila().NykyinenKäyttäjä.Tiedostot[static_cast<size_t>(paikka)];
        const auto& pari = kieli[static_cast<size_t>(kurssi)];
        QString polku = users::Datatiedoston_polku(kurssi);
        users::Aseta_käyttäjätiedosto(polku);
        if (!pari.Tiedosto.isEmpty() && polku.isEmpty()) {
            // A name in the user file that could lead outside the register
            // never becomes a path: the learner gets a new data file.
            startup::Konteksti().Tallennuspalvelu->Kirjoita_virhelogiin(
                QStringLiteral("Käyttäjätiedoston oppilastiedoston nimi on virheellinen."));
            users::Unohda_tiedostopari(paikka, kurssi);
        }
        // The looks file's entry is repaired the same way; without one every
        // save would fail.
        bool uusi_olemustiedosto = false;
        if (users::Datatiedoston_polku(0).isEmpty()) {
            if (!kieli[0].Tiedosto.isEmpty())
                startup::Konteksti().Tallennuspalvelu->Kirjoita_virhelogiin(
                    QStringLiteral("Käyttäjätiedoston olemustiedoston nimi on virheellinen."));
            users::Unohda_tiedostopari(paikka, 0);
            uusi_olemustiedosto = true;
            if (!pari.Tiedosto.isEmpty()) {
                // A new data file below names both; here only the looks file.
                users::Muodosta_käyttäjäindeksi();
                if (!users::Tallenna_käyttäjätiedosto(käyttäjä))
                    users::Ilmoita_käyttäjätiedoston_virhe(käyttäjä);
                users::Pura_käyttäjäindeksi();
            }
        }
        if (pari.Tiedosto.isEmpty()) {
            users::Muodosta_käyttäjäindeksi();
            users::Aseta_käyttäjätiedosto(users::Datatiedoston_polku(kurssi));
            const bool tiedot = Luo_oppilastiedot(käyttäjä, nimetty ? salasanaruutu : QString());
            // Without the user file naming it, a later save's data file is
            // found by nobody: that failure is told as well.
            const bool käyttäjätiedosto = users::Tallenna_käyttäjätiedosto(käyttäjä);
            if (!tiedot)
                startup::Ilmoita_epäonnistunut_tallennus();
            else if (!käyttäjätiedosto)
                users::Ilmoita_käyttäjätiedoston_virhe(käyttäjä);
            nimi_ = tiedot_.Nimi;
            return tiedot && käyttäjätiedosto;
        }

        bool luettu = false;
        bool vioittunut = false;
        QByteArray tavut;
        const platform::ReadResult tulos = luePysyvästi(polku, tavut);
        if (tulos == platform::ReadResult::Failed) {
            // Unreadable (not damaged): nothing may replace it.
            estäTallennus(käyttäjä, QStringLiteral("Oppilastiedostoa ") + polku +
                                        QStringLiteral(" ei voitu lukea. Tietoja ei tallenneta "
                                                       "tämän istunnon aikana."));
            return false;
        }
        if (tulos == platform::ReadResult::Ok) {
            // An empty file is a record that was lost, never a new learner's.
            try {
                Oppilastietue t = Lue_oppilastietue(tavut);
                if (!t.Aloituspäivä.isEmpty() || !t.Nimi.isEmpty()) {
                    tiedot_ = std::move(t);
                    luettu = true;
                } else {
                    vioittunut = true;
                }
            } catch (const platform::RecordError&) {
                vioittunut = true;
            }
        } else {
            vioittunut = true; // a missing file is told of as well
        }

        if (luettu) {
            users::Merkitse_oppilastiedot_käyttöön(true);
            Sovita_oppilastiedot(tiedot_, suurinHarjoitusnumero(*Oppilastietolähteet));
            startup::Ota_oppilaan_asetukset(tiedot_.Asetukset);
            nimi_ = tiedot_.Nimi;
            salasana_ = salasanaruutu;
            aloitusaika_ = kellonaika();
            // What this session saves later is what it changes from here on.
            pohja_.Pohja = tiedot_;
            pohja_.Pohja.Asetukset = startup::Käyttäjäasetukset();
            pohja_.Levyllä = tavut;
            if (uusi_olemustiedosto) {
                // Nothing to read yet: the looks in use go into the new file
                // at the next save.
                users::Aseta_käyttäjätiedosto(users::Datatiedoston_polku(0));
            } else {
                lueOlemukset();
            }
            return true;
        }

        QString sivuun;
        if (vioittunut && tulos == platform::ReadResult::Ok) {
            sivuun = startup::Siirrä_sivuun(polku);
            if (sivuun.isEmpty()) {
                estäTallennus(käyttäjä, QStringLiteral("Oppilastiedosto ") + polku +
                                            QStringLiteral(" on vioittunut, eikä sitä voitu "
                                                           "siirtää talteen. Tietoja ei "
                                                           "tallenneta tämän istunnon aikana."));
                return false;
            }
            startup::Konteksti().Tallennuspalvelu->Kirjoita_virhelogiin(
                (tavut.isEmpty() ? QStringLiteral("Tyhjä oppilastiedosto ")
                                 : QStringLiteral("Vioittunut oppilastiedosto ")) +
                polku + QStringLiteral(" (käyttäjä ") + käyttäjä +
                QStringLiteral(") siirrettiin nimelle ") + sivuun + u'.');
        }
        if (tulos == platform::ReadResult::Missing) {
            // The user file names a record that is not there. A new one is
            // made only where none is: a record that appears meanwhile (a
            // save of another machine) is kept and read.
            uusiTietue(käyttäjä);
            const platform::WriteResult luotu = platform::writeNewFileAtomically(
                polku, Kirjoita_oppilastietue(tiedot_), platform::FileAccess::Learner);
            if (luotu == platform::WriteResult::Exists) {
                startup::Konteksti().Tallennuspalvelu->Kirjoita_virhelogiin(
                    QStringLiteral("Oppilastiedostoa ") + polku + QStringLiteral(" (käyttäjä ") +
                    käyttäjä +
                    QStringLiteral(") ei löytynyt, mutta se ilmestyi ennen uuden luomista; "
                                   "se luetaan."));
                if (kierros < Ilmestymiset_enintään) continue;
                // A file that keeps coming and going is left to support.
                estäTallennus(käyttäjä, QStringLiteral("Oppilastiedostoa ") + polku +
                                            QStringLiteral(" ei voitu lukea. Tietoja ei "
                                                           "tallenneta tämän istunnon aikana."));
                return false;
            }
            startup::Konteksti().Tallennuspalvelu->Kirjoita_virhelogiin(
                QStringLiteral("Oppilastiedostoa ") + polku + QStringLiteral(" (käyttäjä ") +
                käyttäjä + QStringLiteral(") ei löytynyt; oppilaalle tehtiin uusi tiedosto."));
        }
        // The looks file is not damaged with the record: the new record is
        // saved with the learner's own looks, not the defaults.
        if (vioittunut && !uusi_olemustiedosto) lueOlemukset();
        // The default learner's new record is theirs by name, so that it is saved.
        const bool tallennettu = Luo_oppilastiedot(käyttäjä, salasanaruutu);
        if (vioittunut) {
            QString teksti = QStringLiteral("Oppilastiedostosi oli vioittunut, eikä aiempia "
                                            "tuloksiasi voitu lukea.");
            if (!sivuun.isEmpty())
                teksti += startup::Rivinvaihto + startup::Rivinvaihto +
                          QStringLiteral("Vioittunut tiedosto on tallessa nimellä ") + sivuun +
                          QStringLiteral(" (tietojen palauttamista varten).");
            teksti += startup::Rivinvaihto + startup::Rivinvaihto +
                      QStringLiteral("Tuloksesi tallennetaan tästä lähtien uuteen tiedostoon.");
            ilmoitus_ = {käyttäjä, teksti, QStringLiteral("Ilmoitus"), false};
        }
        if (!tallennettu) startup::Ilmoita_epäonnistunut_tallennus();
        // A new record that cannot be saved is not tried for ever.
        if (!tallennettu || kierros >= Lataukset_enintään) {
            nimi_ = tiedot_.Nimi;
            salasana_ = salasanaruutu;
            return tallennettu;
        }
    }
}

namespace {

std::int16_t aiherivi(const QStringList& rivit, const QString& koodi) {
    for (qsizetype i = 0; i < rivit.size() && i < 32767; ++i)
        if (rivit[i] == koodi) return static_cast<std::int16_t>(i + 1);
    return 0;
}

// The averages of the main topics over the exercises done, into the record
// given: the save counts them on a merged record too.
void laskeKeskiarvot(Oppilastietue& t, const Oppilastietojen_lähteet& lähteet) {
    std::array<int, 21> määrä{};
    t.Pääaihekeskiarvot.fill(0);
    const QStringList rivit = lähteet.Päävalikon_rivit();

    for (size_t e = 1; e < t.Parhaat_tulokset.size(); ++e) {
        if (e >= t.Suorituskerrat.size() || t.Suorituskerrat[e] == 0) continue;
        const int r = aiherivi(rivit, lähteet.Pääaihekoodi(static_cast<int>(e)));
        // Exercises without a main-topic row in the 20 kept are left out.
        if (r < 1 || r > 20) continue;
        t.Pääaihekeskiarvot[static_cast<size_t>(r)] += static_cast<float>(t.Parhaat_tulokset[e]);
        ++määrä[static_cast<size_t>(r)];
    }
    const int rivejä = static_cast<int>(std::min<qsizetype>(rivit.size(), 20));
    for (int r = 1; r <= rivejä; ++r) {
        const auto i = static_cast<size_t>(r);
        if (määrä[i] != 0 && t.Pääaihesuoritukset[i] != 0)
            t.Pääaihekeskiarvot[i] /= static_cast<float>(määrä[i]);
    }
}

} // namespace

std::int16_t Oppilasistunto::Hae_aiherivi(const QString& koodi) const {
    return aiherivi(Oppilastietolähteet->Päävalikon_rivit(), koodi);
}

void Oppilasistunto::Laske_aiheiden_keskiarvot() {
    laskeKeskiarvot(tiedot_, *Oppilastietolähteet);
}

double Oppilasistunto::tallennettu(int harjoitus) const {
    const auto& v = tiedot_.Parhaat_tulokset;
    if (harjoitus < 0 || static_cast<size_t>(harjoitus) >= v.size()) return 0;
    return v[static_cast<size_t>(harjoitus)];
}

double Oppilasistunto::Koodaa_osatulos(float pisteet, int harjoitus, int osa) const {
    return Koodattu_osatulos(tallennettu(harjoitus), pisteet, osa);
}

float Oppilasistunto::Pura_osatulos(int harjoitus, int osa) const {
    return Purettu_osatulos(tallennettu(harjoitus), osa);
}

void Oppilasistunto::Kirjaa_tulos(int harjoitus, int osa, int pääaihe, float pisteet) {
    auto& t = tiedot_;
    if (harjoitus >= 0) {
        if (static_cast<size_t>(harjoitus) >= t.Suorituskerrat.size() ||
            static_cast<size_t>(harjoitus) >= t.Parhaat_tulokset.size())
            Sovita_oppilastiedot(t, harjoitus);
        const auto i = static_cast<size_t>(harjoitus);
        Lisää_arvoon(t.Suorituskerrat[i], 1);
        if (osa != 0) {
            t.Parhaat_tulokset[i] = Koodaa_osatulos(pisteet, harjoitus, osa);
        } else if (static_cast<float>(t.Parhaat_tulokset[i]) < pisteet) {
            t.Parhaat_tulokset[i] = pisteet;
        }
    }
    // A main topic outside the table is not counted.
    if (pääaihe >= 1 && pääaihe <= 20)
        Lisää_arvoon(t.Pääaihesuoritukset[static_cast<size_t>(pääaihe)], 1);
    Laske_aiheiden_keskiarvot();
}

void Oppilasistunto::Lisää_oppilaslaskuriin(Oppilaslaskuri laskuri, int indeksi) {
    auto& t = tiedot_;
    auto yksi = [](auto& kohde) { Lisää_arvoon(kohde, 1); };
    auto taulusta = [&](auto& taulu) {
        if (indeksi >= 0 && static_cast<size_t>(indeksi) < taulu.size())
            yksi(taulu[static_cast<size_t>(indeksi)]);
    };
    auto pääaiheesta = [&](auto& taulu) {
        if (indeksi >= 1 && indeksi <= 20) yksi(taulu[static_cast<size_t>(indeksi)]);
    };
    switch (laskuri) {
    case Oppilaslaskuri::Apukerrat:
        yksi(t.Apukerrat);
        break;
    case Oppilaslaskuri::Sanakirjakerrat:
        yksi(t.Sanakirjakerrat);
        break;
    case Oppilaslaskuri::Aihevastaukset:
        taulusta(t.Aiheiden_vastaukset);
        break;
    case Oppilaslaskuri::Aihevirheet:
        taulusta(t.Aiheiden_virheet);
        break;
    case Oppilaslaskuri::Pääaihevastaukset:
        pääaiheesta(t.Pääaihevastaukset);
        break;
    case Oppilaslaskuri::Pääaihevirheet:
        pääaiheesta(t.Pääaihevirheet);
        break;
    }
}

namespace {

QString päiväys(const QDateTime& t) {
    return t.toString(QStringLiteral("dd.MM.yyyy"));
}

// Adds to a 16-bit total as the stored field allows.
void lisää16(std::int16_t& kenttä, std::int64_t lisä) {
    const std::int64_t v = kenttä + lisä;
    if (v > std::numeric_limits<std::int16_t>::max() ||
        v < std::numeric_limits<std::int16_t>::min())
        throw Tallennusvirhe{6, QStringLiteral("Ylivuoto")};
    kenttä = static_cast<std::int16_t>(v);
}

// True when exercise e keeps the packed results of its parts.
bool moniosainen(int e) {
    for (const Harjoitusrivi& r : Harjoitusten_tila().Harjoitusluettelo)
        if (r.Numero == e) return platform::lower1252(r.Tyyppinimi) == QStringLiteral("tripla");
    return false;
}

} // namespace

void Oppilasistunto::päivitäKäyttöaika(Tallennuskohde& kohde) {
    constexpr std::int64_t Päivä = 86400000, Tunti = 3600000, Minuutti = 60000, Sekunti = 1000;
    auto& t = tiedot_;
    kohde.Vaihe(20);
    const std::int32_t vanha = viimeisin_tallennus_;
    std::int64_t kulunut = static_cast<std::int64_t>(startup::Tikkilaskuri()) - vanha;
    if (kulunut < 0) kulunut = 4293993600LL - vanha + startup::Tikkilaskuri();
    // Still negative: count nothing rather than lower the totals.
    if (kulunut < 0) kulunut = 0;
    kohde.Vaihe(21);
    const std::int64_t päivät = kulunut / Päivä;
    lisää16(t.Käyttöpäivät, päivät);
    kulunut -= päivät * Päivä;
    kohde.Vaihe(22);
    const std::int64_t tunnit = kulunut / Tunti;
    lisää16(t.Käyttötunnit, tunnit);
    kulunut -= tunnit * Tunti;
    kohde.Vaihe(23);
    const std::int64_t minuutit = kulunut / Minuutti;
    lisää16(t.Käyttöminuutit, minuutit);
    kulunut -= minuutit * Minuutti;
    kohde.Vaihe(24);
    const std::int64_t sekunnit = kulunut / Sekunti;
    kohde.Vaihe(25);
    if (t.Käyttöminuutit > 59) {
        lisää16(t.Käyttötunnit, 1);
        t.Käyttöminuutit -= 60;
    }
    if (t.Käyttötunnit > 23) {
        lisää16(t.Käyttöpäivät, 1);
        t.Käyttötunnit -= 24;
    }
    kohde.Vaihe(26);
    viimeisin_tallennus_ = static_cast<std::int32_t>(
        static_cast<std::int64_t>(startup::Tikkilaskuri()) - sekunnit * Sekunti);
}

// Writes the learner's record. When the file changed since this session
// read or wrote it (the learner is logged in on another desktop too), only
// what this session changed is applied to what the file holds now, so that
// neither copy undoes the other's results. Nothing is written when the file
// already holds what would be.
void Oppilasistunto::tallennaOppilastiedosto(Tallennuskohde& kohde, const QString& polku) {
    auto& t = tiedot_;
    auto& pohja = pohja_;
    QByteArray levyllä;
    errno = 0;
    const platform::ReadResult luettu = kohde.Lue(polku, levyllä);
    if (luettu == platform::ReadResult::Failed) {
        const int virhe = errno;
        throw Tallennusvirhe{75, QStringLiteral("Oppilastiedostoa ei voitu lukea"),
                             virhe == 0 ? QString() : QString::fromLocal8Bit(std::strerror(virhe))};
    }
    // What is written, and the base of the next save once it is written. The
    // session's record changes only when the write succeeded, so that a
    // retry merges from the same start.
    Oppilastietue kirjoitettava = t;
    Oppilastietue seuraava_pohja = t;
    QStringList korvatut;
    // An empty file holds nobody's work: a new learner's file is reserved
    // empty until its first save.
    if (luettu == platform::ReadResult::Ok && !levyllä.isEmpty() &&
        (!pohja.Levyllä || *pohja.Levyllä != levyllä)) {
        std::optional<Oppilastietue> toinen;
        try {
            toinen = Lue_oppilastietue(levyllä);
            if (toinen->Aloituspäivä.isEmpty() && toinen->Nimi.isEmpty()) toinen.reset();
        } catch (const platform::RecordError&) {
        }
        if (toinen) {
            Oppilastietue levyn_pohja = pohja.Pohja;
            if (pohja.Levyllä) {
                try {
                    levyn_pohja = Lue_oppilastietue(*pohja.Levyllä);
                } catch (const platform::RecordError&) {
                }
            }
            const Oppilastietue& oma = t;
            auto yhdistetty =
                Yhdistä_oppilastiedot({&pohja.Pohja, &oma, &levyn_pohja, &*toinen, moniosainen});
            kirjoitettava = std::move(yhdistetty.Tietue);
            if (yhdistetty.Keskiarvot_laskettava && Oppilastietolähteet.Asennettu() &&
                !Oppilastietolähteet->Päävalikon_rivit().isEmpty())
                laskeKeskiarvot(kirjoitettava, *Oppilastietolähteet);
            korvatut = yhdistetty.Korvatut;
            // The session's own preferences stay in use; the file keeps
            // those of whichever copy changed them last.
            seuraava_pohja = kirjoitettava;
            seuraava_pohja.Asetukset = oma.Asetukset;
        } else {
            // Another copy's record cannot be read to keep what it holds:
            // it is kept aside for support before this session's replaces it.
            const QString sivuun = startup::Siirrä_sivuun(polku);
            if (sivuun.isEmpty())
                throw Tallennusvirhe{75, QStringLiteral("Vioittunutta oppilastiedostoa ei "
                                                        "voitu siirtää talteen")};
            kohde.Kirjoita_virhelogiin(
                QStringLiteral("Tallennettaessa vioittunut oppilastiedosto ") + polku +
                QStringLiteral(" siirrettiin nimelle ") + sivuun + u'.');
            const QString k =
                QStringLiteral("oppilastiedosto oli vioittunut; se on tallessa nimellä ") + sivuun;
            if (!pohja.Kertomatta.contains(k)) pohja.Kertomatta << k;
            levyllä.clear();
        }
    }
    const QByteArray tavut = Kirjoita_oppilastietue(kirjoitettava);
    if (luettu != platform::ReadResult::Ok || levyllä.isEmpty() || tavut != levyllä)
        kohde.Kirjoita(polku, tavut);
    t = std::move(kirjoitettava);
    pohja.Pohja = std::move(seuraava_pohja);
    pohja.Levyllä = tavut;
    if (!korvatut.isEmpty()) {
        for (const QString& k : korvatut)
            if (!pohja.Kertomatta.contains(k)) pohja.Kertomatta << k;
        kohde.Kirjoita_virhelogiin(QStringLiteral("Oppilastiedostoon ") + polku +
                                   QStringLiteral(" oli tallennettu toisesta ohjelmasta; "
                                                  "tallennus yhdisti tulokset, mutta korvasi: ") +
                                   korvatut.join(QStringLiteral("; ")) + u'.');
    }
}

void Oppilasistunto::Tallenna(Tallennuskohde& kohde) {
    auto& t = tiedot_;
    users::Pura_käyttäjäindeksi();
    const int kurssi = startup::Kurssinumero();
    const QString oppilastiedosto = users::Datatiedoston_polku(kurssi);
    kohde.Vaihe(10);
    users::Aseta_käyttäjätiedosto(oppilastiedosto);
    if (oppilastiedosto.isEmpty())
        throw Tallennusvirhe{52, QStringLiteral("Virheellinen tiedoston nimi")};

    kohde.Vaihe(11);
    t.Käyttöpäivä = päiväys(platform::clock().now());
    if (uusi_istunto_ != 0) {
        if (t.Istuntoja < std::numeric_limits<std::int32_t>::max()) ++t.Istuntoja;
        uusi_istunto_ = 0;
    }

    päivitäKäyttöaika(kohde);

    kohde.Vaihe(30);
    t.Asetukset = startup::Käyttäjäasetukset();
    kohde.Varmista_kansio(users::Datakansion_polku(kurssi));
    kohde.Vaihe(31);
    if (tallennus_estetty_ != 0)
        throw Tallennusvirhe{75, QStringLiteral("Vioittunutta oppilastiedostoa ei korvata")};
    tallennaOppilastiedosto(kohde, oppilastiedosto);
    kohde.Vaihe(32);
    kohde.Vaihe(33);

    const QString olemustiedosto = users::Datatiedoston_polku(0);
    kohde.Vaihe(40);
    users::Aseta_käyttäjätiedosto(olemustiedosto);
    if (olemustiedosto.isEmpty())
        throw Tallennusvirhe{52, QStringLiteral("Virheellinen tiedoston nimi")};
    olemusasetusten_kopio_ = users::Käyttäjien_tila().Olemusasetukset;
    // A looks file unread at login is not replaced by the same looks.
    if (Olemustiedosto_säästetään(users::Käyttäjien_tila().Olemusasetukset)) {
        kohde.Vaihe(51);
        return;
    }
    // Looks this session did not change are not written: another copy's
    // choice stays.
    const QByteArray olemukset = users::Kirjoita_olemusasetukset(olemusasetusten_kopio_);
    if (pohja_.Olemukset == olemukset) {
        kohde.Vaihe(51);
        return;
    }
    kohde.Varmista_kansio(users::Datakansion_polku(0));
    kohde.Vaihe(42);
    kohde.Kirjoita(olemustiedosto, olemukset);
    pohja_.Olemukset = olemukset;
    Olemustiedosto_omaksi();
    kohde.Vaihe(50);
    kohde.Vaihe(51);
}

} // namespace exercise
