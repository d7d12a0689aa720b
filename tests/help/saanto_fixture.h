/*
 * Gives a rule viewer test a fresh temporary folder and two fake media windows, one for video and
 * one for audio, which the test moves along by hand. SetUp points the program-wide settings at the
 * folder, chooses exercise 17 and writes the rule table, the sound file with its index and the
 * video. Tests then remove or rewrite single files before they load the viewer, which is how they
 * reach the failure paths. A derived fixture with its own SetUp must call this one first, and its
 * TearDown must let go of the windows before they are destroyed.
 */
#pragma once
// A rule media folder in a temporary directory, built with the data builder's
// code, and a media window that plays on command without sound.
#include "builder/builder.h"
#include "exercise/nykyinen_harjoitus.h"
#include "fake_rule_media.h"
#include "help/saantomedia.h"
#include "help/saantosoitin.h"
#include "media/aaniindeksi.h"
#include "media/aanipolku.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "testing.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace saanto_testit {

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

// A row of the sound index, with start and end in milliseconds. The number is the rule number
// times 100 plus the track: 703 is track 03 of rule 7.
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
    // The knob's left edge runs from 3000 to 7700, the track's width of 5000 less the knob's 300.
    help::Radan_mitat rata{3000, 5000, 300, 300};

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        kansio = dir.path() + u'/';
        auto& a = startup::Konteksti().Ohjelma_asetukset;
        a.Kielikoodi = QStringLiteral("GER");
        a.Taso = QStringLiteral("2");
        a.Saanto = kansio;
        a.Data = kansio;
        a.Saanto2.clear();
        // Reports no optical drives, so a search for media does not depend on the machine that
        // runs the tests.
        media::Aseta_optiset_levyt([] { return QStringList{}; });
        exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_numero = 17;
        exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_levy = 1;
        kirjoita(QStringLiteral("GERPicDat.dat"),
                 help::Muodosta_PicDat(builder::sääntömediatJsonista(
                     QJsonDocument::fromJson(kSääntölähde).object())));
        kirjoita(media::Äänitiedostolistan_nimi(), builder::encipheredDataText({}));
        kirjoita(QStringLiteral("GER2s1a.snd"), QByteArray(64, 'x'));
        kirjoitaIndeksi({{701, 10000, 20000, 1}, {702, 20000, 30000, 2}, {703, 30000, 40000, 3}});
        kirjoita(QStringLiteral("GER007.mpg"), QByteArray(16, 'v'));
        // Half the length of the 10 s audio segments, so a video position that was copied instead
        // of scaled shows up.
        video.pituus = 5000;
    }
    void TearDown() override { media::Aseta_optiset_levyt({}); }

    // Replaces a file that is already there. A failed ASSERT returns from this helper alone, and
    // the test itself goes on.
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
        // The answers are given ahead of the load, with enough of them for several requests in a
        // row.
        for (int i = 0; i < 8; ++i)
            viestit.answer(platform::MsgResult::Cancel);
    }
};

} // namespace saanto_testit
