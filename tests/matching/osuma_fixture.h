#pragma once
// Hit-exercise test helpers: exercises built by the data builder's reader
// from JSON written here, a recording game view and a scripted random source.
#include "builder/builder.h"
#include "exercise/harjoitukset.h"
#include "exercise/nykyinen_harjoitus.h"
#include "matching/osumadata.h"
#include "matching/osumapeli.h"

#include <QJsonArray>
#include <QJsonObject>

#include <deque>
#include <vector>

namespace osuma_tests {

// One item: text, picture, sound text, practice/test flag.
struct Kohta {
    QString teksti;
    int kuva = 0;
    QString ääni = QStringLiteral("0");
    int testi = 0;
};

// A hit exercise of word items (or sentences with lause = true), loaded as
// the menu loads it.
inline exercise::Harjoitusaineisto osumaharjoitus(const std::vector<Kohta>& kohdat,
                                                  bool lause = false,
                                                  const QString& tyyppi = QStringLiteral("osuma")) {
    QJsonArray k;
    for (const Kohta& x : kohdat) {
        QJsonObject o{{"lause", lause ? x.teksti : QString()},
                      {"vihje", QStringLiteral("lausevihje ") + x.teksti},
                      {"aani", lause ? x.ääni : QStringLiteral("0")},
                      {"suomennos", QStringLiteral("fi ") + x.teksti},
                      {"kuva", x.kuva},
                      {"testi", x.testi},
                      {"aiheet", QJsonArray{QJsonArray{"1.1", "Sukupuoli"}}}};
        if (!lause)
            o["sanaosat"] =
                QJsonArray{QJsonObject{{"sana", x.teksti},
                                       {"vihje", QStringLiteral("vihje ") + x.teksti},
                                       {"aani", x.ääni},
                                       {"perusmuoto", QStringLiteral("perus ") + x.teksti}}};
        k.append(o);
    }
    return builder::exerciseFromJson(QJsonObject{{"aiheteksti", "Substantiivit"},
                                                 {"tyyppi", tyyppi},
                                                 {"alatyyppi", lause ? "LauseOsuma" : ""},
                                                 {"aiheet", QJsonArray{QJsonArray{"1", "Aihe"}}},
                                                 {"kohdat", k}});
}

// n word items "Sana1".."Sanan" with pictures 1..n and sounds 101...
inline exercise::Harjoitusaineisto sanoja(int n) {
    std::vector<Kohta> k;
    for (int i = 1; i <= n; ++i)
        k.push_back({QStringLiteral("Sana%1").arg(i), i, QString::number(100 + i), 0});
    return osumaharjoitus(k);
}

// Keeps the list in file order.
inline void ei_sekoitusta(std::vector<matching::Osumakohta>&) {}

// Loads the exercise as the menu does and reads it unshuffled.
inline matching::Osumalistan_tulos lue(matching::Osumatiedot& tiedot,
                                       const exercise::Harjoitusaineisto& a,
                                       matching::Osumavirhe* virhe = nullptr) {
    exercise::Nykyinen_ajo().Ladattu_harjoitus = a;
    return matching::Lue_osumalista(tiedot, exercise::Nykyinen_ajo().Ladattu_harjoitus,
                                    exercise::Nykyinen_ajo().Pisteet, 0, virhe, ei_sekoitusta);
}

class Näkymä : public matching::Osumanäkymä {
  public:
    void Lataa_kuva(int laatikko, int paikka) override { ladatut.push_back({laatikko, paikka}); }
    void Piirrä_nauha(int laatikko) override { nauhat.push_back(laatikko); }
    float Pisimmän_tekstin_koko(const QString&) override { return koko; }
    void Lopeta_äänet() override { ++pysäytykset; }
    void Soita_leike(std::int16_t n) override { soitetut.push_back(n); }
    void AsetaINFO() override { ++infot; }
    void Aseta_edistyminen(float, float) override {}
    void Käynnistä_liike() override { ++käynnistykset; }
    void Kierros_päättyi() override { ++loput; }

    std::vector<std::pair<int, int>> ladatut;
    std::vector<int> nauhat;
    std::vector<std::int16_t> soitetut;
    float koko = 20;
    int pysäytykset = 0;
    int infot = 0;
    int käynnistykset = 0;
    int loput = 0;
};

// A random source that gives the scripted values in turn, then 0.
class Arpa {
  public:
    double operator()() {
        if (arvot.empty()) return 0;
        const double a = arvot.front();
        arvot.pop_front();
        return a;
    }
    std::deque<double> arvot;
};

} // namespace osuma_tests
