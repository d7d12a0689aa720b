/*
 * Builds a throwaway installation whose settings point into a temporary folder, so the real sound
 * service runs against files each test writes for itself. The constructor sets the paths, a
 * running exercise and an empty sound-file list; tests then add sounds, which writes the clip
 * bytes, both indexes and the list anew. The service reads the exercise and the optical drives
 * back through objects the fixture owns, so a test steers it by changing those members before its
 * next call. The destructor stops the sounds before the members go.
 */
#pragma once
// A small sound installation in a temporary folder: settings, the sound-file
// list and sound files written with the data builder's index code, with the
// fake sound device and virtual time installed.
#include "common/fake_contracts.h"
#include "common/fake_sound.h"
#include "common/testing.h"
#include "media/aani.h"
#include "media/aaniindeksi.h"
#include "media/aanipolku.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace testing_support {

// One segment of a sound index as a test states it; its row number is not given here, since
// äänitiedosto numbers the rows from 1 in the order passed.
struct Jakso {
    std::int32_t numero, alku, loppu;
};

class Ääniasennus : public ::testing::Test {
  protected:
    // The running exercise as the sound service sees it.
    struct Harjoitus : media::Äänen_harjoitusliitäntä_t {
        media::Äänen_harjoitustiedot tiedot;
        media::Äänen_harjoitustiedot Lue() const override { return tiedot; }
        void Aseta_levy(std::int16_t levy) override { tiedot.Harjoituksen_levy = levy; }
    } harjoitus;
    // Declared after harjoitus, which it refers to, so it is destroyed first.
    Installed<media::Äänen_harjoitusliitäntä_t> harjoitus_asennettu{
        media::Median_tila().Äänen_harjoitusliitäntä, harjoitus};

    Ääniasennus() {
        auto& a = startup::Konteksti().Ohjelma_asetukset;
        a.Kielikoodi = QStringLiteral("GER");
        a.Taso = QStringLiteral("2");
        a.Ohjelmaotsikko = QStringLiteral("Opsaro");
        a.Data = polku(QStringLiteral("Data/"));
        a.Aanet = polku(QStringLiteral("Aanet/"));
        a.Aanet2 = polku(QStringLiteral("Aanet2/"));
        a.Saanto = polku(QStringLiteral("Saanto/"));
        a.Saanto2 = polku(QStringLiteral("Saanto2/"));
        media::Alusta_MCIkomennot();
        harjoitus.tiedot.Harjoituksen_numero = 5;
        harjoitus.tiedot.Harjoituksen_taso = 2;
        harjoitus.tiedot.Harjoituksen_pääaihe = 3;
        harjoitus.tiedot.Harjoitusperhe = 1;
        // The lambda reads levyt at each call, so a test may change the drives at any time. It
        // holds this, which is why the destructor replaces it.
        media::Aseta_optiset_levyt([this] { return levyt; });
        kirjoitaLista();
    }
    ~Ääniasennus() override {
        media::Lopeta_äänet();
        media::Aseta_optiset_levyt({});
    }

    QString polku(const QString& osa) const { return dir.path() + u'/' + osa; }

    void kirjoitaLista() {
        writeDataText(polku(QStringLiteral("Data/GER2SNDF.FLL")), lista.join(u'\n'), true);
    }

    // A sound file with its clip index and sound index; each clip is a few
    // bytes that name its row, so tests can see which clip played.
    void äänitiedosto(const QString& nimi, const std::vector<Jakso>& jaksot,
                      const std::vector<std::pair<std::int32_t, std::int32_t>>& harjoitukset = {},
                      std::int32_t harjoitusten_alaraja = 1,
                      const QString& kansio = QStringLiteral("Aanet/"), bool listaan = true) {
        // The exercise table's first row stands for exercise harjoitusten_alaraja and later rows
        // for the numbers after it. The segment table counts from 1.
        media::Ääniindeksitietue t;
        t.Harjoitusvälit.olemassa = true;
        t.Harjoitusvälit.alaraja = harjoitusten_alaraja;
        for (auto [e, v] : harjoitukset)
            t.Harjoitusvälit.rivit.push_back({e, v});
        t.Äänijaksot.olemassa = true;
        t.Äänijaksot.alaraja = 1;
        QByteArray snd;
        std::vector<std::int32_t> alut;
        for (std::size_t k = 0; k < jaksot.size(); ++k) {
            const auto rivi = std::int32_t(k + 1);
            t.Äänijaksot.rivit.push_back({jaksot[k].numero, jaksot[k].alku, jaksot[k].loppu, rivi});
            // Clip starts count from 1 and are taken before the clip is appended. For "_easy" the
            // first clip is "_easy#1;", 8 bytes, so the starts are 1 and 9.
            alut.push_back(std::int32_t(snd.size() + 1));
            snd.append(leike(nimi, rivi));
        }
        const QString pohja = polku(kansio) + QStringLiteral("GER") + nimi;
        writeFile(pohja + QStringLiteral(".snd"), snd);
        writeFile(pohja + QStringLiteral(".IND"), media::Muodosta_leikeindeksi(alut));
        writeFile(pohja + QStringLiteral(".in2"), media::Muodosta_ääniindeksi(t));
        // Without listaan the files exist on disk but the list does not name them.
        if (listaan) {
            lista << QStringLiteral("GER") + nimi + QStringLiteral(".snd")
                  << QStringLiteral("GER") + nimi + QStringLiteral(".in2");
            kirjoitaLista();
        }
    }
    static QByteArray leike(const QString& nimi, int rivi) {
        return (nimi + QStringLiteral("#%1;").arg(rivi)).toUtf8();
    }
    QString äänipolku(const QString& nimi, const QString& kansio = QStringLiteral("Aanet/")) const {
        return polku(kansio) + QStringLiteral("GER") + nimi + QStringLiteral(".snd");
    }

    QTemporaryDir dir;
    VirtualTime aika;
    FakeSoundDevice laite;
    FakeMessages viestit;
    // A test that adds names here itself must call kirjoitaLista afterwards, or the file on disk
    // keeps the old list.
    QStringList lista;
    QStringList levyt;
};

} // namespace testing_support
