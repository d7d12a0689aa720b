// The entry text of the dictionary window: its parts, colours and link, and
// how it is fitted under the lists.
#include "dictionary/sanakirjan_sana.h"

#include "media/ikkunan_kehys.h"
#include "platform/colors.h"

#include <gtest/gtest.h>

using namespace dictionary;

namespace {

// A label is white and plain, with no link data.
Sanatekstin_osa nimi(const char* teksti) {
    return {QString::fromUtf8(teksti), kSanatekstiValkoinen, false, false, false, {}};
}

// A value is bold in its own colour; only the base form is also underlined and linked, so its rows
// spell that part out in full.
Sanatekstin_osa osa(const char* teksti, std::uint32_t väri) {
    return {QString::fromUtf8(teksti), väri, true, false, false, {}};
}

} // namespace

// The parts come out as word, translation, Lisätieto, Taivutus, Perusmuoto, which is not the order
// of the arguments: there the extra information follows the base form. An empty argument drops its
// label too, and the closing number becomes the link data as text, 17 giving "17".
TEST(Sanakirjan_sana, PartsInOrderWithTheirLabelsAndColours) {
    // This sign between translations is bold, unlike the plain " = " between the word and its
    // first translation. The split at £ keeps the blank after it, so "pankki£ penkki" gives
    // "pankki" and " penkki".
    const Sanatekstin_osa erotin{" = ", kSanatekstiValkoinen, true, false, false, {}};
    const struct {
        const char* nimi;
        Sanateksti sana;
        std::vector<Sanatekstin_osa> osat;
    } tapaukset[] = {
        {"word and translation",
         Muodosta_sanakirjan_sana("Hund", "koira", "", "", "", 4),
         {nimi("Sana: "), osa("Hund", kSanatekstiSana), nimi(" = "),
          osa("koira", kSanatekstiSana)}},
        {"every part; the base form links to the entry shown",
         Muodosta_sanakirjan_sana("ging", "meni", "imperfekti", "gehen", "vgl. gehen", 17),
         {nimi("Sana: "),
          osa("ging", kSanatekstiSana),
          nimi(" = "),
          osa("meni", kSanatekstiSana),
          nimi(" Lisätieto: "),
          osa("vgl. gehen", kSanatekstiLisätieto),
          nimi(" Taivutus: "),
          osa("imperfekti", kSanatekstiTaivutus),
          nimi(" Perusmuoto: "),
          {"gehen", kSanatekstiPerusmuoto, true, true, true, "17"}}},
        {"translations joined by £",
         Muodosta_sanakirjan_sana("Bank", "pankki£ penkki£ x", "", "", "", 2),
         {nimi("Sana: "), osa("Bank", kSanatekstiSana), nimi(" = "), osa("pankki", kSanatekstiSana),
          erotin, osa(" penkki", kSanatekstiSana), erotin, osa(" x", kSanatekstiSana)}},
        {"only a base form",
         Muodosta_sanakirjan_sana("", "", "", "Haus", "", 3),
         {nimi(" Perusmuoto: "), {"Haus", kSanatekstiPerusmuoto, true, true, true, "3"}}},
        {"nothing", Muodosta_sanakirjan_sana("", "", "", "", "", 0), {}},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(t.sana.osat, t.osat) << t.nimi;
}

TEST(Sanakirjan_sana, WrittenDocumentCarriesTheLinkField) {
    platform::RichDocument d;
    // Old text is put in first to show that writing replaces the content and does not append to
    // it.
    d.setText("vanha teksti");
    Kirjoita_sanakirjan_sana(d, Muodosta_sanakirjan_sana("ging", "meni", "", "gehen", "", 17));
    EXPECT_EQ(d.text(), "Sana: ging = meni Perusmuoto: gehen");
    const auto kentät = d.fieldIds();
    // This has to be an ASSERT, since the lines below index kentät[0].
    ASSERT_EQ(kentät.size(), 1u);
    EXPECT_EQ(d.fieldText(kentät[0]), "gehen");
    EXPECT_EQ(d.fieldKind(kentät[0]), 1);
    EXPECT_EQ(d.fieldData(kentät[0]), "17");
    // Colour, bold and underline are read from the current selection, so each select must come
    // before its checks. The 5 is the length of "gehen".
    d.select(d.fieldStart(kentät[0]), 5);
    EXPECT_EQ(d.foreColor(), kSanatekstiPerusmuoto);
    EXPECT_TRUE(d.bold());
    EXPECT_EQ(d.underline(), platform::Underline::Single);
    // "Sana: " takes positions 0 to 5, so "ging" is the four characters from 6.
    d.select(6, 4);
    EXPECT_EQ(d.foreColor(), kSanatekstiSana);
    d.select(0, 5);
    EXPECT_EQ(d.foreColor(), kSanatekstiValkoinen);
    EXPECT_FALSE(d.bold());
}

TEST(Sanakirjan_sana, EveryPartReadsOnTheWindowsPanel) {
    // Every part with its label, and the link, on the panel the window shows them on.
    platform::RichDocument d;
    // The third argument is the background the text will stand on. The £ in the translation brings
    // the separator sign into the check as well.
    Kirjoita_sanakirjan_sana(
        d, Muodosta_sanakirjan_sana("ging", "meni£kulki", "gehen", "gehen", "epäsäännöllinen", 17),
        media::Paneelin_pohja);
    const QString teksti = d.text();
    // With an empty text the loop would check nothing and the test would pass.
    ASSERT_FALSE(teksti.isEmpty());
    for (int p = 0; p < teksti.size(); ++p) {
        // Blanks draw nothing, so their colour does not matter.
        if (teksti[p].isSpace()) continue;
        d.select(p, 1);
        // The document gives its colour in BGR order, which must be turned into a QColor before
        // the contrast is measured.
        const QColor väri = platform::colorFromBgr(d.foreColor());
        EXPECT_GE(platform::Kontrasti(väri, media::Paneelin_pohja), platform::kLuettava_kontrasti)
            << p << " " << teksti.mid(p, 8).toStdString() << " " << väri.name().toStdString();
    }
    // A colour that reads keeps its hue.
    d.select(0, 1);
    // Position 0 is the S of the white label "Sana: ", which must come back exactly as it was, not
    // merely readable.
    EXPECT_EQ(d.foreColor(), kSanatekstiValkoinen);
}

// Ten characters measure 1000 at 10 points and just fit a width of 1000. At 999 they drop to 8
// points, where 800 fits one line. Twenty measure 1600 at 8 points, within two lines of 1000;
// thirty measure 2400 and exceed them, which changes only the last field, from 0 to 2.
TEST(Sanakirjan_sana, TextIsFittedAtTenOrEightPoints) {
    // A measure of 100 twips a character at 10 points, 80 at 8.
    const Tekstinleveys mittaa = [](const QString& t, double pt) {
        // Any size other than exactly 10 is measured as 8 points.
        return static_cast<int>(t.size() * (pt == 10 ? 100 : 80));
    };
    // The row with two blanks on each side would measure 1400 untrimmed and miss the 10 point
    // size.
    const QString kymmenen(10, u'x');
    const struct {
        const char* nimi;
        QString teksti;
        int leveys;
        Sanatekstin_sijoitus odotus;
    } tapaukset[] = {
        {"fits at 10 points", kymmenen, 1000, {2400, 350, 10, -1}},
        {"blanks around do not count", "  " + kymmenen + "  ", 1000, {2400, 350, 10, -1}},
        {"nothing", "", 1000, {2400, 350, 10, -1}},
        {"one line at 8 points", kymmenen, 999, {2420, 330, 8, 0}},
        {"two lines at 8 points", kymmenen + kymmenen, 1000, {2310, 475, 8, 0}},
        {"more than two lines", QString(30, u'x'), 1000, {2310, 475, 8, 2}},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(Sovita_sanakirjan_sana(t.teksti, t.leveys, mittaa), t.odotus) << t.nimi;
}
