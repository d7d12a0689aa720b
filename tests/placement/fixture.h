#pragma once
// The placement tests' setting: a model measuring its labels by rule, a
// window stand-in that records what the model asks of it, exercises made by
// the data builder's code and short texts of a row's state.
#include "builder/builder.h"
#include "exercise/aiheluettelo.h"
#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "exercise/lausetarkastus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "placement/naytto.h"
#include "placement/sijoittelu.h"
#include "placement/sijoittelumalli.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <gtest/gtest.h>

#include <deque>

namespace placement_tests {

// A label is 100 twips per character wide and its font size times 20 high;
// a border and the 3-D look add 30 twips each way.
class Sääntömittari : public placement::Nimikemittari {
  public:
    Koko Mittaa(const QString& teksti, const placement::Fontti& f, bool reunus,
                bool kolmiulotteinen) const override {
        const std::int32_t lisä = (reunus ? 30 : 0) + (kolmiulotteinen ? 30 : 0);
        return {static_cast<std::int32_t>(teksti.size()) * 100 + lisä,
                static_cast<std::int32_t>(f.koko * 20) + lisä};
    }
};

// Records the model's requests as short lines.
class Näkymä : public placement::Sijoittelunäkymä {
  public:
    void Piirrä_kohtaosoitin() override { ++piirrot; }
    void Vieritä() override { loki << QStringLiteral("vieritä"); }
    void Aseta_edistyminen(float jäljellä, float arvo) override {
        edistyminen.emplace_back(jäljellä, arvo);
    }
    void Päivitä_info() override { ++infot; }
    void Aseta_vihjeteksti(int nimike, const QString& vihje, std::int16_t ratkaistu, std::int16_t a,
                           std::int16_t b, std::int16_t c) override {
        vihjeet << QStringLiteral("vihje %1 '%2' %3 %4 %5 %6")
                       .arg(nimike)
                       .arg(vihje)
                       .arg(ratkaistu)
                       .arg(a)
                       .arg(b)
                       .arg(c);
    }
    void Näytä_vihjerivi(const QString& vihje, std::int16_t ratkaistu, std::int16_t a,
                         std::int16_t b) override {
        vihjeet << QStringLiteral("rivi '%1' %2 %3 %4").arg(vihje).arg(ratkaistu).arg(a).arg(b);
    }
    void Lopeta_äänet() override { loki << QStringLiteral("hiljaa"); }
    void Soita_leike(std::int16_t numero, std::int32_t lippu) override {
        loki << QStringLiteral("soita %1 %2").arg(numero).arg(lippu);
    }
    void Valmistele_sanasarja() override { loki << QStringLiteral("sarja"); }
    void Tauko(std::int32_t ms) override {
        loki << QStringLiteral("tauko %1").arg(ms);
        if (tauolla) tauolla();
    }
    void Harjoitus_päättyi() override { loki << QStringLiteral("loppu"); }
    QString Hae_sana_kohdasta(int nimike, std::int32_t x, std::int32_t y) override {
        loki << QStringLiteral("sana kohdasta %1 %2 %3").arg(nimike).arg(x).arg(y);
        return QStringLiteral("Kohdan_sana");
    }
    bool Avaa_sanakirja(const QString& sana, const QString& vihje, const QString& vihje2) override {
        loki << QStringLiteral("sanakirja '%1' '%2' '%3'").arg(sana, vihje, vihje2);
        return avautuu;
    }
    bool Näytä_apunäyttö(const placement::Apunäytön_sisältö& s) override {
        apu = s;
        loki << QStringLiteral("apunäyttö");
        return avautuu;
    }
    placement::Palkin_tilat Palkin_painikkeet() const override { return painikkeet; }

    QStringList loki;
    QStringList vihjeet;
    std::vector<std::pair<float, float>> edistyminen;
    int piirrot = 0;
    int infot = 0;
    placement::Palkin_tilat painikkeet;
    placement::Apunäytön_sisältö apu;
    std::function<void()> tauolla;
    // Whether the dictionary and the help screen open when asked.
    bool avautuu = true;
};

// A screen of 1280 x 1024 pixels: 30-point words.
inline placement::Näytön_mitat Näyttömitat(int pikselit_leveys = 1280,
                                           int pikselit_korkeus = 1024) {
    return placement::Skaalaa_näyttö(pikselit_leveys * 15, pikselit_korkeus * 15, 0, 600, 1410,
                                     255);
}

// Draws that leave every word where it is.
inline int paikallaan(int /*ala*/, int ylä) {
    return ylä;
}

// Builders of exercise sources in the data builder's JSON form.
inline QJsonObject Osa(const QString& sana, int kiinteä = 0, const QString& vihje = {},
                       const QString& ääni = QStringLiteral("0"), const QString& perusmuoto = {}) {
    return QJsonObject{{"sana", sana}, {"vihje", vihje},           {"lisavihje", ""},
                       {"aani", ääni}, {"perusmuoto", perusmuoto}, {"kiintea", kiinteä}};
}

// Word parts of a sentence written with blanks between them; "|" joins the
// words of one part, a part ending in "!" is fixed.
inline QJsonArray Osat(const QString& osat) {
    QJsonArray a;
    for (QString o : osat.split(u' ', Qt::SkipEmptyParts)) {
        int kiinteä = 0;
        if (o.size() > 1 && o.endsWith(u'!')) {
            o.chop(1);
            kiinteä = -1;
        }
        a.append(Osa(o.replace(u'|', u' '), kiinteä));
    }
    return a;
}

inline QJsonObject Kohta(const QString& lause, const QJsonArray& sanaosat,
                         const QString& malli = {}, int isot = 1, int testi = 0,
                         const QJsonArray& vaihtoehdot = {}, const QJsonArray& aiheet = {}) {
    return QJsonObject{{"sanaosat", sanaosat},
                       {"lause", lause},
                       {"malli", malli},
                       {"vihje", ""},
                       {"aani", "0"},
                       {"suomennos", ""},
                       {"vaihtoehdot", vaihtoehdot},
                       {"kuva", 0},
                       {"isot", isot},
                       {"testi", testi},
                       {"ei_vastattava", 0},
                       {"aiheet", aiheet}};
}

inline QJsonObject Harjoitus(const QString& alatyyppi, const QJsonArray& kohdat,
                             const QString& tyyppi = QStringLiteral("sijoittelu")) {
    return QJsonObject{{"aiheteksti", "Sanajärjestys"},
                       {"teksti2", ""},
                       {"luku1", 0},
                       {"luku2", 0},
                       {"tyyppi", tyyppi},
                       {"alatyyppi", alatyyppi},
                       {"aiheet", QJsonArray{QJsonArray{"5", "Lauseoppi"}}},
                       {"asettelu", ""},
                       {"ohje", "Järjestä sanat."},
                       {"kohdat", kohdat}};
}

class Sijoittelutesti : public ::testing::Test {
  protected:
    // The test main has reset the whole program before each test.
    void SetUp() override {
        exercise::Harjoitusten_tila().Aiheluettelo = {
            {}, {"5", "Lauseoppi"}, {"5.1", "Sanajärjestys"}, {"5.2", "Sivulauseet"}};
        exercise::Alusta_aihelaskurit();
        exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi = 4;
        exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_alalaji = 1;
        exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_taso = 1;
        exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_pääaihe = 5;
        // A wrong answer costs half of an item at the weight 100, help a fifth.
        exercise::Harjoitusten_tila().Pistetaulukko = {{4, 1, 1, 50, 20, 10, 5}};
        startup::Konteksti().Ohjelma_asetukset.Arvostelutiukkuus = 1;
        exercise::Oppilaan_istunto().Oppilaan_tiedot() = {};
        exercise::Sovita_oppilastiedot(exercise::Oppilaan_istunto().Oppilaan_tiedot(), 10);
    }

    // Puts the exercise in exercise::Nykyinen_ajo().Ladattu_harjoitus as the loader would read it.
    static void lataa(const QJsonObject& harjoitus) {
        exercise::Nykyinen_ajo().Ladattu_harjoitus = builder::exerciseFromJson(harjoitus);
    }

    // Loads and opens the exercise in the model, the words left unshuffled.
    placement::Muunnos avaa(const QJsonObject& harjoitus,
                            const placement::Arvonta& arvo = paikallaan) {
        lataa(harjoitus);
        return malli.Avaa(exercise::Nykyinen_ajo().Ladattu_harjoitus, Näyttömitat(), arvo);
    }

    // The answer row of a task: the trimmed captions, "_" for an empty slot.
    QString Rivi(int t) const {
        QStringList r;
        const auto& tt = malli.Tiedot.Sijoittelutehtävät.at(static_cast<size_t>(t));
        for (int j = 1; j <= tt.Sanamäärä; ++j) {
            const QString c = malli.Vastausnimike(t, j).Teksti.trimmed();
            r << (c.isEmpty() ? QStringLiteral("_") : c);
        }
        return r.join(u' ');
    }

    // The pool words on view, in their order.
    QString Allas(int t) const {
        QStringList r;
        const auto& tt = malli.Tiedot.Sijoittelutehtävät.at(static_cast<size_t>(t));
        for (int j = 1; j <= tt.Sanamäärä; ++j) {
            const auto& n = malli.Allasnimike(t, j);
            if (n.Näkyvä && !n.Teksti.trimmed().isEmpty()) r << n.Teksti.trimmed();
        }
        return r.join(u' ');
    }

    // The entries shown at the answer positions, "0" for none.
    QString Sijoitetut(int t) const {
        QStringList r;
        const auto& tt = malli.Tiedot.Sijoittelutehtävät.at(static_cast<size_t>(t));
        for (int j = 1; j <= tt.Sanamäärä; ++j)
            r << QString::number(tt.Sanat[static_cast<size_t>(j)].Sijoitettu);
        return r.join(u' ');
    }

    int PoolIndex(int t, int j) const {
        return malli.Tiedot.Sijoittelutehtävät.at(static_cast<size_t>(t))
            .Sanat.at(static_cast<size_t>(j))
            .Sananimike;
    }

    int AnswerIndex(int t, int j) const { return malli.Vastausnimikkeen_indeksi(t, j); }

    Sääntömittari mittari;
    Näkymä näkymä;
    placement::Sijoittelumalli malli{näkymä, exercise::Nykyinen_ajo().Pisteet, mittari};
};

} // namespace placement_tests
