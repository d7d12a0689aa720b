#pragma once
// A small installation for the menu: the start-up fixture's folders and a
// message table whose message n reads "v<n>". The whole program is reset
// before every test.
#include "../startup/fixture.h"

#include "builder/builder.h"
#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "exercise/nykyinen_harjoitus.h"
#include "media/aani.h"
#include "startup/konteksti.h"
#include "startup/lopetus.h"
#include "startup/ohjelmatila.h"
#include "startup/viestit.h"
#include "users/olemukset.h"
#include "users/olemusasetukset.h"

struct Valikkoasennus : Asennus {
    QString data;
    void SetUp() override {
        Asennus::SetUp();
        data = polku + "Data/";
        startup::Konteksti().Ohjelma_asetukset.Data = data;
        startup::Konteksti().Ohjelma_asetukset.Kuvat = polku + "Kuvat/";
        for (int n = 0; n <= 80; ++n)
            startup::Konteksti().Ääniviestit << QStringLiteral("v%1").arg(n);
    }
    // Writes lines as an enciphered data text of the data folder.
    void kirjoita(const QString& nimi, const QStringList& rivit) {
        testing_support::writeFile(data + nimi, builder::encipheredLines(rivit));
    }
    // The exercise table of (number, level code, main topic) rows after row 0.
    static void
    harjoitukset(std::initializer_list<std::tuple<int, const char*, const char*>> rivit) {
        exercise::Harjoitusten_tila().Harjoitusluettelo.assign(1, exercise::Harjoitusrivi{});
        for (const auto& [n, taso, aihe] : rivit) {
            exercise::Harjoitusrivi r;
            r.Numero = static_cast<std::int16_t>(n);
            r.Tasokoodi = QString::fromUtf8(taso);
            r.Pääaihe = QString::fromUtf8(aihe);
            r.Otsikko = QStringLiteral("Harjoitus %1").arg(n);
            exercise::Harjoitusten_tila().Harjoitusluettelo.push_back(r);
        }
        exercise::Harjoitusten_tila().Harjoitusrivien_määrä =
            static_cast<std::int32_t>(exercise::Harjoitusten_tila().Harjoitusluettelo.size()) - 1;
    }
};
