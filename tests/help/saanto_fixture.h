#pragma once
// A rule media folder in a temporary directory, built with the data builder's
// code, and a media window that plays on command without sound.
#include "builder/builder.h"
#include "exercise/nykyinen_harjoitus.h"
#include "help/saantomedia.h"
#include "help/saantosoitin.h"
#include "media/aaniindeksi.h"
#include "media/aanipolku.h"
#include "startup/asetukset.h"
#include "testing.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace saanto_testit {

// Plays on command: "play from a to b" moves on only through Kulje().
class FakeMediaikkuna : public help::Sääntömediaikkuna {
  public:
    QString tiedosto;
    QString tila = QStringLiteral("stopped");
    std::int64_t kohta = 0;
    std::int64_t pituus = 0;
    std::int64_t loppuun = -1;
    std::int32_t voimakkuus = 800;
    bool avautuu = true;
    QStringList komennot;

    void Komento(const QString& k) override {
        if (tiedosto.isEmpty()) return;
        komennot << k;
        static const QRegularExpression väli(QStringLiteral("^play from (\\d+) to (\\d+)$"));
        if (const auto m = väli.match(k); m.hasMatch()) {
            kohta = m.captured(1).toLongLong();
            loppuun = m.captured(2).toLongLong();
            asetaTila(QStringLiteral("playing"));
        } else if (k == QLatin1String("play")) {
            loppuun = -1;
            asetaTila(QStringLiteral("playing"));
        } else if (k == QLatin1String("stop")) {
            asetaTila(QStringLiteral("stopped"));
        } else if (k == QLatin1String("pause")) {
            asetaTila(QStringLiteral("paused"));
        }
    }
    QString Tiedosto() const override { return tiedosto; }
    void Aseta_tiedosto(const QString& polku) override {
        tiedosto = avautuu && QFile::exists(polku) ? polku : QString();
        tila = QStringLiteral("stopped");
        kohta = 0;
    }
    std::int64_t Pituus() const override { return tiedosto.isEmpty() ? 0 : pituus; }
    QString Tila() const override { return tila; }
    std::int64_t Kohta() const override { return kohta; }
    void Aseta_kohta(std::int64_t ms) override {
        kohta = ms;
        if (Kohtaraportti) Kohtaraportti(kohta);
    }
    std::int32_t Voimakkuus() const override { return voimakkuus; }
    void Aseta_voimakkuus(std::int32_t v) override { voimakkuus = v; }

    // Plays on for ms milliseconds in steps of 100, reporting as it goes.
    void Kulje(std::int64_t ms) {
        for (std::int64_t t = 0; t < ms && tila == QLatin1String("playing"); t += 100) {
            kohta += 100;
            if (loppuun >= 0 && kohta >= loppuun) {
                kohta = loppuun;
                loppuun = -1;
                if (Kohtaraportti) Kohtaraportti(kohta);
                asetaTila(QStringLiteral("stopped"));
                return;
            }
            if (Kohtaraportti) Kohtaraportti(kohta);
        }
    }

  private:
    void asetaTila(const QString& uusi) {
        if (tila == uusi) return;
        tila = uusi;
        if (Tilaraportti) Tilaraportti(tila);
    }
};

// Rule 7 for exercise 17: captions 0-2.2, 2.2-4.6, 4.6-30 s; slides 0-2.2,
// 2.2-4.6, 4.6-30 s. Tracks 01, 02 and 03 of the rule are the segments
// 10000-20000, 20000-30000 and 30000-40000 ms of the sound file.
inline const char* kSääntölähde = R"({"exercises": [
  {"exercise": 17, "rules": "7-9",
   "captions": [
     {"from": 0, "to": 2.2, "foreign": "Das Adjektiv hat drei Formen.", "finnish": "Adjektiivilla on kolme muotoa."},
     {"from": 2.2, "to": 4.6, "foreign": "groß, größer, am größten", "finnish": "iso, isompi, isoin"},
     {"from": 4.6, "to": 8, "foreign": "klein, kleiner", "finnish": "pieni, pienempi"}],
   "slides": [{"from": 0, "to": 2.2}, {"from": 2.2, "to": 4.6}, {"from": 4.6, "to": 8}]},
  {"exercise": 18, "rules": "", "captions": [], "slides": []}
]})";

struct Jakso {
    std::int32_t numero, alku, loppu, leike;
};

class SääntöKansio : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString kansio;
    testing_support::FakeMessages viestit;
    FakeMediaikkuna video;
    FakeMediaikkuna ääni;
    help::Radan_mitat rata{3000, 5000, 300, 300};

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        kansio = dir.path() + u'/';
        auto& a = startup::Ohjelma_asetukset;
        a.Kielikoodi = QStringLiteral("GER");
        a.Taso = QStringLiteral("2");
        a.Saanto = kansio;
        a.Data = kansio;
        a.Saanto2.clear();
        media::Aseta_optiset_levyt([] { return QStringList{}; });
        exercise::Nykyinen_harjoitus.Harjoituksen_numero = 17;
        exercise::Nykyinen_harjoitus.Harjoituksen_levy = 1;
        kirjoita(QStringLiteral("GERPicDat.dat"),
                 help::Muodosta_PicDat(builder::sääntömediatJsonista(
                     QJsonDocument::fromJson(kSääntölähde).object())));
        kirjoita(media::Äänitiedostolistan_nimi(), builder::encipheredDataText({}));
        kirjoita(QStringLiteral("GER2s1a.snd"), QByteArray(64, 'x'));
        kirjoitaIndeksi({{701, 10000, 20000, 1}, {702, 20000, 30000, 2}, {703, 30000, 40000, 3}});
        kirjoita(QStringLiteral("GER007.mpg"), QByteArray(16, 'v'));
        video.pituus = 5000;
    }
    void TearDown() override { media::Aseta_optiset_levyt({}); }

    void kirjoita(const QString& nimi, const QByteArray& tavut) {
        QFile f(kansio + nimi);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tavut);
    }
    void kirjoitaIndeksi(const std::vector<Jakso>& jaksot) {
        media::Ääniindeksitietue t;
        t.Harjoitusvälit.olemassa = true;
        t.Harjoitusvälit.alaraja = 1;
        t.Äänijaksot.olemassa = true;
        t.Äänijaksot.alaraja = 1;
        for (const Jakso& j : jaksot)
            t.Äänijaksot.rivit.push_back({j.numero, j.alku, j.loppu, j.leike});
        kirjoita(QStringLiteral("GER2s1a.in2"), media::Muodosta_ääniindeksi(t));
    }
    // Cancels every CD request.
    void peruKysymykset() {
        for (int i = 0; i < 8; ++i)
            viestit.answer(platform::MsgResult::Cancel);
    }
};

} // namespace saanto_testit
