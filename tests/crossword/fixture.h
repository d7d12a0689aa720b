#pragma once
// Crossword test helpers: word lists and layouts built by hand, a recording
// window, and a play whose word list each test fills.
#include "common/fake_contracts.h"
#include "common/testing.h"
#include "crossword/generaattori.h"
#include "crossword/peli.h"
#include "crossword/ristikkosanat.h"
#include "exercise/aiheluettelo.h"
#include "exercise/harjoitustila.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"

#include <QString>
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace crossword_tests {

// One word of a hand-made list: word, clue, picture, sound.
struct Sana {
    QString sana;
    QString vihje;
    std::int16_t kuva = 0;
    std::int16_t ääni = 0;
    std::vector<QString> vaihtoehdot = {}; // from element 1
    std::vector<exercise::Aihepari> aiheet = {};
};

inline std::vector<crossword::Ristikkosana> sanalista(std::initializer_list<Sana> sanat) {
    std::vector<crossword::Ristikkosana> lista(1);
    for (const Sana& s : sanat) {
        crossword::Ristikkosana r;
        r.Sana = s.sana;
        r.Vihje = s.vihje;
        r.Kuvanumero = s.kuva;
        r.Äänenumero = s.ääni;
        r.Inforivin_lisävihje = s.sana.isEmpty() ? QString() : QStringLiteral("lisä ") + s.sana;
        r.Apunäytön_lisävihje = QStringLiteral("apu ") + s.sana;
        r.Sanakirjavihje = QStringLiteral("perus ") + s.sana;
        r.Aiheet = s.aiheet;
        if (!s.vaihtoehdot.empty()) {
            r.Vaihtoehdot.push_back({});
            for (const QString& v : s.vaihtoehdot)
                r.Vaihtoehdot.push_back({v, 0});
        }
        lista.push_back(r);
    }
    return lista;
}

// One word of a hand-made layout: word number, column, row, direction (1 down, 2 across).
struct Paikka {
    int numero;
    int sarake;
    int rivi;
    int suunta;
};

// The window as the play sees it: it records what it is asked to do.
class Ikkuna : public crossword::Ristikkoliitäntä {
  public:
    void Näytä_edistyminen(float jäljellä, float arvo) override {
        edistyminen.emplace_back(jäljellä, arvo);
    }
    void Lopeta_äänet() override { ++pysäytyksiä; }
    void Soita_sana(std::int16_t n) override { soitetut.push_back(n); }
    void Näytä_lisävihje(const QString& t) override { lisävihjeet.push_back(t); }
    void Ristikko_ratkaistu() override { ++ratkaistu; }

    std::vector<std::pair<float, float>> edistyminen;
    int pysäytyksiä = 0;
    std::vector<std::int16_t> soitetut;
    std::vector<QString> lisävihjeet;
    int ratkaistu = 0;
};

class Ristikko : public ::testing::Test {
  protected:
    // The bar's progress strip is not part of these tests.
    struct Hiljainen_edistyminen : exercise::Pisteytysliitännät {
        void Aseta_edistyminen(float, float) override {}
    } hiljainen_edistyminen;
    testing_support::Installed<exercise::Pisteytysliitännät> edistyminen_asennettu{
        exercise::Harjoitusten_tila().Pisteytyksen_liitännät, hiljainen_edistyminen};

    // A layout of words of the word list, as the stored layout would give it.
    crossword::Sijoitetut_sanat asettelu(std::initializer_list<Paikka> paikat) const {
        crossword::Sijoitetut_sanat s(1);
        for (const Paikka& p : paikat) {
            const crossword::Ristikkosana& r =
                tiedot.Ristikkosanat.at(static_cast<size_t>(p.numero));
            crossword::Sijoitettu_sana w;
            w.Sananumero = static_cast<std::int16_t>(p.numero);
            w.Sarake = static_cast<std::int16_t>(p.sarake);
            w.Rivi = static_cast<std::int16_t>(p.rivi);
            w.Suunta =
                p.suunta == 1 ? crossword::Sanan_suunta::Pysty : crossword::Sanan_suunta::Vaaka;
            w.Kirjaimet = crossword::Ristikon_sana(r.Sana);
            w.Sana = w.Kirjaimet;
            w.Pituus = static_cast<std::int16_t>(w.Kirjaimet.size());
            w.Vihje = r.Vihje;
            w.Kuvanumero = r.Kuvanumero;
            w.Äänenumero = r.Äänenumero;
            s.push_back(w);
        }
        return s;
    }

    // The play of every test, on the word list of its own data.
    Ikkuna ikkuna;
    crossword::Ristikkopeli peli{ikkuna, exercise::Nykyinen_ajo().Pisteet};
    crossword::Ristikon_tiedot& tiedot = peli.Tiedot;
};

} // namespace crossword_tests
