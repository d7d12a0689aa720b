// The dictionary window's rules without the window: both search sides, the
// refused letter, the homonym hints, the deferred entry text, the base-form
// link with one step back, the keys and the sounds.
#include "dictionary/sanakirjamalli.h"

#include "dictionary/sanakirjan_avaus.h"
#include "dictionary/sanastotiedostot.h"
#include "exercise/aiheluettelo.h"
#include "platform/cp1252.h"
#include "platform/keys.h"
#include "sanastokiinnitys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <memory>

#include <gtest/gtest.h>

using namespace dictionary;
using namespace sanastokiinnitys;

// Its own names, apart from the files compiled with it.
namespace sanakirjamalli_testit {

namespace {

// A timer that never fires by itself. It records whether it runs, its latest interval and how
// often it was started, and the test plays the tick by calling the model.
class Kello : public Sanakirjan_ajastin {
  public:
    void Käynnistä(int ms) override {
        käynnissä = true;
        väli = ms;
        ++käynnistyksiä;
    }
    void Pysäytä() override { käynnissä = false; }
    bool käynnissä = false;
    int väli = 0;
    int käynnistyksiä = 0;
};

// Writes the sound calls down in order as text: a stop becomes "stop", and clip 32 with flag 1
// becomes "32/1". Whole sequences can then be compared as one list.
class Äänet : public Sanakirjan_äänipalvelu {
  public:
    void Lopeta_äänet() override { tapahtumat << "stop"; }
    void Soita_leike(std::int16_t n, std::int32_t lippu) override {
        tapahtumat << QStringLiteral("%1/%2").arg(n).arg(lippu);
    }
    QStringList tapahtumat;
};

// The small vocabulary behind the model tests, in collating order, with umlauts placed beside
// their plain letters. It holds homonyms (Bank, Schloss), two entries with one translation
// (lääkäri) and inflected forms. "Bücher" gets a row of its own, while "ging" leads to its base
// word. Many tests count rows and name neighbours, so adding or moving a word changes their
// expected lists.
std::vector<Sanastotietue> sanat() {
    return {
        hs("Aal", "ankerias", "1", "der, -(e)s, -e"),
        hs("Abend", "ilta", "2", "der, -s, -e"),
        hs("Affe", "apina", "3", "der, -n, -n"),
        hs("Apfel", "omena", "4", "der, -s, Äpfel"),
        muoto("Äpfel", "Apfel", "omenat", "5"),
        hs("Arm", "käsivarsi", "6", "der, -(e)s, -e"),
        hs("arm", "köyhä", "7", "ärmer, am ärmsten"),
        hs("Arzt", "lääkäri", "8", "der, -es, Ärzte"),
        hs("Ärztin", "lääkäri", "9", "die, -, -nen", "naispuolinen"),
        hs("Auge", "silmä", "10", "das, -s, -n"),
        hs("Auto", "auto", "11", "das, -s, -s"),
        hs("Bach", "puro", "12", "der, -(e)s, Bäche"),
        hs("Ball", "pallo", "13", "der, -(e)s, Bälle"),
        hs("Bank", "pankki", "14", "die, -, -en", "rahalaitos"),
        hs("Bank", "penkki", "15", "die, -, Bänke", "istuin"),
        hs("Bär", "karhu", "16", "der, -en, -en"),
        hs("Baum", "puu", "17", "der, -(e)s, Bäume"),
        hs("Bein", "jalka", "18", "das, -(e)s, -e"),
        hs("Berg", "vuori", "19", "der, -(e)s, -e"),
        hs("Bett", "sänky", "20", "das, -(e)s, -en"),
        hs("Bild", "kuva", "21", "das, -(e)s, -er"),
        hs("Blatt", "lehti", "22", "das, -(e)s, Blätter"),
        hs("Blume", "kukka", "23", "die, -, -n"),
        hs("Boot", "vene", "24", "das, -(e)s, -e"),
        hs("Brief", "kirje", "25", "der, -(e)s, -e"),
        hs("Brot", "leipä", "26", "das, -(e)s, -e"),
        hs("Buch", "kirja", "27", "das, -(e)s, Bücher"),
        muoto("Bücher", "Buch", "kirjat", "28", true),
        hs("gehen", "mennä", "29", "geht, ging, ist gegangen"),
        muoto("ging", "gehen", "meni", "30"),
        hs("Katze", "kissa", "31", "die, -, -n"),
        hs("Schloss", "linna", "32", "das, -es, Schlösser"),
        hs("Schloss", "lukko", "0", "das, -es, Schlösser"),
        hs("Straße", "katu", "34", "die, -, -n"),
        hs("Zug", "juna", "35", "der, -(e)s, Züge"),
    };
}

// Drives the model directly: avaa opens it, kirjoita types, tikitä lets the waiting time end, and
// the small readers fetch the selected rows and the link. The model's answers are read from
// tila().
class Malli : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before a model is made, as the base-form hint is expected in each model built from
        // these settings.
        asetukset.perusmuotovihje = "Perusmuoto";
        malli = std::make_unique<Sanakirjamalli>(v.näkymä(), kello, äänet, asetukset);
    }

    // Opens as a caller would, on the side and word, with the hints given.
    void avaa(const QString& sana, int puoli, const QString& vihjeteksti = QString(),
              const QString& vihjesana = QString()) {
        // A new model for each opening, so nothing is left from an earlier one, and settings
        // changed by the test before the call take effect. The clock and the sound list are not
        // reset; tests clear the latter themselves.
        malli = std::make_unique<Sanakirjamalli>(v.näkymä(), kello, äänet, asetukset);
        // The order matters: the opening must be known before its word is checked, and activation
        // comes last, once the word is settled.
        malli->Aseta_avaus(Sanakirjan_avaus_sanalle(sana, puoli, 0, vihjeteksti, vihjesana));
        malli->Tarkista_avaussana();
        malli->Aktivoi();
    }
    // The learner types the text into the box, letter by letter.
    void kirjoita(Puoli ruutu, const QString& teksti) {
        // Typing continues from what the box holds, so "b" followed by "a" gives "ba". A test that
        // wants a new word must empty the box first.
        QString t = (ruutu == Puoli::Suomi ? tila().Suomi : tila().Vieras).teksti;
        for (const QChar c : teksti) {
            t += c;
            malli->Ruutu_muuttui(ruutu, t);
            // Read back after each letter, because the model may have refused it. After "ba" and a
            // refused "x" the next letter is added to "ba", not to "bax".
            t = (ruutu == Puoli::Suomi ? tila().Suomi : tila().Vieras).teksti;
        }
    }
    // Ends the wait for the entry text. It demands that the clock runs with the 100 ms interval,
    // so a tick that nobody asked for fails. The ASSERT leaves this helper only, not the test that
    // called it.
    void tikitä() {
        ASSERT_TRUE(kello.käynnissä);
        ASSERT_EQ(kello.väli, 100);
        malli->NappiKello_tikitti();
    }
    const Sanakirjan_tila& tila() const { return malli->tila(); }
    // A selection of -1 means no row and gives an empty string, so the list is never indexed with
    // it.
    QString valittuVieras() const {
        return tila().Vieras.valittu < 0 ? QString() : tila().Vieras.rivit[tila().Vieras.valittu];
    }
    QString valittuSuomi() const {
        return tila().Suomi.valittu < 0 ? QString() : tila().Suomi.rivit[tila().Suomi.valittu];
    }
    // The data of the first link in the entry text, or an empty string when the text has none.
    QString linkki() const {
        for (const auto& o : tila().SKinfo.osat)
            if (o.linkki) return o.linkkitieto;
        return {};
    }

    Testisanasto v{sanat()};
    Kello kello;
    Äänet äänet;
    Sanakirjan_asetukset asetukset;
    // Declared last and so destroyed first, before the clock, sounds and settings it was built
    // with.
    std::unique_ptr<Sanakirjamalli> malli;
};

} // namespace

TEST_F(Malli, FromTheMainMenuTheForeignSideWaitsEmpty) {
    avaa("", 2);
    EXPECT_EQ(tila().Aktiivinen, Puoli::Vieras);
    EXPECT_EQ(tila().Kohdistus, Fokus::Vieras_ruutu);
    EXPECT_TRUE(tila().Vieras.teksti.isEmpty());
    EXPECT_TRUE(tila().Vieras.rivit.isEmpty());
    EXPECT_TRUE(tila().Suomi.rivit.isEmpty());
    // The count runs from the start of the test, so zero covers both the building of the model and
    // its opening.
    EXPECT_EQ(kello.käynnistyksiä, 0) << "nothing is searched";
}

TEST_F(Malli, TypingOnTheForeignSideListsHeadwordsAndWritesTheEntryLater) {
    avaa("", 2);
    kirjoita(Puoli::Vieras, "b");
    // Up to 13 headwords from the first match; homonyms make one row.
    EXPECT_EQ(tila().Vieras.rivit,
              QStringList({"Bach, der, -(e)s, Bäche", "Ball, der, -(e)s, Bälle",
                           "Bank, die, -, -en", "Bär, der, -en, -en", "Baum, der, -(e)s, Bäume",
                           "Bein, das, -(e)s, -e", "Berg, der, -(e)s, -e", "Bett, das, -(e)s, -en",
                           "Bild, das, -(e)s, -er", "Blatt, das, -(e)s, Blätter",
                           "Blume, die, -, -n", "Boot, das, -(e)s, -e", "Brief, der, -(e)s, -e"}));
    EXPECT_EQ(tila().Vieras.valittu, 0);
    // The translation belongs to the selected first row, "Bach", and is listed at once, without
    // waiting for the tick.
    EXPECT_EQ(tila().Suomi.rivit, QStringList({"puro"}));
    EXPECT_TRUE(tila().SKinfo.tyhjä()) << "the entry text waits for the selection to settle";
    // Sound numbers are counted from index 1: the first place holds 0, and the number of "Bach",
    // 12, comes after it.
    EXPECT_EQ(tila().Ääninumerot, (std::vector<std::int16_t>{0, 12}));

    kirjoita(Puoli::Vieras, "a");
    EXPECT_EQ(valittuVieras(), "Bach, der, -(e)s, Bäche");
    tikitä();
    EXPECT_EQ(tila().SKinfo.teksti(), "Sana: Bach = puro Taivutus: der, -(e)s, Bäche");
    EXPECT_FALSE(kello.käynnissä);
    // -1 means yes here: now that an entry has been shown, the side may be changed.
    EXPECT_EQ(tila().Puolenvaihto_päällä, -1);
}

TEST_F(Malli, ARefusedLetterIsTakenBackFromTypedTextOnly) {
    avaa("", 2);
    kirjoita(Puoli::Vieras, "ba");
    const QStringList rivit = tila().Vieras.rivit;
    kirjoita(Puoli::Vieras, "x");
    EXPECT_EQ(tila().Vieras.teksti, "ba") << "the letter that leaves no word is refused";
    EXPECT_EQ(tila().Vieras.rivit, rivit);

    // A search the window makes itself (arrows, back button, link) never
    // edits the box, whatever it finds.
    for (const char* sana : {"xylofon", "qq"}) {
        QString s = QString::fromUtf8(sana);
        // The result tells that nothing was found; the rows from the earlier search must stay, as
        // well as the text.
        EXPECT_FALSE(malli->hae_vieras_sanastosta(s, 0));
        EXPECT_EQ(tila().Vieras.teksti, "ba") << sana;
        EXPECT_EQ(tila().Vieras.rivit, rivit) << sana;
    }

    // The Finnish side keeps the same rule: "kiq" begins no word, so the box returns to "ki", and
    // a failed search of the model's own leaves it alone.
    malli->Ruutu_sai_fokuksen(Puoli::Suomi);
    kirjoita(Puoli::Suomi, "ki");
    kirjoita(Puoli::Suomi, "q");
    EXPECT_EQ(tila().Suomi.teksti, "ki");
    QString s = "zzz";
    EXPECT_FALSE(malli->hae_koti_sanastosta(s));
    EXPECT_EQ(tila().Suomi.teksti, "ki");
}

TEST_F(Malli, AWordTheOpeningCannotFindIsShortenedUntilItMatches) {
    // No entry begins with "Bäume", so the last letter is dropped. "Bäum" matches because ä is
    // compared as a, which leads to "Baum".
    avaa("Bäume", 2);
    EXPECT_EQ(tila().Vieras.teksti, "Bäum");
    EXPECT_EQ(valittuVieras(), "Baum, der, -(e)s, Bäume");
}

TEST_F(Malli, HomonymHintsSteerTheSearchToTheMeantEntry) {
    // Each case gives the two hints, the opening word, the row that must be selected and its
    // translations. With "Schlösser" both homonyms share one row, so the hint "lukko" shows only
    // in the order: it comes before "linna", though the vocabulary has them the other way round. A
    // hint that matches nothing, "tuoli", falls back to the first "Bank".
    const struct {
        const char* nimi;
        const char* vihjeteksti;
        const char* vihjesana;
        const char* avaussana;
        const char* rivi;
        QStringList suomeksi;
    } tapaukset[] = {
        {"no hints", "", "", "Bank", "Bank, die, -, -en", {"pankki"}},
        // The opening words are not in the vocabulary, so the hints stay.
        {"Finnish hint", "penkki", "Bank", "Bänke", "Bank, die, -, Bänke", {"penkki"}},
        {"base-form hint", "", "Buch", "Büchern", "Bücher, muoto", {"kirjat"}},
        {"hint on homonyms of one inflection",
         "lukko",
         "",
         "Schlösser",
         "Schloss, das, -es, Schlösser",
         {"lukko", "linna"}},
        {"a hint the vocabulary lacks", "tuoli", "", "Bänke", "Bank, die, -, -en", {"pankki"}},
    };
    for (const auto& t : tapaukset) {
        avaa(QString::fromUtf8(t.avaussana), 2, QString::fromUtf8(t.vihjeteksti),
             QString::fromUtf8(t.vihjesana));
        EXPECT_EQ(valittuVieras(), QString::fromUtf8(t.rivi)) << t.nimi;
        EXPECT_EQ(tila().Suomi.rivit, t.suomeksi) << t.nimi;
        // A hint left behind would steer the next search as well, though it concerns only the
        // opening.
        EXPECT_TRUE(tila().Avaus.Sanakirjan_vihjeteksti.isEmpty()) << t.nimi << ": used once";
    }
}

TEST_F(Malli, HintsAreDroppedWhenTheOpeningWordIsFound) {
    // The hints point to another word on purpose: "Ball" is found as it stands, so "penkki" and
    // "Bank" must have no effect.
    avaa("Ball", 2, "penkki", "Bank");
    EXPECT_TRUE(tila().Avaus.Sanakirjan_vihjeteksti.isEmpty());
    EXPECT_TRUE(tila().Avaus.Sanakirjan_vihjesana.isEmpty());
    EXPECT_EQ(tila().Avaus.Sanakirjan_hakulaskuri, 2) << "the opening's check and one search";
}

TEST_F(Malli, AFormThatIsNoHeadwordLeadsToItsBaseForm) {
    avaa("", 2);
    kirjoita(Puoli::Vieras, "ging");
    // "ging" is stored as a form of "gehen" and gets no row of its own, so the row of the base
    // word is selected.
    EXPECT_EQ(valittuVieras(), "gehen, geht, ging, ist gegangen");
    EXPECT_EQ(tila().Vieras.teksti, "ging") << "the box keeps what was typed";
}

TEST_F(Malli, TheBaseFormLinkShowsTheBaseAndTheBackButtonReturnsOnce) {
    avaa("", 2);
    // Typed in small letters on purpose: the search finds the capitalised "Bücher" all the same.
    kirjoita(Puoli::Vieras, "bücher");
    tikitä();
    // The link carries the entry's position in the vocabulary as text. It names the form whose
    // base is wanted, not the base itself.
    const int bücher = v.kohta("Bücher");
    EXPECT_EQ(linkki(), QString::number(bücher));
    EXPECT_EQ(tila().SKinfo_vihje, "Perusmuoto");
    // The button's pictures, as the steps below show them: 2 when it cannot be used, 0 when it is
    // ready and 1 while it is pressed.
    EXPECT_EQ(malli->kehys().palaa, 2);

    // The link data arrives here with a null character at its end; the number must be read in
    // spite of it.
    malli->Linkki_napsautettu(QString::number(bücher) + QChar(0));
    EXPECT_EQ(valittuVieras(), "Buch, das, -(e)s, Bücher");
    // -1 means that returning is possible; following the link is what turned it on.
    EXPECT_EQ(tila().Paluu_käytössä, -1);
    EXPECT_EQ(malli->kehys().palaa, 0);
    tikitä();
    EXPECT_TRUE(tila().SKinfo.teksti().startsWith("Sana: Buch = kirja"));

    malli->Palaa_painettu();
    EXPECT_EQ(malli->kehys().palaa, 1);
    // The return happens on release. Pressing alone only changes the picture of the button.
    malli->Palaa_vapautettu();
    EXPECT_EQ(valittuVieras(), "Bücher, muoto");
    EXPECT_EQ(malli->kehys().palaa, 2);
    tikitä();
    EXPECT_TRUE(tila().SKinfo.teksti().startsWith("Sana: Bücher = kirjat"));

    // One step only: the button is gone.
    malli->Palaa_painettu();
    malli->Palaa_vapautettu();
    EXPECT_EQ(valittuVieras(), "Bücher, muoto");
    EXPECT_FALSE(kello.käynnissä);
}

TEST_F(Malli, FinnishSideListsDistinctWordsAndTheirTranslations) {
    avaa("", 1);
    kirjoita(Puoli::Suomi, "l");
    EXPECT_EQ(tila().Aktiivinen, Puoli::Suomi);
    // 13 distinct words from the first that begins with the text; the two
    // entries of "lääkäri" make one row.
    ASSERT_EQ(tila().Suomi.rivit.size(), 13);
    // The rows do not end with the words in "l": "meni" follows to fill the list. On this side ä
    // sorts after u, so "lääkäri" comes after "lukko", unlike the foreign side, where "Bär" stands
    // before "Baum".
    EXPECT_EQ(tila().Suomi.rivit.mid(0, 6),
              QStringList({"lehti", "leipä", "linna", "lukko", "lääkäri", "meni"}));
    kirjoita(Puoli::Suomi, "ä");
    EXPECT_EQ(valittuSuomi(), "lääkäri");
    // One Finnish row gathers the translations of both its entries, and the sound numbers follow
    // in the same order, 8 for "Arzt" and 9 for "Ärztin".
    EXPECT_EQ(tila().Vieras.rivit, QStringList({"Arzt, der, -es, Ärzte", "Ärztin, die, -, -nen"}));
    EXPECT_EQ(tila().Ääninumerot, (std::vector<std::int16_t>{0, 8, 9}));
    tikitä();
    // The word with one trailing blank, translations joined by "£" and a blank.
    EXPECT_EQ(tila().SKinfo.teksti(),
              "Sana: lääkäri  = Arzt, der, -es, Ärzte =  Ärztin, die, -, -nen Lisätieto: "
              "naispuolinen");
}

TEST_F(Malli, FinnishSideLinkLeadsToTheBaseWordsFinnishWord) {
    avaa("", 1);
    kirjoita(Puoli::Suomi, "kirjat");
    tikitä();
    EXPECT_EQ(tila().SKinfo.teksti(), "Sana: kirjat  = Bücher, muoto Perusmuoto: kirja");
    // The link of "Bücher" leads to "Buch", but on this side the Finnish word of that base,
    // "kirja", is what gets selected.
    malli->Linkki_napsautettu(linkki());
    EXPECT_EQ(valittuSuomi(), "kirja");
    // Released without a press before it: the return depends on the release alone.
    malli->Palaa_vapautettu();
    EXPECT_EQ(valittuSuomi(), "kirjat");
}

TEST_F(Malli, PickingATranslationOnTheOtherSideShowsAndPlaysIt) {
    avaa("", 2);
    kirjoita(Puoli::Vieras, "schloss");
    // The two homonyms share one foreign row and give one translation row each, in vocabulary
    // order.
    EXPECT_EQ(tila().Suomi.rivit, QStringList({"linna", "lukko"}));
    äänet.tapahtumat.clear();
    // A click on the opposite list shows the entry at once, without a tick. Row 0 is "linna",
    // whose sound number is 32.
    malli->Rivi_napsautettu(Puoli::Suomi, 0);
    EXPECT_EQ(äänet.tapahtumat, QStringList({"stop", "32/1"}));
    EXPECT_EQ(tila().SKinfo.teksti(), "Sana: Schloss = linna Taivutus: das, -es, Schlösser");
    // The click leaves no lasting choice: the row is released again, and both focus and active
    // side remain with the foreign box.
    EXPECT_EQ(tila().Suomi.valittu, -1);
    EXPECT_EQ(tila().Kohdistus, Fokus::Vieras_ruutu);
    EXPECT_EQ(tila().Aktiivinen, Puoli::Vieras);
}

TEST_F(Malli, SideChangesOnlyOnceAnEntryWasShown) {
    avaa("", 2);
    kirjoita(Puoli::Vieras, "ba");
    // The tick is left out on purpose, so no entry has been shown and the side must not change.
    malli->Näppäin_alas(kNäppäinF3, 0, false);
    EXPECT_EQ(tila().Aktiivinen, Puoli::Vieras) << "no entry shown yet: F3 only moves the focus";
    tikitä();
    // The first F3 took the focus away, so it is brought back before the key is tried again.
    malli->Ruutu_sai_fokuksen(Puoli::Vieras);
    malli->Näppäin_alas(kNäppäinF3, 0, false);
    EXPECT_EQ(tila().Aktiivinen, Puoli::Suomi);
    EXPECT_TRUE(tila().Vieras.rivit.isEmpty());
    EXPECT_TRUE(tila().Suomi.rivit.isEmpty());
    EXPECT_TRUE(tila().SKinfo.tyhjä());
    EXPECT_EQ(tila().Vieras.teksti, "") << "the Finnish side starts with both boxes empty";
}

TEST_F(Malli, ArrowsMoveTheSelectionAndScrollAtTheEnds) {
    avaa("", 2);
    kirjoita(Puoli::Vieras, "a");
    // The thirteen rows run from "Aal" to "Bank". The form "Äpfel" has no row, and "Arm" and "arm"
    // have one each.
    ASSERT_EQ(tila().Vieras.rivit.size(), 13);
    EXPECT_EQ(tila().Vieras.rivit.first(), "Aal, der, -(e)s, -e");
    // Twelve presses go from row 0 to row 12 without scrolling; the thirteenth, below, moves the
    // list by one word. The second "Bank" shares the row of the first, so the new last row is
    // "Bär".
    for (int i = 0; i < 12; ++i)
        malli->Näppäin_alas(platform::vkDown, 0, false);
    EXPECT_EQ(tila().Vieras.valittu, 12);
    malli->Näppäin_alas(platform::vkDown, 0, false);
    EXPECT_EQ(tila().Vieras.rivit.first(), "Abend, der, -s, -e") << "one word further on";
    EXPECT_EQ(tila().Vieras.valittu, 12);
    EXPECT_EQ(valittuVieras(), "Bär, der, -en, -en");
    // The same way back: twelve presses reach row 0, the next one scrolls, and the one after that
    // finds no earlier word.
    for (int i = 0; i < 12; ++i)
        malli->Näppäin_alas(platform::vkUp, 0, false);
    EXPECT_EQ(tila().Vieras.valittu, 0);
    malli->Näppäin_alas(platform::vkUp, 0, false);
    EXPECT_EQ(tila().Vieras.rivit.first(), "Aal, der, -(e)s, -e") << "one word back";
    EXPECT_EQ(tila().Vieras.valittu, 0);
    malli->Näppäin_alas(platform::vkUp, 0, false);
    EXPECT_EQ(tila().Vieras.rivit.first(), "Aal, der, -(e)s, -e") << "the first word: nothing";
    EXPECT_EQ(tila().Vieras.teksti, "a") << "scrolling never edits the box";
}

TEST_F(Malli, FinnishArrowsScrollByOneWord) {
    avaa("", 1);
    kirjoita(Puoli::Suomi, "a");
    const QStringList alku = tila().Suomi.rivit;
    ASSERT_EQ(alku.size(), 13);
    // Twelve presses reach the last row and the thirteenth scrolls, so the old second word is now
    // first. Thirteen presses up undo both.
    for (int i = 0; i < 13; ++i)
        malli->Näppäin_alas(platform::vkDown, 0, false);
    EXPECT_EQ(tila().Suomi.rivit.first(), alku[1]);
    EXPECT_EQ(tila().Suomi.valittu, 12);
    for (int i = 0; i < 13; ++i)
        malli->Näppäin_alas(platform::vkUp, 0, false);
    EXPECT_EQ(tila().Suomi.rivit, alku);
    EXPECT_EQ(tila().Suomi.valittu, 0);
}

TEST_F(Malli, ArrowsOutsideTheBoxOnlyBringTheFocusBack) {
    avaa("", 2);
    kirjoita(Puoli::Vieras, "ba");
    // With the focus in the list, Down is spent on returning to the box. The selection stays on
    // row 0, and the result tells the window to move its focus too.
    malli->Lista_sai_fokuksen(Puoli::Vieras);
    const auto r = malli->Näppäin_alas(platform::vkDown, 0, false);
    EXPECT_EQ(r.toiminto, Näppäintoiminto::Hakuruutuun);
    EXPECT_EQ(tila().Kohdistus, Fokus::Vieras_ruutu);
    EXPECT_EQ(tila().Vieras.valittu, 0);
}

TEST_F(Malli, SoundsOfTheEntryAndOfEveryTranslation) {
    avaa("", 1);
    // "lukko" has the sound number 0 in the vocabulary; it is still handed on to the player.
    kirjoita(Puoli::Suomi, "lukko");
    äänet.tapahtumat.clear();
    malli->Näppäin_alas(kNäppäinF5, 0, false);
    EXPECT_EQ(äänet.tapahtumat, QStringList({"stop", "0/1"})) << "a single number goes as it is";

    // The box must be emptied first, since kirjoita adds to its text: the letters would otherwise
    // follow "lukko" and be refused.
    malli->Ruutu_muuttui(Puoli::Suomi, "");
    kirjoita(Puoli::Suomi, "lääkäri");
    äänet.tapahtumat.clear();
    malli->Soita_painettu();
    EXPECT_EQ(malli->kehys().soita, 1);
    // The argument tells whether the pointer was still over the button. Sounds start here and not
    // on the press, after one stop for the whole series.
    malli->Soita_vapautettu(true);
    EXPECT_EQ(äänet.tapahtumat, QStringList({"stop", "8/0", "9/1"})) << "in turn, the last flagged";

    äänet.tapahtumat.clear();
    malli->Soita_painettu();
    malli->Soita_vapautettu(false);
    EXPECT_TRUE(äänet.tapahtumat.isEmpty()) << "released outside the button";
    EXPECT_EQ(malli->kehys().soita, 0);
}

TEST_F(Malli, WithSoundsOffNothingPlays) {
    // Changed before avaa, which builds the model from these settings.
    asetukset.äänet_käytössä = false;
    avaa("Bach", 2);
    malli->Näppäin_alas(kNäppäinF5, 0, false);
    malli->Soita_painettu();
    malli->Soita_vapautettu(true);
    malli->Rivi_tuplanapsautettu(Puoli::Vieras);
    EXPECT_TRUE(äänet.tapahtumat.isEmpty());
    // The button keeps its unavailable picture even after a press and a release over it.
    EXPECT_EQ(malli->kehys().soita, 2);
}

TEST_F(Malli, CtrlKeysTypeSpecialLetters) {
    avaa("", 2);
    // Shift and Caps Lock cancel each other out: for C either one alone gives 199, while both or
    // neither give 231. S gives 223 in both its cases, and Ctrl+A, which has no special letter,
    // passes through as 1.
    const struct {
        int näppäin;
        int vaihto;
        bool caps;
        int merkki;
    } tapaukset[] = {
        {'S', platform::ctrlBit, false, 223},
        {'S', platform::ctrlBit | platform::shiftBit, true, 223},
        {'C', platform::ctrlBit, false, 231},
        {'C', platform::ctrlBit | platform::shiftBit, false, 199},
        {'C', platform::ctrlBit, true, 199},
        {'C', platform::ctrlBit | platform::shiftBit, true, 231},
        {'O', platform::ctrlBit, false, 156},
        {'O', platform::ctrlBit, true, 140},
        {'A', platform::ctrlBit, false, 1},
    };
    for (const auto& t : tapaukset) {
        // The key going down decides the letter, and the character that follows is exchanged for
        // it. Masking with 0x1f gives the control character that Ctrl produces: 'C' is 0x43 and
        // becomes 3.
        malli->Näppäin_alas(t.näppäin, t.vaihto, t.caps);
        EXPECT_EQ(malli->Näppäin_painettu(t.näppäin & 0x1f), t.merkki) << t.näppäin;
        // The exchange is used up by one character, so an ordinary letter typed next must come
        // through unchanged.
        EXPECT_EQ(malli->Näppäin_painettu('x'), 'x') << "only the next key press";
    }
}

TEST_F(Malli, EnterEmptiesTheBoxAndEscCloses) {
    avaa("Bach", 2);
    // 13 is Enter. The returned 0 means that the key is used up and no character goes on to the
    // box.
    EXPECT_EQ(malli->Näppäin_painettu(13), 0);
    EXPECT_TRUE(tila().Vieras.teksti.isEmpty());
    EXPECT_FALSE(tila().Vieras.rivit.isEmpty()) << "the list keeps its rows";
    // The opening may have left sound calls in the list; only those made by Esc are of interest.
    äänet.tapahtumat.clear();
    malli->Näppäin_alas(platform::vkEscape, 0, false);
    EXPECT_TRUE(tila().Suljettu);
    EXPECT_TRUE(äänet.tapahtumat.isEmpty()) << "Esc leaves a sound playing";
}

TEST_F(Malli, TheExitButtonClosesOnlyWhenReleasedOverIt) {
    avaa("", 2);
    malli->Poistu_painettu();
    EXPECT_EQ(malli->kehys().poistu, 1);
    malli->Poistu_vapautettu(false);
    EXPECT_FALSE(tila().Suljettu);
    malli->Poistu_painettu();
    malli->Poistu_vapautettu(true);
    EXPECT_TRUE(tila().Suljettu);
    // Exactly one stop in the whole test: neither the opening nor the release outside the button
    // made a sound call. Closing with this button stops the sounds, unlike Esc.
    EXPECT_EQ(äänet.tapahtumat, QStringList({"stop"}));
}

TEST_F(Malli, TheTooltipFollowsThePointerOnlyWhenItMoves) {
    avaa("", 2);
    malli->Osoitin_kentän_päällä({10, 10});
    EXPECT_EQ(tila().SKinfo_vihje, "Perusmuoto");
    // A move to the place already known is ignored, so the hint stays. Only a different point,
    // such as {40, 10}, counts as leaving the field and clears it.
    malli->Osoitin_liikkui({10, 10});
    EXPECT_EQ(tila().SKinfo_vihje, "Perusmuoto") << "the same movement";
    malli->Osoitin_liikkui({40, 10});
    EXPECT_TRUE(tila().SKinfo_vihje.isEmpty());
}

TEST_F(Malli, AnEmptyVocabularyFindsNothingAndRefusesEveryLetter) {
    // A vocabulary view with nothing in it. The test builds its own model on it and uses only the
    // clock, sounds and settings of the fixture.
    const Sanastonäkymä tyhjä{};
    Sanakirjamalli m(tyhjä, kello, äänet, asetukset);
    // No part of "Hund" can match, so shortening the word goes on until the box is empty; it has
    // to end there.
    m.Aseta_avaus(Sanakirjan_avaus_sanalle("Hund", 2, 0));
    m.Tarkista_avaussana();
    m.Aktivoi();
    EXPECT_TRUE(m.tila().Vieras.teksti.isEmpty());
    EXPECT_TRUE(m.tila().Vieras.rivit.isEmpty());
    m.Ruutu_sai_fokuksen(Puoli::Suomi);
    // Even a first letter is taken back when no word begins with it, which leaves the box empty
    // again.
    m.Ruutu_muuttui(Puoli::Suomi, "k");
    EXPECT_TRUE(m.tila().Suomi.teksti.isEmpty());
    // The keys and a link to a position that does not exist must pass without a sound being asked
    // for.
    m.Näppäin_alas(platform::vkDown, 0, false);
    m.Näppäin_alas(kNäppäinF5, 0, false);
    m.Linkki_napsautettu("3");
    EXPECT_TRUE(äänet.tapahtumat.isEmpty());
}

TEST(Sanakirjamalli_demo, EveryTypedBeginningIsKeptAndListsTheFirstHeadwordWithIt) {
    // The demo vocabulary: typing the first letters of any word (as searched,
    // its leading excluded words dropped) is never refused and, when the first
    // entry beginning with them is a headword, lists it on the first row. A
    // form that is not a headword leads to its base form instead, and a
    // headword whose own letters differ from the typed ones (letters the
    // collation table rewrites) is not the searched word: both are left out.
    Nollaa_sanakirja();
    const QString demo = QStringLiteral(OPSARO_DEMO_DIR) + u'/';
    std::vector<Sanastotietue> lista;
    for (const QJsonValue arvo :
         QJsonDocument::fromJson(builder::readSource(demo + "sanastoGER.json")).array()) {
        const QJsonObject o = arvo.toObject();
        // Every entry is first made as a headword; its base form and headword mark are then set
        // from the file. An entry without the "hakusana" field counts as a headword, and -1 is the
        // value for yes.
        Sanastotietue t = hs(o.value("vieras").toString(), o.value("suomi").toString(),
                             o.value("ääni").toString(), o.value("taivutus").toString());
        t.Perusmuoto = o.value("perusmuoto").toString();
        t.Hakusana = o.value("hakusana").toBool(true) ? -1 : 0;
        lista.push_back(t);
    }
    const Testisanasto v(std::move(lista),
                         builder::readSourceText(demo + "harjoitukset/poikkeussanat.txt"));
    const auto& sanasto = v.tiedot.sanasto;
    Kello kello;
    Äänet äänet;
    Sanakirjamalli malli(v.näkymä(), kello, äänet, {});
    QSet<QString> koetut;
    // Words are read from position 1; position 0 is not a word of the vocabulary.
    for (size_t p = 1; p < sanasto.size(); ++p) {
        for (int n : {1, 2, 3}) {
            // The same preparation as for a search: leading excluded words are dropped and the
            // rest is put in small letters. For a word shorter than n, left(n) gives the whole
            // word.
            const QString sana = platform::lower1252(
                exercise::Ohita_alkusanat(sanasto[p].Vieras_sana, sanasto[p].Vieras_sana.size()));
            const QString alku = sana.left(n);
            // Beginnings with a blank, those already tried and those whose sort key differs from
            // the typed letters are passed over.
            if (alku.contains(u' ') || koetut.contains(alku) ||
                Järjestysavain(alku, &v.taulu) != alku)
                continue;
            koetut.insert(alku);
            const QString avain = Järjestysavain(alku, &v.taulu);
            const Sanastotietue* ensimmäinen = nullptr;
            // Finds the expected entry by a plain walk through the vocabulary, independent of the
            // model's own search, so the two can be compared.
            for (size_t q = 1; q < sanasto.size() && !ensimmäinen; ++q) {
                const QString& w = sanasto[q].Vieras_sana;
                if (Järjestysavain(platform::lower1252(exercise::Ohita_alkusanat(w, w.size())),
                                   &v.taulu)
                        .startsWith(avain))
                    ensimmäinen = &sanasto[q];
            }
            // Emptied between the beginnings, so each is typed into an empty box and a refusal
            // could not bring back the previous one.
            malli.Ruutu_muuttui(Puoli::Vieras, QString());
            malli.Ruutu_muuttui(Puoli::Vieras, alku);
            ASSERT_EQ(malli.tila().Vieras.teksti, alku) << "a beginning of a word is never refused";
            ASSERT_GE(malli.tila().Vieras.valittu, 0) << alku.toStdString();
            // When the first match is a form without a row of its own, the model goes to its base
            // word, so the first row cannot be foretold from this entry.
            if (!ensimmäinen || ensimmäinen->Hakusana != -1) continue;
            const QString odotus = ensimmäinen->Vieras_sana;
            // The row also carries the inflection, so only the part before the first comma is
            // compared: "Bach, der, ..." gives "Bach".
            EXPECT_EQ(malli.tila().Vieras.rivit[0].section(u',', 0, 0), odotus)
                << alku.toStdString();
        }
    }
    // Guards against an empty success: if the vocabulary failed to load or nearly everything was
    // passed over, the loop would have checked next to nothing.
    EXPECT_GE(koetut.size(), 300);
}

} // namespace sanakirjamalli_testit
