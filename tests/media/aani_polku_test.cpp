// Where sound files are found: the list check, the two folders, the optical
// discs and the request to insert the CD.
#include "aani_fixture.h"

#include "media/mediatila.h"
#include "platform/process.h"
#include "startup/konteksti.h"

#include <QDir>
#include <QFile>

using namespace testing_support;

namespace {

// Checks how the name of a sound file turns into the folder it is played from. The tests lay small
// files into the program's folders and onto discs that are plain directories, and
// media::Hae_äänipolku is asked for the path. Its second argument decides the way: with 0 the name
// must stand in the sound file list, which kirjoitaLista has to write before the search, while 1
// and -1 ask for rule media and pass the list by. The last test goes through media::Soita_ääni to
// see what a refused file means for playing.
class Äänipolku : public Ääniasennus {
  protected:
    // The folder must end in a slash, as the name is joined straight onto it.
    void tiedosto(const QString& kansio, const QString& nimi) {
        writeFile(kansio + nimi, QByteArray("x"));
    }
    QString levy(int n) {
        const QString juuri = polku(QStringLiteral("levy%1/").arg(n));
        QDir().mkpath(juuri);
        return juuri;
    }
};

TEST_F(Äänipolku, SearchOrderOfFoldersAndDiscs) {
    const QString a = startup::Konteksti().Ohjelma_asetukset.Aanet;
    const QString a2 = startup::Konteksti().Ohjelma_asetukset.Aanet2;
    const QString l1 = levy(1), l2 = levy(2);
    levyt = {l1, l2};
    lista << QStringLiteral("GER_a.snd") << QStringLiteral("GER_b.snd")
          << QStringLiteral("GER_c.snd");
    kirjoitaLista();
    // Each file also lies in a later place where it can, so the order shows: GER_a is in both
    // folders and the first wins, GER_b is in the second folder and on disc 1 and the folder wins,
    // GER_c is on disc 2 alone.
    tiedosto(a, QStringLiteral("GER_a.snd"));
    tiedosto(a2, QStringLiteral("GER_a.snd"));
    tiedosto(a2, QStringLiteral("GER_b.snd"));
    tiedosto(l1 + QStringLiteral("aanet/"), QStringLiteral("GER_b.snd"));
    tiedosto(l2 + QStringLiteral("AANET/"), QStringLiteral("GER_c.snd")); // case of the disc
    EXPECT_EQ(media::Hae_äänipolku(QStringLiteral("GER_a.snd"), 0), a);
    EXPECT_EQ(media::Hae_äänipolku(QStringLiteral("GER_b.snd"), 0), a2);
    // The path comes back with the folder in small letters although the disc has it in capitals.
    EXPECT_EQ(media::Hae_äänipolku(QStringLiteral("GER_c.snd"), 0), l2 + QStringLiteral("aanet/"));
    EXPECT_TRUE(viestit.shown.empty());
}

TEST_F(Äänipolku, ListCheckIgnoresCaseAndRefusesUnlistedFiles) {
    lista << QStringLiteral("GER_EASY.SND");
    kirjoitaLista();
    tiedosto(startup::Konteksti().Ohjelma_asetukset.Aanet, QStringLiteral("GER_easy.snd"));
    // The file does lie in the sound folder; being absent from the list is enough to refuse it,
    // with "Ei!" as the answer instead of a path.
    tiedosto(startup::Konteksti().Ohjelma_asetukset.Aanet, QStringLiteral("GER_sk.snd"));
    EXPECT_EQ(media::Hae_äänipolku(QStringLiteral("GER_easy.snd"), 0),
              startup::Konteksti().Ohjelma_asetukset.Aanet);
    EXPECT_EQ(media::Hae_äänipolku(QStringLiteral("GER_sk.snd"), 0), QStringLiteral("Ei!"));
    EXPECT_TRUE(viestit.shown.empty());
}

TEST_F(Äänipolku, RuleMediaSkipTheListAndUseTheRuleFolders) {
    const QString l1 = levy(1);
    levyt = {l1};
    tiedosto(startup::Konteksti().Ohjelma_asetukset.Saanto2, QStringLiteral("video.mpg"));
    // No list is written for these names, and both non-zero kinds, 1 and -1, find their file
    // without one.
    tiedosto(l1 + QStringLiteral("saanto/"), QStringLiteral("kuva.dat"));
    EXPECT_EQ(media::Hae_äänipolku(QStringLiteral("video.mpg"), 1),
              startup::Konteksti().Ohjelma_asetukset.Saanto2);
    EXPECT_EQ(media::Hae_äänipolku(QStringLiteral("kuva.dat"), -1), l1 + QStringLiteral("saanto/"));
}

TEST_F(Äänipolku, InsertCdRequestRepeatsUntilFoundOrCancelled) {
    lista << QStringLiteral("GER_pal1.snd");
    kirjoitaLista();
    startup::Konteksti().Ohjelma_asetukset.Ohjelmaotsikko = QStringLiteral("Opsaro Saksa 2");
    // The disc appears after the first request.
    const QString l1 = levy(1);
    int kyselyt = 0;
    // Called anew for each look at the discs. The first look finds nothing and leads to the
    // request, Ok leads to the second look, and the file is put there just in time, so one message
    // is shown in all.
    media::Aseta_optiset_levyt([&] {
        if (++kyselyt == 2) tiedosto(l1 + QStringLiteral("aanet/"), QStringLiteral("GER_pal1.snd"));
        return QStringList{l1};
    });
    viestit.answer(platform::MsgResult::Ok);
    EXPECT_EQ(media::Hae_äänipolku(QStringLiteral("GER_pal1.snd"), 0),
              l1 + QStringLiteral("aanet/"));
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].text, QStringLiteral("Aseta Opsaro Saksa 2 CD-ROM 1 CD-asemaan."));
    EXPECT_EQ(viestit.shown[0].title, QStringLiteral("Aseta CD-levy asemaan."));
    EXPECT_EQ(viestit.shown[0].buttons, platform::MsgButtons::OkCancel);
    EXPECT_EQ(viestit.shown[0].icon, platform::MsgIcon::None);
    EXPECT_EQ(media::Median_tila().Ei_CD_levyä, 0);
    EXPECT_EQ(harjoitus.tiedot.Harjoituksen_levy, 1); // CD 0 became 1 and stays

    harjoitus.tiedot.Harjoituksen_levy = 2;
    viestit.answer(platform::MsgResult::Cancel);
    // The name becomes GER_pal2.snd, which is on neither the list nor the disc. Kind 1 passes the
    // list by, so the search gets as far as the request; Cancel then gives an empty path, not
    // "Ei!", and sets Ei_CD_levyä to -1.
    EXPECT_EQ(media::Hae_äänipolku(QStringLiteral("GER_pal1.snd").replace(u'1', u'2'), 1),
              QString());
    EXPECT_EQ(viestit.shown.back().text,
              QStringLiteral("Aseta Opsaro Saksa 2 CD-ROM 2 CD-asemaan."));
    EXPECT_EQ(media::Median_tila().Ei_CD_levyä, -1);
}

TEST_F(Äänipolku, MissingSoundFileListEndsTheProgram) {
    QFile::remove(polku(QStringLiteral("Data/GER2SNDF.FLL")));
    // The program's end arrives here as an exception, so the test can go on and see that one
    // message was shown before it.
    EXPECT_THROW(media::Hae_äänipolku(QStringLiteral("GER_easy.snd"), 0), ProcessEnded);
    EXPECT_EQ(viestit.shown.size(), 1u);
}

TEST_F(Äänipolku, UnlistedSoundFilePlaysNothingSilently) {
    äänitiedosto(QStringLiteral("_k03_tekstit"), {{1, 0, 500}}, {}, 1, QStringLiteral("Aanet/"),
                 false);
    EXPECT_EQ(media::Soita_ääni(media::Median_tila().Nappikuvat_äänet.MCISoitin,
                                QStringLiteral("1"), -2, 1, 1),
              0);
    EXPECT_TRUE(media::Median_tila().Äänikansio.isEmpty());
    EXPECT_EQ(media::Median_tila().Äänitekniikka, QStringLiteral("False"));
    EXPECT_TRUE(viestit.shown.empty());
    // Gives a play list timer a full second to start something, so the missing clip is not merely
    // one that has yet to come.
    aika.advance(1000);
    EXPECT_TRUE(laite.of(QStringLiteral("clip")).empty());
}

} // namespace
