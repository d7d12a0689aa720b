#include "exercise/oppilastiedot.h"

#include "exercise/aiheluettelo.h"
#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "exercise/olemustiedoston_suoja.h"
#include "exercise/oppilaslukko.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/pause.h"
#include "platform/record.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"
#include "startup/tallennusvirhe.h"
#include "users/kayttajatiedosto.h"
#include "users/kayttajatila.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace exercise {

Oppilastietue Oppilaan_tiedot;
QString Oppilaan_nimi;
QString Oppilaan_salasana;
QString Aloitusaika;
std::int32_t Viimeisin_tallennus = 0;
users::Olemusasetukset_t Olemusasetusten_kopio;
std::int16_t Uusi_istunto = 0;
std::int16_t Tallennus_estetty = 0;
Oppilastiedoston_ilmoitus_t Oppilastiedoston_ilmoitus;
startup::Liitäntä<Oppilastietojen_lähteet> Oppilastietolähteet{"exercise::Oppilastietolähteet"};

Oppilastiedoston_pohja_t& Oppilastiedoston_pohja() {
    return startup::Konteksti().Oppilastiedoston_pohja.Anna();
}

QString Korvattujen_ilmoitus() {
    auto& p = Oppilastiedoston_pohja();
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

void Nollaa_oppilastiedot() {
    Oppilaan_tiedot = Oppilastietue{};
    Oppilaan_nimi.clear();
    Oppilaan_salasana.clear();
    Aloitusaika.clear();
    Viimeisin_tallennus = 0;
    Olemusasetusten_kopio = users::Olemusasetukset_t{};
    Uusi_istunto = 0;
    Tallennus_estetty = 0;
    users::Käyttäjien_tila().Oppilastiedot_käytössä = false;
    Oppilastiedoston_ilmoitus = {};
    Oppilastiedoston_pohja() = {};
    Olemustiedosto_omaksi();
    Nollaa_oppilaslukko();
}

void Näytä_oppilastiedoston_ilmoitus() {
    const Oppilastiedoston_ilmoitus_t i = std::exchange(Oppilastiedoston_ilmoitus, {});
    if (i.Teksti.isEmpty()) return;
    platform::msgBox(i.Teksti, i.Otsikko, platform::MsgButtons::Ok,
                     i.Virhe ? platform::MsgIcon::Critical : platform::MsgIcon::Information);
}

// The stored form. The four arrays are dynamic arrays from element 0; the
// main-topic tables keep elements 1..20, element 0 is never stored.
template <class F, platform::RecordOf<Oppilastietue> T> void kentät(F& f, T& t) {
    f(t.Nimi);
    f(t.Varateksti);
    f.writtenEmpty(t.Salasana); // the student file keeps no password
    f(t.Aloituspäivä);
    f(t.Käyttöpäivä);
    f(t.Istuntoja);
    f(t.Käyttöpäivät);
    f(t.Käyttötunnit);
    f(t.Käyttöminuutit);
    f(t.Apukerrat);
    f(t.Sanakirjakerrat);
    f(t.Asetukset);
    f(t.Aiheiden_vastaukset);
    f(t.Aiheiden_virheet);
    f(t.Parhaat_tulokset);
    f(t.Suorituskerrat);
    for (std::size_t i = 1; i <= 20; ++i)
        f(t.Pääaihekeskiarvot[i]);
    for (auto* taulu : {&t.Pääaihesuoritukset, &t.Pääaihevirheet, &t.Pääaihevastaukset})
        for (std::size_t i = 1; i <= 20; ++i)
            f((*taulu)[i]);
}

namespace {

constexpr int Lataukset_enintään = 2;
// How often a record that appeared while a new one was being made is read.
constexpr int Ilmestymiset_enintään = 4;
// A file being replaced by another machine's save can be "not found" for a
// moment on a network share: the open is tried again within a quarter second.
constexpr int Katoamisen_odotukset_ms[] = {10, 20, 40, 80, 100};

int suurinHarjoitusnumero() {
    return std::max(0, Oppilastietolähteet->Suurin_harjoitusnumero());
}

QString tänään() {
    return platform::clock().now().toString(QStringLiteral("dd.MM.yyyy"));
}
QString kellonaika() {
    return platform::clock().now().toString(QStringLiteral("HH:mm:ss"));
}

// The three part groups of a stored value's text.
std::array<QString, 3> osatulosryhmät(double arvo) {
    const QString teksti = Osatulosteksti(arvo);
    const qsizetype piste = teksti.indexOf(u'.');
    QString murto = piste < 0 ? QString() : teksti.mid(piste + 1);
    murto = murto.leftJustified(9, u'0', true);
    return {murto.mid(0, 3), murto.mid(3, 3), murto.mid(6, 3)};
}

double ryhmänArvo(const QString& ryhmä) {
    if (ryhmä == QStringLiteral("100")) return 100;
    bool ok = false;
    const int n = ryhmä.toInt(&ok);
    return ok && n >= 0 ? n / 10.0 : 0;
}

// The packed value of three part groups: the whole result is their mean,
// counted over the parts that have one.
double ryhmistä(const std::array<QString, 3>& ryhmät) {
    double summa = 0;
    int k = 0;
    for (const auto& r : ryhmät) {
        summa += ryhmänArvo(r);
        if (r.toInt() > 0) ++k;
    }
    const double w = k == 0 ? 0 : platform::roundHalfEven(summa / k);
    const QString teksti =
        QString::number(static_cast<int>(w)) + u'.' + ryhmät[0] + ryhmät[1] + ryhmät[2] + u'1';
    return teksti.toDouble();
}

double tallennettu(int harjoitus) {
    const auto& v = Oppilaan_tiedot.Parhaat_tulokset;
    if (harjoitus < 0 || static_cast<size_t>(harjoitus) >= v.size()) return 0;
    return v[static_cast<size_t>(harjoitus)];
}

void lueOlemukset() {
    const QString polku = users::Datatiedoston_polku(0);
    users::Käyttäjien_tila().KäyttäjäTiedosto = polku;
    if (polku.isEmpty()) return;
    QByteArray tavut;
    Olemustiedosto_omaksi();
    Oppilastiedoston_pohja().Olemukset.reset();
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
        Olemusasetusten_kopio = users::Lue_olemusasetukset(tavut);
        users::Käyttäjien_tila().Olemusasetukset = Olemusasetusten_kopio;
        Oppilastiedoston_pohja().Olemukset = users::Kirjoita_olemusasetukset(Olemusasetusten_kopio);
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
        Olemusasetusten_kopio = users::Olemusasetukset_t{};
        users::Käyttäjien_tila().Olemusasetukset = Olemusasetusten_kopio;
    }
}

} // namespace

QByteArray Kirjoita_oppilastietue(const Oppilastietue& t) {
    return platform::writeRecord(t);
}

Oppilastietue Lue_oppilastietue(const QByteArray& tavut) {
    return platform::readRecord<Oppilastietue>(tavut);
}

void Sovita_oppilastiedot(Oppilastietue& t, int suurin_harjoitus) {
    const size_t harjoitukset = static_cast<size_t>(std::max(0, suurin_harjoitus)) + 1;
    const size_t aiheet = std::max(harjoitukset, Harjoitusten_tila().Aiheluettelo.size());
    for (auto* v : {&t.Aiheiden_vastaukset, &t.Aiheiden_virheet})
        if (v->size() < aiheet) v->resize(aiheet, 0);
    if (t.Parhaat_tulokset.size() < harjoitukset) t.Parhaat_tulokset.resize(harjoitukset, 0.0);
    if (t.Suorituskerrat.size() < harjoitukset) t.Suorituskerrat.resize(harjoitukset, 0);
}

namespace {

// A new record for the learner, in use from now on, not yet saved.
void uusiTietue(const QString& nimi) {
    const int n = suurinHarjoitusnumero();
    Oppilaan_tiedot = Oppilastietue{};
    Sovita_oppilastiedot(Oppilaan_tiedot, n);
    Oppilaan_tiedot.Aloituspäivä = tänään();
    Oppilaan_tiedot.Nimi = nimi;
    Aloitusaika = kellonaika();
    Viimeisin_tallennus = startup::Tikkilaskuri();
    users::Käyttäjien_tila().Oppilastiedot_käytössä = true;
    // A new record owes nothing to what another learner's session read.
    Oppilastiedoston_pohja() = {};
    Oppilastiedoston_pohja().Pohja = Oppilaan_tiedot;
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

// The learner's file could be neither read nor kept aside: this session
// saves nothing over it, and the learner is told after the login.
void estäTallennus(const QString& käyttäjä, const QString& teksti) {
    Tallennus_estetty = -1;
    Oppilastiedoston_ilmoitus = {käyttäjä, teksti, QStringLiteral("Virhe"), true};
    Oppilaan_tiedot = Oppilastietue{};
    Sovita_oppilastiedot(Oppilaan_tiedot, suurinHarjoitusnumero());
}

} // namespace

bool Luo_oppilastiedot(const QString& nimi, const QString& salasana) {
    Q_UNUSED(salasana); // the student file keeps no password
    uusiTietue(nimi);
    return startup::Konteksti().Tallennuspalvelu->Tallenna_oppilastiedot();
}

bool Lataa_oppilastiedot(const QString& nimiruutu, const QString& salasanaruutu) {
    Tallennus_estetty = 0; // a new login starts from what its own file holds
    Oppilastiedoston_pohja() = {};
    const bool nimetty = !nimiruutu.isEmpty() || !salasanaruutu.isEmpty();
    const QString käyttäjä = nimetty ? nimiruutu : QStringLiteral("Oletus");
    users::Käyttäjien_tila().Kirjautuva_nimi = käyttäjä;
    // Until this login's record is read, no record names the learner.
    Oppilaan_nimi.clear();
    // A notice kept for another learner's record is not this learner's.
    if (Oppilastiedoston_ilmoitus.Käyttäjä != käyttäjä) Oppilastiedoston_ilmoitus = {};
    for (int kierros = 1;; ++kierros) {
        Aloitusaika = kellonaika();
        Viimeisin_tallennus = startup::Tikkilaskuri();
        if (startup::Konteksti().Ohjelma_asetukset.Rekisteri != 1) {
            // With the register off the save writes nothing and cannot fail.
            return Luo_oppilastiedot(QStringLiteral("Oletus"), QString());
        }
        users::Pura_käyttäjäindeksi();
        const int kurssi = startup::Kurssinumero();
        const int paikka = startup::Konteksti().Ohjelma_asetukset.Kielinumero;
        if (kurssi < 0 || paikka < 0 || paikka > 3) return false;
        auto& kieli =
            users::Käyttäjien_tila().NykyinenKäyttäjä.Tiedostot[static_cast<size_t>(paikka)];
        auto& pari = kieli[static_cast<size_t>(kurssi)];
        QString polku = users::Datatiedoston_polku(kurssi);
        users::Käyttäjien_tila().KäyttäjäTiedosto = polku;
        if (!pari.Tiedosto.isEmpty() && polku.isEmpty()) {
            // A name in the user file that could lead outside the register
            // never becomes a path: the learner gets a new data file.
            startup::Konteksti().Tallennuspalvelu->Kirjoita_virhelogiin(
                QStringLiteral("Käyttäjätiedoston oppilastiedoston nimi on virheellinen."));
            pari = users::TiedostoPari{};
        }
        // The looks file's entry is repaired the same way; without one every
        // save would fail.
        bool uusi_olemustiedosto = false;
        if (users::Datatiedoston_polku(0).isEmpty()) {
            if (!kieli[0].Tiedosto.isEmpty())
                startup::Konteksti().Tallennuspalvelu->Kirjoita_virhelogiin(
                    QStringLiteral("Käyttäjätiedoston olemustiedoston nimi on virheellinen."));
            kieli[0] = users::TiedostoPari{};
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
            users::Käyttäjien_tila().KäyttäjäTiedosto = users::Datatiedoston_polku(kurssi);
            const bool tiedot = Luo_oppilastiedot(käyttäjä, nimetty ? salasanaruutu : QString());
            // Without the user file naming it, a later save's data file is
            // found by nobody: that failure is told as well.
            const bool käyttäjätiedosto = users::Tallenna_käyttäjätiedosto(käyttäjä);
            if (!tiedot)
                startup::Ilmoita_epäonnistunut_tallennus();
            else if (!käyttäjätiedosto)
                users::Ilmoita_käyttäjätiedoston_virhe(käyttäjä);
            Oppilaan_nimi = Oppilaan_tiedot.Nimi;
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
                    Oppilaan_tiedot = std::move(t);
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
            users::Käyttäjien_tila().Oppilastiedot_käytössä = true;
            Sovita_oppilastiedot(Oppilaan_tiedot, suurinHarjoitusnumero());
            startup::Konteksti().Käyttäjäasetukset = Oppilaan_tiedot.Asetukset;
            Oppilaan_nimi = Oppilaan_tiedot.Nimi;
            Oppilaan_salasana = salasanaruutu;
            if (startup::Konteksti().Ohjelma_asetukset.Ääni == 0)
                startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 0;
            Aloitusaika = kellonaika();
            // What this session saves later is what it changes from here on.
            Oppilastiedoston_pohja().Pohja = Oppilaan_tiedot;
            Oppilastiedoston_pohja().Pohja.Asetukset = startup::Konteksti().Käyttäjäasetukset;
            Oppilastiedoston_pohja().Levyllä = tavut;
            if (uusi_olemustiedosto) {
                // Nothing to read yet: the looks in use go into the new file
                // at the next save.
                users::Käyttäjien_tila().KäyttäjäTiedosto = users::Datatiedoston_polku(0);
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
                polku, Kirjoita_oppilastietue(Oppilaan_tiedot), platform::FileAccess::Learner);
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
            Oppilastiedoston_ilmoitus = {käyttäjä, teksti, QStringLiteral("Ilmoitus"), false};
        }
        if (!tallennettu) startup::Ilmoita_epäonnistunut_tallennus();
        // A new record that cannot be saved is not tried for ever.
        if (!tallennettu || kierros >= Lataukset_enintään) {
            Oppilaan_nimi = Oppilaan_tiedot.Nimi;
            Oppilaan_salasana = salasanaruutu;
            return tallennettu;
        }
    }
}

int Taulukon_suurin_harjoitusnumero() {
    int suurin = 0;
    for (const Harjoitusrivi& r : Harjoitusten_tila().Harjoitusluettelo)
        suurin = std::max<int>(suurin, r.Numero);
    return suurin;
}

std::int16_t Hae_aiherivi(const QString& koodi) {
    const QStringList rivit = Oppilastietolähteet->Päävalikon_rivit();
    for (qsizetype i = 0; i < rivit.size() && i < 32767; ++i)
        if (rivit[i] == koodi) return static_cast<std::int16_t>(i + 1);
    return 0;
}

void Laske_aiheiden_keskiarvot() {
    auto& t = Oppilaan_tiedot;
    std::array<int, 21> määrä{};
    t.Pääaihekeskiarvot.fill(0);

    for (size_t e = 1; e < t.Parhaat_tulokset.size(); ++e) {
        if (e >= t.Suorituskerrat.size() || t.Suorituskerrat[e] == 0) continue;
        const int r = Hae_aiherivi(Oppilastietolähteet->Pääaihekoodi(static_cast<int>(e)));
        // Exercises without a main-topic row in the 20 kept are left out.
        if (r < 1 || r > 20) continue;
        t.Pääaihekeskiarvot[static_cast<size_t>(r)] += static_cast<float>(t.Parhaat_tulokset[e]);
        ++määrä[static_cast<size_t>(r)];
    }
    const int rivejä =
        static_cast<int>(std::min<qsizetype>(Oppilastietolähteet->Päävalikon_rivit().size(), 20));
    for (int r = 1; r <= rivejä; ++r) {
        const auto i = static_cast<size_t>(r);
        if (määrä[i] != 0 && t.Pääaihesuoritukset[i] != 0)
            t.Pääaihekeskiarvot[i] /= static_cast<float>(määrä[i]);
    }
}

QString Osatulosteksti(double arvo) {
    if (arvo == 0 || !std::isfinite(arvo)) arvo = 0.0000000001;
    const double a = std::fabs(arvo);
    const int kokonaiset = a >= 1 ? static_cast<int>(std::floor(std::log10(a))) + 1 : 0;
    const int etunollat = a < 1 ? -static_cast<int>(std::floor(std::log10(a))) - 1 : 0;
    const int desimaalit = std::clamp(15 - kokonaiset + etunollat, 0, 30);
    QString s = QString::number(arvo, 'f', desimaalit);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    return s;
}

double Koodaa_osatulos(float pisteet, int harjoitus, int osa) {
    auto ryhmät = osatulosryhmät(tallennettu(harjoitus));
    const double p = std::clamp(static_cast<double>(pisteet), 0.0, 100.0);
    const int kymmenykset = static_cast<int>(platform::roundHalfEven(p * 10));
    QString g = QString::number(kymmenykset).rightJustified(3, u'0');
    if (g.size() > 3) {
        g = g.left(3);
    } else if (g == QStringLiteral("100")) {
        g = QStringLiteral("101");
    } else if (g == QStringLiteral("101")) {
        g = QStringLiteral("102");
    }
    if (osa >= 1 && osa <= 3) {
        auto& vanha = ryhmät[static_cast<size_t>(osa - 1)];
        if (ryhmänArvo(g) > ryhmänArvo(vanha)) vanha = g;
    }
    return ryhmistä(ryhmät);
}

double Yhdistä_osatulokset(double a, double b) {
    auto ryhmät = osatulosryhmät(a);
    const auto toiset = osatulosryhmät(b);
    for (size_t i = 0; i < ryhmät.size(); ++i)
        if (ryhmänArvo(toiset[i]) > ryhmänArvo(ryhmät[i])) ryhmät[i] = toiset[i];
    return ryhmistä(ryhmät);
}

float Pura_osatulos(int harjoitus, int osa) {
    const double arvo = tallennettu(harjoitus);
    if (osa == 0) {
        QString teksti = Osatulosteksti(arvo);
        const qsizetype piste = teksti.indexOf(u'.');
        if (piste >= 0) teksti = teksti.left(piste);
        return static_cast<float>(teksti.toDouble());
    }
    if (osa < 1 || osa > 3) return 0;
    return static_cast<float>(ryhmänArvo(osatulosryhmät(arvo)[static_cast<size_t>(osa - 1)]));
}

void Lisää_oppilaslaskuriin(Oppilaslaskuri laskuri, int indeksi) {
    auto& t = Oppilaan_tiedot;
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

} // namespace exercise
