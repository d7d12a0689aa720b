// The looks packages: the scan of the picture folder, the trees, the choice
// by name with the edition's defaults, and the skin panel's record steps.
#include "builder/builder.h"
#include "platform/cp1252.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "testing.h"
#include "users/kayttajatila.h"
#include "users/olemukset.h"
#include "users/olemusasetukset.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using users::Laji_painikepalkki;
using users::Laji_teema;
using users::Laji_valikkotausta;

// A package whose directory lists the paths (members hold a byte each).
QByteArray paketti(const QStringList& polut) {
    // Each member gets its position counted from 1 as its number, so two paths become members 1
    // and 2.
    std::vector<builder::Pakettijäsen> j;
    for (int i = 0; i < polut.size(); ++i)
        j.push_back({polut[i], i + 1, QByteArray("x")});
    return builder::kokoaPaketti(j);
}

// Gives each test its own picture folder, so a scan finds just the packages that the test wrote.
// The lists, trees and current choices live in the shared state behind Käyttäjien_tila(), so a
// test scans all the kinds it needs before it reads them.
class Olemukset : public ::testing::Test {
  protected:
    // The picture path is set after Alusta_ohjelmatiedot so that the temporary folder holds
    // whatever that call leaves in the settings. The path ends in a slash because kirjoita joins
    // it to the file name without a separator.
    void SetUp() override {
        startup::Alusta_ohjelmatiedot();
        startup::Konteksti().Ohjelma_asetukset.Kuvat = tmp.path() + QStringLiteral("/Kuvat/");
        QDir().mkpath(startup::Konteksti().Ohjelma_asetukset.Kuvat);
    }
    void kirjoita(const QString& nimi, const QByteArray& tavut) {
        testing_support::writeFile(startup::Konteksti().Ohjelma_asetukset.Kuvat + nimi, tavut);
    }
    // One package of each kind, enough for a scan.
    void perusPaketit() {
        // The extensions vary in case on purpose (PTZ, PtZ, PPZ, ppz, TTZ); a scan that compares
        // case would lose some of them and break the counts in the tests.
        kirjoita(QStringLiteral("antiikin_maailma.PTZ"),
                 paketti({QStringLiteral("taustat\\antiikin_maailma.jpg")}));
        // Two pictures in one package: a background package yields one entry per picture, so meri
        // comes from alpit.PtZ.
        kirjoita(QStringLiteral("alpit.PtZ"), paketti({QStringLiteral("taustat\\alpit.jpg"),
                                                       QStringLiteral("taustat\\meri.jpg")}));
        // The picture comes before the .dat member, so the bar's name must come from the first
        // .dat and not from the first member.
        kirjoita(QStringLiteral("harmaa.PPZ"),
                 paketti({QStringLiteral("palkit\\palkki.jpg"),
                          QStringLiteral("palkit\\harmaa - perus.dat")}));
        // Two .dat members, but a bar package yields a single entry from the first one: name
        // sininen, description perus. The member "toinen - muu" must not appear anywhere.
        kirjoita(QStringLiteral("sininen.ppz"),
                 paketti({QStringLiteral("palkit\\sininen - perus.dat"),
                          QStringLiteral("palkit\\toinen - muu.dat")}));
        kirjoita(QStringLiteral("saksa 2.TTZ"), paketti({QStringLiteral("teemat\\t\\tausta01.jpg"),
                                                         QStringLiteral("teemat\\saksa 2.dat")}));
    }
    QTemporaryDir tmp;
};

// Feeds directory texts straight to Paketin_olemukset, with no files involved. A directory is a
// list of lines of the form path;number, and the number plays no part in the expected entries.
TEST(Olemuspaketin_hakemisto, AntaaLajinSaannonMukaisetMerkinnat) {
    struct Tapaus {
        int laji;
        const char* hakemisto;
        std::vector<std::pair<const char*, const char*>> odotettu; // name, description
    };
    // The name is cut at the first full stop after the last backslash, so "t\meri.kuva.jpg" gives
    // meri. A background takes the package file "P" as its description; a bar splits "harmaa -
    // perus" into name and description; a theme uses its stem for both. Bars and themes stop at
    // the first .dat line, and without one the result is empty.
    const Tapaus tapaukset[] = {
        {Laji_valikkotausta,
         "t\\saksa 2.jpg;1\nt\\meri.kuva.jpg;2\n",
         {{"saksa 2", "P"}, {"meri", "P"}}},
        // A first full stop before the last backslash does not cut the name.
        {Laji_valikkotausta, "t.x\\alpit.jpg;1", {{"alpit", "P"}}},
        {Laji_painikepalkki,
         "p\\kuva.jpg;1\np\\harmaa - perus.dat;2\np\\b - c.dat;3",
         {{"harmaa", "perus"}}},
        // A bar without " - " has no description; its name is the stem.
        {Laji_painikepalkki, "p\\yksin.dat;1", {{"yksin", ""}}},
        {Laji_painikepalkki, "p\\kuva.jpg;1", {}},
        {Laji_teema,
         "teemat\\antiikin_maailma.dat;4\nteemat\\muu.dat;5",
         {{"antiikin_maailma", "antiikin_maailma"}}},
        {Laji_teema, "ei\\dat-tiedostoa.jpg;1", {}},
    };
    for (const Tapaus& t : tapaukset) {
        const auto tulos =
            users::Paketin_olemukset(t.laji, QString::fromUtf8(t.hakemisto), QStringLiteral("P"));
        // The sizes must agree before the loop below indexes both lists, so this check ends the
        // test on a mismatch instead of reading past the end of the expected entries.
        ASSERT_EQ(tulos.size(), t.odotettu.size()) << t.hakemisto;
        for (size_t i = 0; i < tulos.size(); ++i) {
            EXPECT_EQ(tulos[i].nimi, QString::fromUtf8(t.odotettu[i].first)) << t.hakemisto;
            EXPECT_EQ(tulos[i].kuvaus, QString::fromUtf8(t.odotettu[i].second)) << t.hakemisto;
            EXPECT_EQ(tulos[i].tiedosto, QStringLiteral("P"));
        }
    }
}

// Hae_olemuspaketit returns an empty text on success and a message for the user on failure, which
// is why isEmpty stands for a good scan throughout these tests.
TEST_F(Olemukset, PakettienPaatteetLoytyvatKirjainkoostaRiippumatta) {
    perusPaketit();
    for (int laji = 0; laji < 3; ++laji)
        EXPECT_TRUE(users::Hae_olemuspaketit(laji).isEmpty());
    // Element 0 is the empty entry; alpit.PtZ gives two backgrounds.
    ASSERT_EQ(users::Käyttäjien_tila().Taustakuvapaketit.size(), 4u);
    EXPECT_EQ(users::Käyttäjien_tila().Taustakuvapaketit[0], users::OlemusPaketti{});
    // The names are collected from index 1, past the empty entry, and sorted, so the test does not
    // depend on the order in which the folder lists its files.
    QStringList nimet;
    for (size_t i = 1; i < users::Käyttäjien_tila().Taustakuvapaketit.size(); ++i)
        nimet << users::Käyttäjien_tila().Taustakuvapaketit[i].nimi;
    nimet.sort();
    EXPECT_EQ(nimet, (QStringList{"alpit", "antiikin_maailma", "meri"}));
    // Each count includes the empty entry: two bar packages make 3 and one theme package makes 2.
    EXPECT_EQ(users::Käyttäjien_tila().Painikepalkkipaketit.size(), 3u);
    EXPECT_EQ(users::Käyttäjien_tila().Teemapaketit.size(), 2u);
}

// A scan can fail in two ways with different messages: the folder exists but holds no package of
// the kind, or the folder itself does not exist.
TEST_F(Olemukset, PuuttuvaLajiTaiKansioAntaaLopetusviestin) {
    kirjoita(QStringLiteral("a.ptz"), paketti({QStringLiteral("t\\a.jpg")}));
    kirjoita(QStringLiteral("b.ppz"), paketti({QStringLiteral("p\\a - b.dat")}));
    EXPECT_TRUE(users::Hae_olemuspaketit(Laji_valikkotausta).isEmpty());
    EXPECT_TRUE(users::Hae_olemuspaketit(Laji_painikepalkki).isEmpty());
    // The folder has a .ptz and a .ppz but no .ttz, so the first two kinds succeed and the theme
    // alone ends in the message.
    const QString viesti = users::Hae_olemuspaketit(Laji_teema);
    EXPECT_TRUE(viesti.startsWith(
        QStringLiteral("Olemuskansiosta ei löytynyt yhtään teema-pakettia!\r\n")));
    EXPECT_TRUE(viesti.endsWith(QStringLiteral("\r\n\r\nOhjelmaa ei voida käynnistää.")));

    // Just the setting changes; the folder is never created, so the scan must report the path
    // before it looks for packages.
    startup::Konteksti().Ohjelma_asetukset.Kuvat = tmp.path() + QStringLiteral("/Ei/");
    EXPECT_TRUE(users::Hae_olemuspaketit(Laji_valikkotausta)
                    .startsWith(QStringLiteral(
                        "Olemuspolku viittaa kansioon, jota ei ole olemassa: \r\n")));
}

TEST_F(Olemukset, VioittunutTaiTyhjaPakettiOhitetaan) {
    perusPaketit();
    // The length 14 is given because the data contains zero bytes; without it QByteArray would
    // stop at the first one and the file would be much shorter. It counts 8 bytes plus the 6
    // letters of "kaputt".
    kirjoita(QStringLiteral("rikki.TTZ"), QByteArray("\x40\x00\x00\x00\xff\xff\x00\x00kaputt", 14));
    kirjoita(QStringLiteral("tyhja.TTZ"), QByteArray());
    EXPECT_TRUE(users::Hae_olemuspaketit(Laji_teema).isEmpty());
    // Three files carry the theme extension, but the damaged and the empty one add no entry: the
    // empty entry and saksa 2 remain.
    ASSERT_EQ(users::Käyttäjien_tila().Teemapaketit.size(), 2u);
    EXPECT_EQ(users::Käyttäjien_tila().Teemapaketit[1].nimi, QStringLiteral("saksa 2"));

    // Only damaged packages of a kind: the kind has none.
    QFile::remove(startup::Konteksti().Ohjelma_asetukset.Kuvat + QStringLiteral("saksa 2.TTZ"));
    EXPECT_FALSE(users::Hae_olemuspaketit(Laji_teema).isEmpty());
}

TEST_F(Olemukset, PalkitRyhmittyvatKuvauksenAllePalkkiValitaanNimenEriMuodoilla) {
    perusPaketit();
    for (int laji = 0; laji < 3; ++laji)
        ASSERT_TRUE(users::Hae_olemuspaketit(laji).isEmpty());
    // Filling the trees also makes a choice for each kind. No name has been chosen here, yet the
    // bar record and the package path are already set afterwards.
    users::Täytä_olemuspuut();
    const users::Olemuspuu& puu = users::Käyttäjien_tila().Olemuspuut[Laji_painikepalkki];
    // perus (group) with harmaa and sininen.
    ASSERT_EQ(puu.määrä(), 3);
    // Nodes are numbered from 1. The description becomes the group at node 1, and the bars that
    // share it hang below it as nodes 2 and 3.
    EXPECT_EQ(puu.solmu(1).teksti, QStringLiteral("perus"));
    EXPECT_EQ(puu.solmu(1).kuva, QStringLiteral("parent"));
    EXPECT_EQ(puu.solmu(2).vanhempi, 1);
    EXPECT_EQ(puu.solmu(3).vanhempi, 1);
    // A bar is recorded as "group - name", the reverse of the member "harmaa - perus.dat", whose
    // name comes first.
    EXPECT_EQ(users::Käyttäjien_tila().NykyisetOlemukset[Laji_painikepalkki].nimi,
              QStringLiteral("perus - harmaa"));
    EXPECT_EQ(users::Käyttäjien_tila().Olemusasetukset.Palkki, QStringLiteral("perus - harmaa"));
    EXPECT_TRUE(
        users::Käyttäjien_tila().PainikepalkkiPaketti.endsWith(QStringLiteral("harmaa.PPZ")));

    struct Tapaus {
        const char* nimi;
        const char* valittu;
    };
    // The match ignores case and accepts an extra part in front, but needs both the group and the
    // name with " - " between them. So "sininen" alone and "perus-sininen" both end at the default
    // bar.
    const Tapaus tapaukset[] = {
        {"perus - sininen", "perus - sininen"},     {"PERUS - SININEN", "perus - sininen"},
        {"x - perus - sininen", "perus - sininen"}, {"sininen", "perus - harmaa"},
        {"perus-sininen", "perus - harmaa"},        {"", "perus - harmaa"},
        {"perus - ei ole", "perus - harmaa"},
    };
    // The choices run one after another on the same state. After "x - perus - sininen" the current
    // bar is sininen, and the unmatched "sininen" must then move it back to harmaa: an unknown
    // name selects the default and does not keep the earlier choice.
    for (const Tapaus& t : tapaukset) {
        users::Valitse_olemus(Laji_painikepalkki, QString::fromUtf8(t.nimi));
        EXPECT_EQ(users::Käyttäjien_tila().Olemusasetukset.Palkki, QString::fromUtf8(t.valittu))
            << t.nimi;
    }
    // The last case above left harmaa chosen, so sininen is chosen again to show that the package
    // path follows the name.
    users::Valitse_olemus(Laji_painikepalkki, QStringLiteral("perus - sininen"));
    EXPECT_TRUE(
        users::Käyttäjien_tila().PainikepalkkiPaketti.endsWith(QStringLiteral("sininen.ppz")));
}

TEST_F(Olemukset, OletuksetTulevatPainoksenVakioista) {
    perusPaketit();
    for (int laji = 0; laji < 3; ++laji)
        ASSERT_TRUE(users::Hae_olemuspaketit(laji).isEmpty());
    users::Täytä_olemuspuut();
    // The edition's constants: menu background antiikin_maailma, theme saksa 2.
    EXPECT_EQ(users::Käyttäjien_tila().Olemusasetukset.Valikkotausta,
              QStringLiteral("antiikin_maailma"));
    // The background name is kept in two places, the looks record and the user's own settings, and
    // both must agree.
    EXPECT_EQ(startup::Konteksti().Käyttäjäasetukset.Valikkovalinnat.Taustan_nimi,
              QStringLiteral("antiikin_maailma"));
    EXPECT_EQ(users::Käyttäjien_tila().Olemusasetukset.Teema, QStringLiteral("saksa 2"));
    EXPECT_TRUE(users::Käyttäjien_tila().TeemaPaketti.endsWith(QStringLiteral("saksa 2.TTZ")));

    // The record takes the spelling of the entry, not that of the argument. The path is that of
    // the package holding the picture, so meri leads to alpit.PtZ.
    users::Valitse_olemus(Laji_valikkotausta, QStringLiteral("MERI"));
    EXPECT_EQ(users::Käyttäjien_tila().Olemusasetukset.Valikkotausta, QStringLiteral("meri"));
    EXPECT_TRUE(users::Käyttäjien_tila().TaustakuvaPaketti.endsWith(QStringLiteral("alpit.PtZ")));
    users::Valitse_olemus(Laji_valikkotausta, QStringLiteral("ei ole"));
    EXPECT_EQ(users::Käyttäjien_tila().Olemusasetukset.Valikkotausta,
              QStringLiteral("antiikin_maailma"));
}

// None of these packages carries a default name of the edition, so the choice has to fall back to
// the first entry of the kind.
TEST_F(Olemukset, AsetusLukitseeLajinJaOletuksenPuuttuessaValitaanEnsimmainen) {
    kirjoita(QStringLiteral("a.ptz"), paketti({QStringLiteral("t\\yksi.jpg")}));
    kirjoita(QStringLiteral("b.ppz"), paketti({QStringLiteral("p\\tumma - uusi.dat")}));
    kirjoita(QStringLiteral("c.ttz"), paketti({QStringLiteral("t\\meri.dat")}));
    kirjoita(QStringLiteral("d.ttz"), paketti({QStringLiteral("t\\meri.dat")}));
    // The settings are made before the trees are filled, because filling them makes the choice.
    // With OLETUS in Taustamalli the theme stays unlocked, while a bar named in Painikepalkki
    // locks the bar.
    startup::Konteksti().Ohjelma_asetukset.Taustamalli = QStringLiteral("OLETUS");
    startup::Konteksti().Ohjelma_asetukset.Painikepalkki = QStringLiteral("uusi - tumma");
    for (int laji = 0; laji < 3; ++laji)
        ASSERT_TRUE(users::Hae_olemuspaketit(laji).isEmpty());
    users::Täytä_olemuspuut();
    EXPECT_FALSE(users::Olemus_lukittu(Laji_teema));
    EXPECT_TRUE(users::Olemus_lukittu(Laji_painikepalkki));
    // The member "tumma - uusi.dat" has the name tumma and the description uusi, so the setting
    // must say "uusi - tumma" to match it.
    EXPECT_EQ(users::Käyttäjien_tila().Olemusasetukset.Palkki, QStringLiteral("uusi - tumma"));
    EXPECT_EQ(users::Käyttäjien_tila().Olemusasetukset.Valikkotausta, QStringLiteral("yksi"));
    // Two packages of one theme in a row: one node, the first package.
    EXPECT_EQ(users::Käyttäjien_tila().Olemuspuut[Laji_teema].määrä(), 1);
    EXPECT_TRUE(users::Käyttäjien_tila().TeemaPaketti.endsWith(QStringLiteral("c.ttz")));
}

TEST_F(Olemukset, PaneelinValintaTallentuuTietueeseen) {
    perusPaketit();
    for (int laji = 0; laji < 3; ++laji)
        ASSERT_TRUE(users::Hae_olemuspaketit(laji).isEmpty());
    users::Täytä_olemuspuut();
    // A group node names no entry: nothing changes.
    const auto ennen = users::Käyttäjien_tila().NykyisetOlemukset;
    EXPECT_FALSE(users::Valitse_solmu(Laji_painikepalkki, 1));
    EXPECT_EQ(users::Käyttäjien_tila().NykyisetOlemukset, ennen);
    // Node 3 is sininen, the second bar under the group at node 1.
    ASSERT_TRUE(users::Valitse_solmu(Laji_painikepalkki, 3));
    // A choice by node stores the bare name and the node number, unlike the joined "perus -
    // harmaa" that the choice by name leaves in the same field.
    EXPECT_EQ(users::Käyttäjien_tila().NykyisetOlemukset[Laji_painikepalkki].nimi,
              QStringLiteral("sininen"));
    EXPECT_EQ(users::Käyttäjien_tila().NykyisetOlemukset[Laji_painikepalkki].solmu, 3);
    // Saving turns the chosen node into the joined form for the record. The argument 0 goes both
    // to the record and to the user's settings.
    users::Tallenna_olemusvalinta(0);
    EXPECT_EQ(users::Käyttäjien_tila().Olemusasetukset.Palkki, QStringLiteral("perus - sininen"));
    EXPECT_EQ(users::Käyttäjien_tila().Olemusasetukset.Vaalennus, 0);
    EXPECT_EQ(startup::Konteksti().Käyttäjäasetukset.Vaalennetut_taustat, 0);
}

TEST(Olemuspaneelin_tekstit, EsikatseluJaListanOtsikko) {
    // Thirteen characters are shown whole; with fourteen the first thirteen stay and three dots
    // follow.
    EXPECT_EQ(users::Esikatselun_otsikko(QStringLiteral("abcdefghijklm")),
              QStringLiteral("Esikatselu:  abcdefghijklm"));
    EXPECT_EQ(users::Esikatselun_otsikko(QStringLiteral("abcdefghijklmn")),
              QStringLiteral("Esikatselu:  abcdefghijklm..."));
    // Three elements are the empty entry and two backgrounds, and the tree gets two nodes as well,
    // so the caption must say 2.
    users::Käyttäjien_tila().Taustakuvapaketit.resize(3);
    users::Käyttäjien_tila().Olemuspuut[0].tyhjennä();
    users::Käyttäjien_tila().Olemuspuut[0].lisää(QStringLiteral("nro1"), QStringLiteral("a"), {});
    users::Käyttäjien_tila().Olemuspuut[0].lisää(QStringLiteral("nro2"), QStringLiteral("b"), {});
    EXPECT_EQ(users::Olemuslistan_otsikko(0), QStringLiteral("Taustakuvat (2 kpl)"));
    // The number is read from the digits after "nro"; a key without that form, such as a group's,
    // gives 0, which is not a node number as nodes start from 1.
    EXPECT_EQ(users::Avaimen_numero(QStringLiteral("nro12")), 12);
    EXPECT_EQ(users::Avaimen_numero(QStringLiteral("perus")), 0);
}

} // namespace
