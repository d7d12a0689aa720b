#include "exercise/oppilastiedot.h"

#include "exercise/aiheluettelo.h"
#include "exercise/harjoitukset.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/record.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/liitannat.h"
#include "users/kayttajatiedosto.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace exercise {

Oppilastietue Oppilaan_tiedot;
QString Oppilaan_nimi;
QString Oppilaan_salasana;
QString Aloitusaika;
std::int32_t Viimeisin_tallennus = 0;
users::Olemusasetukset_t Olemusasetusten_kopio;
std::int16_t Uusi_istunto = 0;
std::int16_t Tallennus_estetty = 0;
startup::Liitäntä<Oppilastietojen_lähteet> Oppilastietolähteet{"exercise::Oppilastietolähteet"};

void Nollaa_oppilastiedot() {
    Oppilaan_tiedot = Oppilastietue{};
    Oppilaan_nimi.clear();
    Oppilaan_salasana.clear();
    Aloitusaika.clear();
    Viimeisin_tallennus = 0;
    Olemusasetusten_kopio = users::Olemusasetukset_t{};
    Uusi_istunto = 0;
    Tallennus_estetty = 0;
}

namespace {

constexpr int Lataukset_enintään = 2;

template <typename T> void Kirjoita_taulukko(platform::RecordWriter& w, const std::vector<T>& v) {
    w.arrayDescriptor(static_cast<std::int32_t>(v.size()), 0);
    for (const T& x : v) {
        if constexpr (std::is_same_v<T, double>)
            w.f64(x);
        else
            w.i32(x);
    }
}

template <typename T> std::vector<T> Lue_taulukko(platform::RecordReader& r) {
    const auto rajat = r.array1(sizeof(T));
    if (rajat.lower != 0) throw platform::RecordError("array does not start at 0");
    std::vector<T> v(static_cast<size_t>(rajat.count));
    for (T& x : v) {
        if constexpr (std::is_same_v<T, double>)
            x = r.f64();
        else
            x = r.i32();
    }
    return v;
}

int Suurin_harjoitusnumero() {
    return std::max(0, Oppilastietolähteet->Suurin_harjoitusnumero());
}

QString Tänään() {
    return platform::clock().now().toString(QStringLiteral("dd.MM.yyyy"));
}
QString Kellonaika() {
    return platform::clock().now().toString(QStringLiteral("HH:mm:ss"));
}

int Kurssi() {
    const QString t = startup::Ohjelma_asetukset.Taso.trimmed();
    if (t.size() != 1 || t[0] < u'0' || t[0] > u'3') return -1;
    return t[0].unicode() - u'0';
}

// The three part groups of a stored value's text.
std::array<QString, 3> Ryhmät(double arvo) {
    const QString teksti = Osatulosteksti(arvo);
    const qsizetype piste = teksti.indexOf(u'.');
    QString murto = piste < 0 ? QString() : teksti.mid(piste + 1);
    murto = murto.leftJustified(9, u'0', true);
    return {murto.mid(0, 3), murto.mid(3, 3), murto.mid(6, 3)};
}

double Ryhmän_arvo(const QString& ryhmä) {
    if (ryhmä == QStringLiteral("100")) return 100;
    bool ok = false;
    const int n = ryhmä.toInt(&ok);
    return ok && n >= 0 ? n / 10.0 : 0;
}

double Tallennettu(int harjoitus) {
    const auto& v = Oppilaan_tiedot.Parhaat_tulokset;
    if (harjoitus < 0 || static_cast<size_t>(harjoitus) >= v.size()) return 0;
    return v[static_cast<size_t>(harjoitus)];
}

// A file that holds nothing yet (a name reserved for a new learner).
bool Tyhjä_tiedosto(const QString& polku) {
    const QFileInfo f(platform::resolveCase(polku));
    return f.isFile() && f.size() == 0;
}

void Lue_olemukset() {
    const QString polku = users::Datatiedoston_polku(0);
    users::KäyttäjäTiedosto = polku;
    if (polku.isEmpty() || !platform::plainFileExists(polku) || Tyhjä_tiedosto(polku)) return;
    QByteArray tavut;
    if (!platform::readWholeFile(polku, tavut)) return;
    try {
        Olemusasetusten_kopio = users::Lue_olemusasetukset(tavut);
        users::Olemusasetukset = Olemusasetusten_kopio;
    } catch (const platform::RecordError&) {
        // The looks in use stay; the damaged file is kept for support.
        const QString sivuun = startup::Siirrä_sivuun(polku);
        startup::Tallennuspalvelu->Kirjoita_virhelogiin(
            QStringLiteral("Vioittunut olemustiedosto ") + polku +
            QStringLiteral(" siirrettiin nimelle ") + sivuun + u'.');
    }
}

} // namespace

QByteArray Kirjoita_oppilastietue(const Oppilastietue& t) {
    platform::RecordWriter w;
    w.text(t.Nimi);
    w.text(t.Varateksti);
    w.text(QString()); // the student file keeps no password
    w.text(t.Aloituspäivä);
    w.text(t.Käyttöpäivä);
    w.i32(t.Istuntoja);
    w.i16(t.Käyttöpäivät);
    w.i16(t.Käyttötunnit);
    w.i16(t.Käyttöminuutit);
    w.i32(t.Apukerrat);
    w.i32(t.Sanakirjakerrat);
    startup::Kirjoita_käyttäjäasetukset(w, t.Asetukset);
    Kirjoita_taulukko(w, t.Aiheiden_vastaukset);
    Kirjoita_taulukko(w, t.Aiheiden_virheet);
    Kirjoita_taulukko(w, t.Parhaat_tulokset);
    Kirjoita_taulukko(w, t.Suorituskerrat);
    for (int i = 1; i <= 20; ++i)
        w.f32(t.Pääaihekeskiarvot[static_cast<size_t>(i)]);
    for (const auto* a : {&t.Pääaihesuoritukset, &t.Pääaihevirheet, &t.Pääaihevastaukset})
        for (int i = 1; i <= 20; ++i)
            w.i32((*a)[static_cast<size_t>(i)]);
    return w.data();
}

Oppilastietue Lue_oppilastietue(const QByteArray& tavut) {
    platform::RecordReader r(tavut);
    Oppilastietue t;
    t.Nimi = r.text();
    t.Varateksti = r.text();
    t.Salasana = r.text();
    t.Aloituspäivä = r.text();
    t.Käyttöpäivä = r.text();
    t.Istuntoja = r.i32();
    t.Käyttöpäivät = r.i16();
    t.Käyttötunnit = r.i16();
    t.Käyttöminuutit = r.i16();
    t.Apukerrat = r.i32();
    t.Sanakirjakerrat = r.i32();
    t.Asetukset = startup::Lue_käyttäjäasetukset(r);
    t.Aiheiden_vastaukset = Lue_taulukko<std::int32_t>(r);
    t.Aiheiden_virheet = Lue_taulukko<std::int32_t>(r);
    t.Parhaat_tulokset = Lue_taulukko<double>(r);
    t.Suorituskerrat = Lue_taulukko<std::int32_t>(r);
    for (int i = 1; i <= 20; ++i)
        t.Pääaihekeskiarvot[static_cast<size_t>(i)] = r.f32();
    for (auto* a : {&t.Pääaihesuoritukset, &t.Pääaihevirheet, &t.Pääaihevastaukset})
        for (int i = 1; i <= 20; ++i)
            (*a)[static_cast<size_t>(i)] = r.i32();
    return t;
}

void Sovita_oppilastiedot(Oppilastietue& t, int suurin_harjoitus) {
    const size_t harjoitukset = static_cast<size_t>(std::max(0, suurin_harjoitus)) + 1;
    const size_t aiheet = std::max(harjoitukset, Aiheluettelo.size());
    for (auto* v : {&t.Aiheiden_vastaukset, &t.Aiheiden_virheet})
        if (v->size() < aiheet) v->resize(aiheet, 0);
    if (t.Parhaat_tulokset.size() < harjoitukset) t.Parhaat_tulokset.resize(harjoitukset, 0.0);
    if (t.Suorituskerrat.size() < harjoitukset) t.Suorituskerrat.resize(harjoitukset, 0);
}

bool Luo_oppilastiedot(const QString& nimi, const QString& salasana) {
    Q_UNUSED(salasana); // the student file keeps no password
    const int n = Suurin_harjoitusnumero();
    Oppilaan_tiedot = Oppilastietue{};
    Sovita_oppilastiedot(Oppilaan_tiedot, n);
    Oppilaan_tiedot.Aloituspäivä = Tänään();
    Oppilaan_tiedot.Nimi = nimi;
    Aloitusaika = Kellonaika();
    Viimeisin_tallennus = startup::Tikkilaskuri();
    return startup::Tallennuspalvelu->Tallenna_oppilastiedot();
}

bool Lataa_oppilastiedot(const QString& nimiruutu, const QString& salasanaruutu) {
    Tallennus_estetty = 0; // a new login starts from what its own file holds
    for (int kierros = 1;; ++kierros) {
        Aloitusaika = Kellonaika();
        Viimeisin_tallennus = startup::Tikkilaskuri();
        if (startup::Ohjelma_asetukset.Rekisteri != 1) {
            Luo_oppilastiedot(QStringLiteral("Oletus"), QString());
            return true;
        }
        users::Pura_käyttäjäindeksi();
        const int kurssi = Kurssi();
        const int paikka = startup::Ohjelma_asetukset.Kielinumero;
        if (kurssi < 0 || paikka < 0 || paikka > 3) return false;
        auto& pari = users::NykyinenKäyttäjä
                         .Tiedostot[static_cast<size_t>(paikka)][static_cast<size_t>(kurssi)];
        QString polku = users::Datatiedoston_polku(kurssi);
        users::KäyttäjäTiedosto = polku;
        if (!pari.Tiedosto.isEmpty() && polku.isEmpty()) {
            // A name in the user file that could lead outside the register
            // never becomes a path: the learner gets a new data file.
            startup::Tallennuspalvelu->Kirjoita_virhelogiin(
                QStringLiteral("Käyttäjätiedoston oppilastiedoston nimi on virheellinen."));
            pari = users::TiedostoPari{};
        }
        if (pari.Tiedosto.isEmpty()) {
            users::Muodosta_käyttäjäindeksi();
            users::KäyttäjäTiedosto = users::Datatiedoston_polku(kurssi);
            const bool nimetty = !nimiruutu.isEmpty() || !salasanaruutu.isEmpty();
            const QString nimi = nimetty ? nimiruutu : QStringLiteral("Oletus");
            bool ok = Luo_oppilastiedot(nimi, nimetty ? salasanaruutu : QString());
            ok = users::Tallenna_käyttäjätiedosto(nimi) && ok;
            Oppilaan_nimi = Oppilaan_tiedot.Nimi;
            return ok;
        }

        bool luettu = false;
        bool vioittunut = false;
        if (platform::plainFileExists(polku) && !Tyhjä_tiedosto(polku)) {
            QByteArray tavut;
            if (!platform::readWholeFile(polku, tavut)) {
                // Unreadable (not damaged): nothing may replace it.
                Tallennus_estetty = -1;
                platform::msgBox(
                    QStringLiteral("Oppilastiedostoa ") + polku +
                        QStringLiteral(
                            " ei voitu lukea. Tietoja ei tallenneta tämän istunnon aikana."),
                    QStringLiteral("Virhe"), platform::MsgButtons::Ok, platform::MsgIcon::Critical);
                Oppilaan_tiedot = Oppilastietue{};
                Sovita_oppilastiedot(Oppilaan_tiedot, Suurin_harjoitusnumero());
                return false;
            }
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
        } else if (!platform::plainFileExists(polku)) {
            vioittunut = true; // a missing file is told of as well
        }

        if (luettu) {
            Sovita_oppilastiedot(Oppilaan_tiedot, Suurin_harjoitusnumero());
            startup::Käyttäjäasetukset = Oppilaan_tiedot.Asetukset;
            Oppilaan_nimi = Oppilaan_tiedot.Nimi;
            Oppilaan_salasana = salasanaruutu;
            if (startup::Ohjelma_asetukset.Ääni == 0) startup::Käyttäjäasetukset.Äänet_käytössä = 0;
            Aloitusaika = Kellonaika();
            Lue_olemukset();
            return true;
        }

        if (vioittunut && platform::plainFileExists(polku)) {
            const QString sivuun = startup::Siirrä_sivuun(polku);
            if (sivuun.isEmpty()) {
                Tallennus_estetty = -1;
                platform::msgBox(
                    QStringLiteral("Oppilastiedosto ") + polku +
                        QStringLiteral(" on vioittunut, eikä sitä voitu siirtää talteen. "
                                       "Tietoja ei tallenneta tämän istunnon aikana."),
                    QStringLiteral("Virhe"), platform::MsgButtons::Ok, platform::MsgIcon::Critical);
                Oppilaan_tiedot = Oppilastietue{};
                Sovita_oppilastiedot(Oppilaan_tiedot, Suurin_harjoitusnumero());
                return false;
            }
            startup::Tallennuspalvelu->Kirjoita_virhelogiin(
                QStringLiteral("Vioittunut oppilastiedosto ") + polku +
                QStringLiteral(" siirrettiin nimelle ") + sivuun + u'.');
        }
        const bool tallennettu = Luo_oppilastiedot(nimiruutu, salasanaruutu);
        if (vioittunut)
            platform::msgBox(QStringLiteral("Korjattiin korruptoitunut oppilastiedosto."),
                             QStringLiteral("Ilmoitus"), platform::MsgButtons::Ok,
                             platform::MsgIcon::Information);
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
    for (const Harjoitusrivi& r : Harjoitusluettelo)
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
    auto ryhmät = Ryhmät(Tallennettu(harjoitus));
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
        if (Ryhmän_arvo(g) > Ryhmän_arvo(vanha)) vanha = g;
    }
    double summa = 0;
    int k = 0;
    for (const auto& r : ryhmät) {
        summa += Ryhmän_arvo(r);
        if (r.toInt() > 0) ++k;
    }
    const double w = k == 0 ? 0 : platform::roundHalfEven(summa / k);
    const QString teksti =
        QString::number(static_cast<int>(w)) + u'.' + ryhmät[0] + ryhmät[1] + ryhmät[2] + u'1';
    return teksti.toDouble();
}

float Pura_osatulos(int harjoitus, int osa) {
    const double arvo = Tallennettu(harjoitus);
    if (osa == 0) {
        QString teksti = Osatulosteksti(arvo);
        const qsizetype piste = teksti.indexOf(u'.');
        if (piste >= 0) teksti = teksti.left(piste);
        return static_cast<float>(teksti.toDouble());
    }
    if (osa < 1 || osa > 3) return 0;
    return static_cast<float>(Ryhmän_arvo(Ryhmät(arvo)[static_cast<size_t>(osa - 1)]));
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
