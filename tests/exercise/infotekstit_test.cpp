// The info-line helpers: lines pass on only when they change, the hint texts
// by exercise type, tooltips and the topic captions of the pop-up menus.
#include "exercise/aiheluettelo.h"
#include "exercise/harjoitustila.h"
#include "exercise/infotekstit.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/ui/ikkunatila.h"
#include "exercise/ui/tyokaluvihjeet.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/viestit.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <map>

using namespace exercise;

namespace {

// Keeps what the info line receives, in order of arrival. Both calls write to one list, so the
// "perus:" prefix is what tells a basic line from an ordinary one.
class Rivi : public Inforivi {
  public:
    void Aseta_infoteksti(const QString& t) override { lähetetyt << t; }
    void Aseta_perusinfoteksti(const QString& t) override { lähetetyt << "perus:" + t; }
    QStringList lähetetyt;
};

// Supplies the topics for the captions. Type 4 alone has lists; other types get a null pointer,
// which TopicCaptionsAndKeys relies on with type 6. A negative kohta picks harjoitus, zero and up
// picks kohdan.
class Aihelista : public Harjoitusikkunan_aiheet {
  public:
    const std::vector<Aihepari>* Aiheet(std::int16_t tyyppi, int kohta) const override {
        if (tyyppi != 4) return nullptr;
        return kohta < 0 ? &harjoitus : &kohdan;
    }
    std::int16_t Tehtävälaji() const override { return laji; }
    std::int16_t Sanelutyyppi() const override { return sanelu; }
    std::vector<Aihepari> harjoitus, kohdan;
    std::int16_t laji = 3, sanelu = 1;
};

// Holds one tooltip text per widget. AddTool refuses a widget it already knows and leaves its text
// alone, because emplace inserts only a new key. setToolText overwrites and counts in asetettu, so
// a test can tell a refresh from a skipped one.
class Vihje : public ui::Työkaluvihje {
  public:
    bool Create(QWidget*) override { return true; }
    void setMaxTipWidth(std::int16_t) override {}
    void setDelayTime(std::int32_t, std::int32_t) override {}
    bool AddTool(QWidget* w, const QString& t) override { return tekstit.emplace(w, t).second; }
    QString ToolText(QWidget* w) const override {
        auto i = tekstit.find(w);
        return i == tekstit.end() ? QString() : i->second;
    }
    void setToolText(QWidget* w, const QString& t) override {
        ++asetettu;
        tekstit[w] = t;
    }
    std::map<QWidget*, QString> tekstit;
    int asetettu = 0;
};

class Infotekstit : public ::testing::Test {
  protected:
    void SetUp() override {
        Harjoitusten_tila().Inforivin_liitäntä.Asenna(&rivi);
        Harjoitusten_tila().Harjoitusikkunan_aiheiden_liitäntä.Asenna(&aiheet);
        ui::Harjoitusikkunoiden_tila().Työkaluvihjeen_liitäntä.Asenna(&vihje);
        // Messages 100 to 199 each read V and their own index, so a line with V107 shows that
        // message 107 was picked. The first hundred stay empty.
        startup::Konteksti().Ääniviestit = QStringList(200, QString());
        for (int i = 100; i < 200; ++i)
            startup::Konteksti().Ääniviestit[i] = QStringLiteral("V") + QString::number(i);
        // Entry 0 is left blank, so topics number from 1: 2.2 is §1 and 3.3 is §2 in the captions.
        Harjoitusten_tila().Aiheluettelo = {{}, {"2.2", "Perfekti"}, {"3.3", "Vaihtoprepositiot"}};
    }
    // The helpers reach these objects through shared state, while the objects die with the test.
    // The pointers must be taken out here, or a later caller could use a dead object.
    void TearDown() override {
        Harjoitusten_tila().Inforivin_liitäntä.Asenna(nullptr);
        Harjoitusten_tila().Harjoitusikkunan_aiheiden_liitäntä.Asenna(nullptr);
        ui::Harjoitusikkunoiden_tila().Työkaluvihjeen_liitäntä.Asenna(nullptr);
    }
    Rivi rivi;
    Aihelista aiheet;
    Vihje vihje;
};

TEST_F(Infotekstit, ResultLineIsSentOnceUntilAnotherLineWasShown) {
    Näytä_tulosrivi("50", "70", "3", "1", "Perfekti");
    Näytä_tulosrivi("50", "70", "3", "1", "Perfekti");
    ASSERT_EQ(rivi.lähetetyt.size(), 1);
    // Each argument stands right behind its code: #v10050 is #v100 followed by 50, and #v1003 is
    // #v100 followed by 3.
    EXPECT_EQ(rivi.lähetetyt[0], "perus:#n000Tulos: #v10050#n000   Paras tulos: #V10070#n000   "
                                 "Yritykset: #v1003   #P1001#n000   ¤Aihe: #K100Perfekti¤");
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi = 4;
    // A hint line in between replaces the remembered line, so the same result line goes out again
    // and the list reaches three. Emptying the memory has the same effect and gives the fourth.
    Näytä_vihjerivi("", 0, 0, 0);
    Näytä_tulosrivi("50", "70", "3", "1", "Perfekti");
    EXPECT_EQ(rivi.lähetetyt.size(), 3);
    Tyhjennä_inforivin_muisti();
    Näytä_tulosrivi("50", "70", "3", "1", "Perfekti");
    EXPECT_EQ(rivi.lähetetyt.size(), 4);
}

TEST_F(Infotekstit, HintLineByTypeAndFlag) {
    // Flag -1 picks a message of its own for each type. With flag 0 the choice can depend on more:
    // type 1 looks at laji (3 gives V103, 4 gives V105), type 3 at sanelu (1 gives V135, 2 gives
    // V137), and type 4 at the extras (0 and 1 give V145, -1 and 1 give V147).
    const struct {
        int tyyppi, lippu, lisä1, lisä2, laji, sanelu;
        QString odotettu;
    } tapaukset[] = {
        {1, -1, 0, 0, 3, 1, "V107"}, {1, 0, 0, 0, 3, 1, "V103"},  {1, 0, 0, 0, 4, 1, "V105"},
        {2, -1, 0, 0, 3, 1, "V127"}, {2, 1, 0, 0, 3, 1, "V123"},  {3, -1, 0, 0, 3, 1, "V139"},
        {3, 0, 0, 0, 3, 1, "V135"},  {3, 0, 0, 0, 3, 2, "V137"},  {4, -1, 0, 0, 3, 1, "V149"},
        {4, 0, 0, 0, 3, 1, "V143"},  {4, 0, -1, 1, 3, 1, "V147"}, {4, 0, 0, 1, 3, 1, "V145"},
        {5, -1, 0, 0, 3, 1, "V117"}, {5, 0, 0, 0, 3, 1, "V115"},
    };
    for (const auto& t : tapaukset) {
        exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi = std::int16_t(t.tyyppi);
        aiheet.laji = std::int16_t(t.laji);
        aiheet.sanelu = std::int16_t(t.sanelu);
        // With the memory empty a row must send its line, even if the same line was the last one
        // shown.
        Tyhjennä_inforivin_muisti();
        Näytä_vihjerivi("", std::int16_t(t.lippu), std::int16_t(t.lisä1), std::int16_t(t.lisä2));
        ASSERT_FALSE(rivi.lähetetyt.isEmpty());
        EXPECT_EQ(rivi.lähetetyt.last(), "¤#c000" + t.odotettu + "¤") << t.tyyppi << " " << t.lippu;
    }
    // Type 7 has no message here, so without a text only the two ¤ marks are sent. A text from the
    // caller is shown after "Vihje:" instead.
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi = 7;
    Näytä_vihjerivi("", -1, 0, 0);
    EXPECT_EQ(rivi.lähetetyt.last(), "¤¤");
    Näytä_vihjerivi("der Hund", 0, 0, 0);
    EXPECT_EQ(rivi.lähetetyt.last(), "#@000#n000¤Vihje: #s100der Hund¤");
}

TEST_F(Infotekstit, WordHintMarksTheTextsItWasGiven) {
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi = 5;
    QString sana = "ging", perus = "gehen", vihje = "mennä";
    Näytä_sanavihje(sana, perus, vihje, 0);
    EXPECT_EQ(sana, "#n000Sana: #o100ging");
    ASSERT_FALSE(rivi.lähetetyt.isEmpty());
    // The call rewrites the strings it is handed, so the expected line is built from them as they
    // stand afterwards.
    EXPECT_EQ(rivi.lähetetyt.last(), "#@000" + sana + perus + vihje);
    QString tyhjä;
    // An empty hint gives message 113. Flag -1 gives 119 even though a hint is there.
    Näytä_sanavihje(sana, perus, tyhjä, 0);
    EXPECT_EQ(rivi.lähetetyt.last(), "V113");
    Näytä_sanavihje(sana, perus, vihje, -1);
    EXPECT_EQ(rivi.lähetetyt.last(), "V119");
}

TEST_F(Infotekstit, TooltipIsRefreshedWhenAnyPartOfItChanges) {
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi = 4;
    QPushButton nappi;
    // The two texts differ only in their 61st character, so a comparison of just the beginning
    // would miss the change.
    const QString alku(60, u'x');
    ui::Aseta_vihjeteksti(&nappi, alku + "a", 0, 0, 0, 0);
    ui::Aseta_vihjeteksti(&nappi, alku + "a", 0, 0, 0, 0);
    EXPECT_EQ(vihje.asetettu, 1);
    ui::Aseta_vihjeteksti(&nappi, alku + "b", 0, 0, 0, 0);
    EXPECT_EQ(vihje.tekstit[&nappi], "Vihje: " + alku + "b");
    ui::Aseta_vihjeteksti(&nappi, "", -1, 0, 0, 0);
    EXPECT_EQ(vihje.tekstit[&nappi], "V150");
    // With button hints switched off the old text must be blanked, not merely left without a
    // refresh.
    startup::Konteksti().Käyttäjäasetukset.Painikevihjeet = 0;
    ui::Aseta_vihjeteksti(&nappi, "x", 0, 0, 0, 0);
    EXPECT_EQ(vihje.tekstit[&nappi], "");
}

TEST_F(Infotekstit, TopicCaptionsAndKeys) {
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi = 4;
    // The part before # is looked up in the topic index, so "3.3#s. 42" finds 3.3. The caption
    // drops the # of the second part, while the key joins both parts unchanged.
    aiheet.harjoitus = {{"2.2", ""}, {"3.3#s. 42", "#Tekstora 12"}, {"9.9", "x"}};
    EXPECT_EQ(Anna_aiheen_otsikko(-1, 0), " Perfekti §1");
    EXPECT_EQ(Anna_aiheen_otsikko(-1, 1), " Vaihtoprepositiot §2 --> Tekstora 12");
    EXPECT_EQ(Anna_aiheen_otsikko(-1, 2), ""); // not in the topic index
    EXPECT_EQ(Anna_aiheen_otsikko(-1, 7), "");
    EXPECT_EQ(Anna_aiheen_avain(-1, 1), "3.3#s. 42#Tekstora 12");
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi = 6;
    EXPECT_EQ(Anna_aiheen_otsikko(-1, 0), "");
}

} // namespace
