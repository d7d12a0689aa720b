// Templates and placeholders: loading, Korvaa_kenttä, Etsi_ja_sisennä and Sovita_teksti.
#include "help/tekstipohjat.h"
#include "help/ui/tekstin_sovitus.h"

#include "builder/builder.h"
#include "common/testing.h"
#include "platform/richtext_view.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace platform;
using help::Korvaa_kenttä;

namespace {

// Flags passed to Korvaa_kenttä count as true only at -1. A plain 1 is read as false, which some
// calls below check on purpose.
constexpr int T = -1; // true
// Blue is the high byte, so these colour values run blue, green, red from the top down. The green
// 0x008000 reads the same in either direction.
constexpr std::uint32_t sininen = 0xFF0000;

// A small template with coloured placeholders, as the data builder stores it.
const char* pohja = R"(<?xml version="1.0"?>
<richtext version="1">
  <p><r b="1">Raportti</r><r> </r><r color="#008000">&lt;Pvm&gt;</r></p>
  <p><r>Oppilas: &lt;Oppilas&gt;</r></p>
  <p><r>Lisävihje:</r></p>
  <p><r>&lt;LISÄVIHJE&gt;</r></p>
  <p><r>Loppu &lt;Pvm&gt;</r></p>
</richtext>
)";

// The helper has to return void because a failing ASSERT leaves with a bare return. It leaves only
// the helper, so the calling test would go on with whatever d holds.
void lataa(RichDocument& d) {
    ASSERT_TRUE(d.load(pohja));
}

} // namespace

TEST(Tekstipohjat, TemplateIsLoadedFromTheDataFolderAndDeciphered) {
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/Data/");
    // The name given to Lataa_tekstipohja sits between "TXpohja" and ".TX", so "AUKKO" must find
    // TXpohjaAUKKO.TX. The file is written in the enciphered form that the loader expects.
    testing_support::writeFile(data + QStringLiteral("TXpohjaAUKKO.TX"),
                               builder::storedDocument(pohja));
    // Konteksti() is shared by the whole process and the value stays after the test. Each test
    // that loads a template therefore sets Data itself, with the closing slash.
    startup::Konteksti().Ohjelma_asetukset.Data = data;
    RichDocument d;
    EXPECT_TRUE(help::Lataa_tekstipohja(d, QStringLiteral("AUKKO")));
    // The three runs of the first paragraph join without gaps, the &lt; and &gt; entities become
    // real angle brackets, and the end of the paragraph becomes one line break.
    EXPECT_TRUE(d.text().startsWith(QStringLiteral("Raportti <Pvm>\n")));
    // A missing template gives an empty document and no message.
    testing_support::FakeMessages messages;
    // The return value is true here as well, so a caller can't tell a missing template from a
    // loaded one by it.
    EXPECT_TRUE(help::Lataa_tekstipohja(d, QStringLiteral("OSUMA")));
    // d still held the AUKKO text before this call. Length 0 therefore shows that the document was
    // emptied and not just left alone.
    EXPECT_EQ(d.length(), 0);
    EXPECT_TRUE(messages.shown.empty());
}

// A template whose pictures name a pipe or a device loads at once and reads
// neither: pictures without a package come only from the picture folders.
TEST(Tekstipohjat, TemplatePicturesNeverReadAPipeOrADevice) {
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/Data/");
    const QString putki = dir.path() + QStringLiteral("/putki");
    // Opening a pipe for reading waits until somebody writes to it, and nobody does here. A loader
    // that touched it would hang the test instead of failing an expectation.
    ASSERT_EQ(::mkfifo(QFile::encodeName(putki).constData(), 0600), 0);
    // QString::arg fills every %1 with the same path, so the pipe is named both by the fixed
    // picture and by the one in the text. /dev/zero is the opposite trap: it opens at once but has
    // no end.
    const QByteArray lähde = QStringLiteral(R"(<?xml version="1.0"?>
<richtext version="1">
  <fixed member="%1" x="0" y="0"/>
  <p><r>Kuva </r><img member="%1"/><img member="/dev/zero"/><r> loppu</r></p>
</richtext>
)")
                                 .arg(putki)
                                 .toUtf8();
    testing_support::writeFile(data + QStringLiteral("TXpohjaOSUMA.TX"),
                               builder::storedDocument(lähde));
    startup::Konteksti().Ohjelma_asetukset.Data = data;
    // The pipe lies in an allowed folder, so the folder rule alone does not explain why it is left
    // unread.
    platform::allowPictureFolder(dir.path());
    RichTextView näkymä;
    näkymä.resize(200, 100);
    EXPECT_TRUE(help::Lataa_tekstipohja(näkymä.document(), QStringLiteral("OSUMA")));
    // The 13 characters are "Kuva " (5), one for each of the two pictures in the text (2) and "
    // loppu" (6). The fixed picture takes up no character position.
    EXPECT_EQ(näkymä.document().length(), 13);
    // The fixed picture stays listed even though nothing could be read for it.
    EXPECT_EQ(näkymä.document().fixedPictures().size(), 1u);
    // Painting draws the fixed picture again: still nothing is read.
    näkymä.show();
    // grab() renders the widget at once. show() alone would only schedule the painting, which
    // might not happen before the test ends.
    näkymä.grab();
    // The allowed folders outlive this test, so they are put back before other tests run.
    platform::resetPictureFolders();
}

TEST(Tekstipohjat, OnceReplacesTheFirstOccurrenceInItsOwnColour) {
    RichDocument d;
    lataa(d);
    // With every flag 0 only the first hit is replaced, and colour 0 means that the placeholder's
    // own colour is kept. The <Pvm> on the last line must survive.
    Korvaa_kenttä(d, "<Pvm>", "1.2.2026", 0, 0, 0, 0, 0, "", 0, 0);
    EXPECT_EQ(d.text(),
              QStringLiteral(
                  "Raportti 1.2.2026\nOppilas: <Oppilas>\nLisävihje:\n<LISÄVIHJE>\nLoppu <Pvm>"));
    // "Raportti " is 9 characters long, so position 9 is the first character of the date, where
    // the green placeholder began.
    d.select(9, 1);
    EXPECT_EQ(d.foreColor(), 0x008000u);
    EXPECT_EQ(d.selLength(), 1);
    // A colour other than 0 overrides the one found in the text.
    Korvaa_kenttä(d, "<Oppilas>", "Anna", 0, 0, 0, sininen, 0, "", 0, 1 /* 1 is not true */);
    // The first line is 9 + 8 = 17 characters, its break is at 17, and "Oppilas: " fills 18 to 26.
    // "Anna" therefore starts at 27.
    d.select(27, 4);
    EXPECT_EQ(d.selText(), QStringLiteral("Anna"));
    EXPECT_EQ(d.foreColor(), sininen);
    EXPECT_FALSE(d.bold());
}

TEST(Tekstipohjat, AllModeReplacesEveryOccurrenceAndNeverLoops) {
    RichDocument d;
    lataa(d);
    // The new text contains the placeholder itself. If inserted text were searched again, this
    // call would never finish.
    Korvaa_kenttä(d, "<Pvm>", "<Pvm> ja <Pvm>", 0, T, 0, 0, 0, "", 0, 0);
    // Two hits, each replaced once by a text with two placeholders, give 2 * 2 = 4.
    EXPECT_EQ(d.text().count(QStringLiteral("<Pvm>")), 4);
    EXPECT_EQ(d.text().count(QStringLiteral("<Pvm> ja <Pvm>")), 2);
    // A learner name holding a placeholder is not rewritten by a later call.
    RichDocument e;
    lataa(e);
    Korvaa_kenttä(e, "<Oppilas>", "<Pvm>", 0, 0, 0, 0, 0, "", 0, 0);
    // The two real dates are filled in although the <Pvm> that came in as a name lies between
    // them. The protection of inserted text thus lasts beyond the call that inserted it.
    Korvaa_kenttä(e, "<Pvm>", "3.4.2026", 0, T, 0, 0, 0, "", 0, 0);
    EXPECT_EQ(e.text(),
              QStringLiteral(
                  "Raportti 3.4.2026\nOppilas: <Pvm>\nLisävihje:\n<LISÄVIHJE>\nLoppu 3.4.2026"));
}

// Hits that a replacement completes with the text before it are found too,
// as when every search starts from the beginning; long runs are filled
// whole, plain and as links.
TEST(Tekstipohjat, AllModeFindsEveryHitItsReplacementsLeave) {
    struct Case {
        const char* kuvaus;
        QString teksti;
        const char* kenttä;
        const char* uusi;
        int linkkinä;
        int rivinvaihdot;
        QString odotettu;
    };
    // The 300 lines are built in step with their expected result, so one missed or doubly filled
    // hit shows as a difference.
    QString pitkä, pitkäValmis;
    for (int i = 1; i <= 300; ++i) {
        pitkä += QStringLiteral("Rivi %1: <T> pistettä\n").arg(i);
        pitkäValmis += QStringLiteral("Rivi %1: 87 pistettä\n").arg(i);
    }
    // Removing the inner <P> of "x<<P>P>y" leaves "x<P>y", a new hit that must go too, giving
    // "xy". With "Q" as the new text, "<<P>P>" becomes "<QP>", which holds no placeholder, so the
    // work stops there.
    const Case cases[] = {
        {"an emptied hit leaves one before it", "aabb", "ab", "", 0, 0, ""},
        {"nested placeholder", "x<<P>P>y", "<P>", "", 0, 0, "xy"},
        {"nested, replaced by text", "<<P>P>", "<P>", "Q", 0, 0, "<QP>"},
        {"three in a row", "<P><P><P>", "<P>", "-", 0, 0, "---"},
        {"whole lines go", "a\n<P>\nb\n<P>\nc", "<P>", "", 0, 1, "a\nb\nc"},
        {"a long report", pitkä, "<T>", "87", 0, 0, pitkäValmis},
        {"a long report of links", pitkä, "<T>", "87", T, 0, pitkäValmis},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kuvaus);
        RichDocument d;
        d.setText(c.teksti);
        Korvaa_kenttä(d, QString::fromUtf8(c.kenttä), QString::fromUtf8(c.uusi), c.linkkinä, T, 0,
                      0, 0, QStringLiteral("L"), c.rivinvaihdot, 0);
        EXPECT_EQ(d.text(), c.odotettu);
        // Only the last row asks for links. There each of the 300 hits must have become a field of
        // its own, holding just the new text.
        if (c.linkkinä == T) {
            const std::vector<int> ids = d.fieldIds();
            ASSERT_EQ(ids.size(), 300u);
            for (int id : ids)
                ASSERT_EQ(d.fieldText(id), QStringLiteral("87"));
        }
    }
}

TEST(Tekstipohjat, LinksBecomeFieldsWithKindAndData) {
    RichDocument d;
    d.setText(QStringLiteral("<A> x <A> y <A>"));
    // The three T values ask for a link, for every occurrence and for the kind. A kind argument of
    // -1 is stored as field kind 2, while 1 is stored as kind 1, as the next call shows.
    Korvaa_kenttä(d, "<A>", "Kap", T, T, T, 0, 0, QStringLiteral("12"), 0, 0);
    EXPECT_EQ(d.text(), QStringLiteral("Kap x Kap y Kap"));
    std::vector<int> ids = d.fieldIds();
    ASSERT_EQ(ids.size(), 3u);
    for (int id : ids) {
        EXPECT_EQ(d.fieldKind(id), 2);
        EXPECT_EQ(d.fieldData(id), QStringLiteral("12"));
        EXPECT_EQ(d.fieldText(id), QStringLiteral("Kap"));
    }
    RichDocument e;
    e.setText(QStringLiteral("Aihe: <V1>."));
    Korvaa_kenttä(e, "<V1>", "Verbit", T, 0, 1 /* kind 1 */, sininen, T, QStringLiteral("R12"), 0,
                  0);
    // nextField(0) starts before the first field and gives its id. With no field in the document
    // it gives 0, which the last part of this test relies on.
    const int id = e.nextField(0);
    EXPECT_EQ(e.fieldKind(id), 1);
    EXPECT_EQ(e.fieldText(id), QStringLiteral("Verbit"));
    // The length 6 is that of "Verbit", so the whole field is selected and nothing after it.
    e.select(e.fieldStart(id), 6);
    EXPECT_EQ(e.foreColor(), sininen);
    EXPECT_EQ(e.underline(), Underline::Single);
    // fieldEnd is the position just past the field. One character from there is the full stop,
    // which must not pick up the link's underline.
    e.select(e.fieldEnd(id), 1);
    EXPECT_EQ(e.underline(), Underline::None);
    // A plain replacement asked to be blue and underlined gets both.
    RichDocument g;
    g.setText(QStringLiteral("Aihe: <P1>."));
    Korvaa_kenttä(g, "<P1>", "Verbit", 0, 0, 0, sininen, T, "", 0, 0);
    // "Aihe: " is 6 characters and "Verbit" another 6, so the replaced text covers 6 to 11 and the
    // full stop is at 12.
    g.select(6, 6);
    EXPECT_EQ(g.foreColor(), sininen);
    EXPECT_EQ(g.underline(), Underline::Single);
    g.select(12, 1);
    EXPECT_EQ(g.underline(), Underline::None);
    // Linkkinä 1 counts as false: plain text.
    RichDocument f;
    f.setText(QStringLiteral("<A>"));
    Korvaa_kenttä(f, "<A>", "B", 1, 0, 0, 0, 0, "", 0, 0);
    EXPECT_EQ(f.nextField(0), 0);
    EXPECT_EQ(f.text(), QStringLiteral("B"));
}

TEST(Tekstipohjat, LongPlaceholdersAreFoundByTheirStart) {
    // The lengths lie just below, at and above 100. In each case the whole placeholder must go,
    // with no tail of x characters left behind.
    for (int pituus : {99, 100, 120}) {
        SCOPED_TRACE(pituus);
        // The two brackets are part of the length, hence pituus - 2 characters between them.
        const QString kenttä =
            QStringLiteral("<") + QString(pituus - 2, u'x') + QStringLiteral(">");
        RichDocument d;
        d.setText(QStringLiteral("a ") + kenttä + QStringLiteral(" b"));
        Korvaa_kenttä(d, kenttä, "Z", 0, 0, 0, 0, 0, "", 0, 0);
        EXPECT_EQ(d.text(), QStringLiteral("a Z b"));
        // Not in the document: nothing changes, also with the line end taken.
        Korvaa_kenttä(d, kenttä, "Q", 0, 0, 0, 0, 0, "", 1, 0);
        EXPECT_EQ(d.text(), QStringLiteral("a Z b"));
    }
}

TEST(Tekstipohjat, TakingTheLineEndRemovesAWholeLine) {
    struct Case {
        QString alussa, kenttä, odotus;
        int rivinvaihdot;
    };
    // With 1, the placeholder goes together with the break after it, and blanks, tabs and further
    // breaks next to that break go too. With 2, one more character before the break is taken, here
    // the colon. In the last row five breaks follow: four go along with the tab, and the fifth
    // stays as an empty line.
    const std::vector<Case> cases = {
        {"Otsikko\nLisävihje\n<L>\nSeuraava", "Lisävihje", "Otsikko\n<L>\nSeuraava", 1},
        {"Otsikko\nLisävihje:\n<L>\nSeuraava", "Lisävihje", "Otsikko\n<L>\nSeuraava", 2},
        {"Otsikko\nLisävihje \n\n\tSeuraava", "Lisävihje", "Otsikko\nSeuraava", 1},
        {"Otsikko\nLisävihje", "Lisävihje", "Otsikko\n", 1},             // no line break follows
        {"Lisävihje jatkuu pitkään", "Lisävihje", " jatkuu pitkään", 1}, // only the placeholder
        {"Otsikko\n<L>\n\n\n\nSeuraava", "<L>", "Otsikko\nSeuraava", 1}, // four breaks at most
        {"Otsikko\n<L>\n\t\n\n\n\nSeuraava", "<L>", "Otsikko\n\nSeuraava", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alussa.toStdString());
        RichDocument d;
        d.setText(c.alussa);
        // The new text is empty, so whatever is left of the line comes from the line-end handling
        // alone.
        Korvaa_kenttä(d, c.kenttä, "", 0, 0, 0, 0, 0, "", c.rivinvaihdot, 0);
        EXPECT_EQ(d.text(), c.odotus);
    }
}

TEST(Tekstipohjat, EtsiJaSisennäMakesCopiesThatKorvaaFillsInOrder) {
    RichDocument d;
    d.setText(QStringLiteral("Synonyymit\n<S>\nLoppu"));
    // "Synonyymit" and its break take positions 0 to 10, so <S> is at 11 to 13. It is coloured
    // first so that the copies can be checked for the same colour.
    d.select(11, 3);
    d.setForeColor(0x008000);
    // The count is the total, not the number of copies: 3 keeps the existing <S> and adds two,
    // each on a new line behind a tab.
    help::Etsi_ja_sisennä(d, "<S>", 3);
    // The line after the list keeps its place.
    EXPECT_EQ(d.text(), QStringLiteral("Synonyymit\n<S>\n\t<S>\n\t<S>\nLoppu"));
    // The first copy begins at 16, after the break at 14 and the tab at 15, so position 17 lies
    // inside it.
    d.select(17, 3);
    EXPECT_EQ(d.foreColor(), 0x008000u);
    // Each call without the all flag takes the first <S> still left, so calls made in list order
    // fill the list from top to bottom.
    Korvaa_kenttä(d, "<S>", "eins", 0, 0, 0, 0, 0, "", 0, 0);
    Korvaa_kenttä(d, "<S>", "", 0, 0, 0, 0, 0, "", 1, 0); // an empty item goes with its line
    // The empty second item took the break and the tab after it along. The third <S> has moved up
    // behind the second line's own tab, which is why exactly one tab stands before "drei".
    Korvaa_kenttä(d, "<S>", "drei", T, 0, T, 0, 0, "7", 0, 0);
    EXPECT_EQ(d.text(), QStringLiteral("Synonyymit\neins\n\tdrei\nLoppu"));
    RichDocument e;
    e.setText(QStringLiteral("x\n<S>\ny"));
    // A count of 0 leaves the placeholder in place. It does not remove it.
    help::Etsi_ja_sisennä(e, "<S>", 0);
    EXPECT_EQ(e.text(), QStringLiteral("x\n<S>\ny"));
    // A placeholder that does not occur changes nothing, whatever the count.
    help::Etsi_ja_sisennä(e, "<Q>", 2);
    EXPECT_EQ(e.text(), QStringLiteral("x\n<S>\ny"));
}

TEST(Tekstipohjat, SovitaTekstiLowersTheSizeUntilTheTextFits) {
    // The parent is declared before the view so that the view is destroyed first and detaches
    // itself. In the other order the parent would delete a child that lives on the stack.
    QWidget parent;
    parent.resize(300, 200);
    RichTextView view(&parent);
    view.setGeometry(0, 0, 300, 80);
    PageSetup p;
    // Page measures are in twips and widget measures in pixels. With all margins 0 the text wraps
    // at 280 pixels, inside the control's 300.
    p.width = 280 * kTwipsPerPixel;
    p.left = p.right = p.top = p.bottom = 0;
    view.document().setPage(p);
    parent.show();
    // Sets a starting size, fits the text and returns the size it ended at. formatSelection is off
    // while the size is set or read, and on again before Sovita_teksti is called, so each call
    // starts from the same state.
    auto sovita = [&](const QString& teksti, double koko) {
        view.document().setText(QStringLiteral("x"));
        view.document().formatSelection = false;
        view.document().setFontSize(koko);
        view.document().formatSelection = true;
        help::Sovita_teksti(view, teksti);
        view.document().formatSelection = false;
        const double tulos = view.document().fontSize();
        view.document().formatSelection = true;
        return tulos;
    };
    // A short text keeps the size; spaces around it go.
    EXPECT_EQ(sovita(QStringLiteral("  Lyhyt teksti.  "), 14), 14);
    EXPECT_EQ(view.document().text(), QStringLiteral("Lyhyt teksti."));
    // No field is left in the document after the fitting.
    EXPECT_EQ(view.document().nextField(0), 0);
    EXPECT_EQ(view.document().selLength(), 0);
    // The size set on an empty control is the one the text starts from.
    view.document().setText(QString());
    view.document().formatSelection = false;
    view.document().setFontSize(16);
    view.document().formatSelection = true;
    help::Sovita_teksti(view, QStringLiteral("Lyhyt."));
    view.document().formatSelection = false;
    EXPECT_EQ(view.document().fontSize(), 16);
    view.document().formatSelection = true;
    // A long text gets smaller until its end is within the control.
    const QString pitkä =
        QStringLiteral("Tämä on pitkä palauteteksti, joka ei mahdu ikkunaan alkuperäisellä "
                       "fonttikoolla, vaan koko pienenee pisteen kerrallaan.\r\n");
    const double koko = sovita(pitkä, 20);
    EXPECT_LT(koko, 20);
    EXPECT_GE(koko, help::Pienin_fonttikoko);
    // The text ends in a line break, so the last full stop is used as the last visible character
    // instead of the last position.
    const int loppu = int(view.document().text().lastIndexOf(u'.'));
    // This is a lambda because the bottom edge moves with the font size. It is measured again
    // after the size has been raised below.
    auto alareuna = [&] { return view.lineTop(loppu) + view.lineHeight(loppu); };
    EXPECT_LE(alareuna(), view.height() * kTwipsPerPixel);
    // One point bigger would not fit: the size was lowered only as far as needed.
    view.document().formatSelection = false;
    view.document().setFontSize(koko + 1);
    view.document().formatSelection = true;
    EXPECT_GT(alareuna(), view.height() * kTwipsPerPixel);
    // A text that never fits stops at the floor.
    EXPECT_EQ(sovita(pitkä.repeated(20), 12), help::Pienin_fonttikoko);
    // Only spaces are trimmed to an empty text, so there is no end to measure and no field may be
    // left behind.
    sovita(QStringLiteral("   "), 12);
    EXPECT_EQ(view.document().length(), 0);
    EXPECT_TRUE(view.document().fieldIds().empty());
}

// Whatever the shape of the text's last line, the control shows the text
// once: the field laid over its end never puts text of its own in.
TEST(Tekstipohjat, SovitaTekstiShowsTheTextOnceWhateverItsLastLine) {
    QWidget parent;
    parent.resize(300, 200);
    RichTextView view(&parent);
    view.setGeometry(0, 0, 300, 80);
    PageSetup sivu;
    sivu.width = 280 * kTwipsPerPixel;
    sivu.left = sivu.right = sivu.top = sivu.bottom = 0;
    view.document().setPage(sivu);
    parent.show();
    // "\r\n", a lone "\r" and "\n" each come out as one "\n", and breaks at the end are kept
    // although spaces there are trimmed. The last lines vary from empty to 8 characters, and
    // "kaksi" also occurs earlier, so the end can't be found by searching for its text.
    const struct {
        const char* teksti;
        const char* näkyy;
    } tapaukset[] = {
        {"Hyvin meni \u00a73%%%\r\nHyv\u00e4!", "Hyvin meni \u00a73%%%\nHyv\u00e4!"},
        {"Rivi yksi\r\nkaksi", "Rivi yksi\nkaksi"},
        {"Rivi yksi\r\nA", "Rivi yksi\nA"},
        {"Rivi yksi\r\n1234567", "Rivi yksi\n1234567"},
        {"Rivi yksi\r\n12345678", "Rivi yksi\n12345678"},
        {"kaksi kaksi\nkaksi", "kaksi kaksi\nkaksi"},
        {"Loppu.\r\n", "Loppu.\n"},
        {"Yksi\r\n\r\nB\r\n\r\n", "Yksi\n\nB\n\n"},
        {"\r\n\r\n", "\n\n"},
        {"Pitk\u00e4 ensimm\u00e4inen rivi\rx", "Pitk\u00e4 ensimm\u00e4inen rivi\nx"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        // Text and size are set afresh in each round, otherwise a size lowered by one row would be
        // the start for the next.
        view.document().setText(QStringLiteral("x"));
        view.document().formatSelection = false;
        view.document().setFontSize(12);
        view.document().formatSelection = true;
        help::Sovita_teksti(view, QString::fromUtf8(t.teksti));
        EXPECT_EQ(view.document().text(), QString::fromUtf8(t.näkyy));
        EXPECT_TRUE(view.document().fieldIds().empty());
        EXPECT_EQ(view.document().selLength(), 0);
    }
    // A text too long for the control whose last line is short still gets
    // smaller until that line is within the control.
    const QString pitkä = QStringLiteral("Pitk\u00e4 palauteteksti, joka ei mahdu ikkunaan "
                                         "alkuper\u00e4isell\u00e4 fonttikoolla.\r\nHyv\u00e4!");
    view.document().formatSelection = false;
    view.document().setFontSize(20);
    view.document().formatSelection = true;
    help::Sovita_teksti(view, pitkä);
    EXPECT_EQ(view.document().text().count(QStringLiteral("Hyv\u00e4!")), 1);
    // This text has no break at its end, so the last position is its last visible character, the
    // exclamation mark.
    const int loppu = view.document().length() - 1;
    EXPECT_LE(view.lineTop(loppu) + view.lineHeight(loppu), view.height() * kTwipsPerPixel);
    view.document().formatSelection = false;
    EXPECT_LT(view.document().fontSize(), 20);
}

TEST(Tekstipohjat, NulCharactersAreRemovedFromLinkData) {
    // A QString can hold NUL characters, and the text must not be cut at the first one: the "3"
    // between the two has to survive.
    EXPECT_EQ(
        help::Poista_nollamerkit(QStringLiteral("12") + QChar(0) + QStringLiteral("3") + QChar(0)),
        QStringLiteral("123"));
}
