// The engine's rules as plain functions: keys and deletions, the word
// finder, the placeholder count, the label overlap pass, the subtype and
// its switches, the gap number of a marker and the sound numbers.
#include "exercise/harjoitustila.h"
#include "fixture.h"

#include "exercise/aiheluettelo.h"
#include "exercise/nykyinen_harjoitus.h"
#include "gapfill/aanikohdat.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/aukkotila.h"
#include "gapfill/aukkotyyppi.h"
#include "gapfill/muotoilu.h"
#include "gapfill/nappaimet.h"
#include "gapfill/sanahaku.h"
#include "platform/cp1252.h"
#include "platform/keys.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

#include <optional>

namespace gapfill_tests {
namespace {

using namespace gapfill;

// Caret and selection are positions in the whole text, and the result is clipped to the inside of
// the gap. A selection of 4 from 9 covers 9..12, of which only 11 and 12 lie inside, so the range
// becomes 11 with length 2. A selection of 5 from 14 is cut to 14 and 15, which spares the closing
// character at 16.
TEST(Saannot, BackspaceAndDeleteNeverCrossAGapBoundary) {
    // A gap at 10..17: bounding characters at 10 and 16, inside 11..15.
    const int alku = 10, loppu = 17;
    const struct {
        const char* nimi;
        bool askelpalautin;
        int kohdistin;
        int valinta;
        int pituus; // of the gap's saved text
        // An empty result means the key has nothing it may delete. In a filled one the third
        // number equals the first in each row here, for Backspace as for Delete.
        std::optional<Poisto> tulos;
    } tapaukset[] = {
        {"Backspace at the inside start", true, 11, 0, 7, std::nullopt},
        {"Backspace removes the letter before", true, 13, 0, 7, Poisto{12, 1, 12}},
        {"Backspace removes a selection", true, 12, 2, 7, Poisto{12, 2, 12}},
        {"Backspace with a selection at the inside start", true, 11, 1, 7, Poisto{11, 1, 11}},
        {"Backspace with a selection over the last character", true, 14, 5, 7, Poisto{14, 2, 14}},
        {"Backspace with a selection from before the gap", true, 9, 4, 7, Poisto{11, 2, 11}},
        {"Backspace in a text shorter than two", true, 13, 0, 1, std::nullopt},
        {"Delete before the last character", false, 16, 0, 7, std::nullopt},
        {"Delete removes the letter after", false, 12, 0, 7, Poisto{12, 1, 12}},
        {"Delete removes a selection", false, 12, 3, 7, Poisto{12, 3, 12}},
        {"Delete with a selection past the end", false, 14, 9, 7, Poisto{14, 2, 14}},
        {"Delete in a text shorter than two", false, 12, 0, 1, std::nullopt},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(Poistettava_alue(t.askelpalautin, t.kohdistin, t.valinta, alku, loppu, t.pituus),
                  t.tulos)
            << t.nimi;
}

// What follows the caret decides between overwriting and inserting, so a letter typed in front of
// existing letters pushes them on instead of replacing them.
TEST(Saannot, ATypedCharacterOverwritesPlaceholdersOnlyWhileOnlyPlaceholdersFollow) {
    const QChar N(0xA0);
    // Gap 0..6: N N N N N N N, and N a b N N N N.
    const QString tyhjä = QString(7, N);
    // Index 0 is the opening character, a and b stand at 1 and 2, and placeholders fill 3..6. At
    // caret 3 only placeholders follow, so one is overwritten; at caret 1 the a follows, so the
    // result has length 0, an insertion.
    const QString osin = QString(N) + QStringLiteral("ab") + QString(4, N);
    const struct {
        const char* nimi;
        QString teksti;
        int kohdistin;
        int valinta;
        Korvattava tulos;
    } tapaukset[] = {
        {"first placeholder is overwritten", tyhjä, 1, 0, {1, 1}},
        {"before the closing character: insert", tyhjä, 6, 0, {6, 0}},
        {"after typed text, placeholders follow", osin, 3, 0, {3, 1}},
        {"before typed text: insert", osin, 1, 0, {1, 0}},
        {"a selection is replaced", osin, 1, 2, {1, 2}},
        {"a selection over the closing character stops inside", osin, 4, 5, {4, 2}},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(Kirjoitettava_alue(t.kohdistin, t.valinta, 0, 7, t.teksti), t.tulos) << t.nimi;
}

TEST(Saannot, KeysOfTheGapText) {
    const struct {
        int näppäin;
        // A sum of bits, so combinations need rows of their own: V is swallowed with 2 but not
        // with 3, and O gives the same code with 6 as with 2.
        int vaihto;
        bool caps;
        bool niellään;
        // 0 means no special character. For C, bit 1 and caps each switch between 231 and 199 and
        // cancel each other: 2 gives 231, 3 gives 199, and 3 with caps gives 231 again. S stays at
        // 223 either way.
        int erikoismerkki;
    } tapaukset[] = {
        {'Z', 2, false, true, 0},
        {'X', 2, false, true, 0},
        {'V', 2, false, true, 0},
        {'V', 3, false, false, 0},
        {platform::vkInsert, 1, false, true, 0},
        {'K', 2, false, true, 0},
        {'K', 4, false, true, 0},
        {'K', 1, false, false, 0},
        {'K', 0, false, false, 0},
        {'S', 2, false, false, 223},
        {'S', 3, true, false, 223},
        {'C', 2, false, false, 231},
        {'C', 3, false, false, 199},
        {'C', 2, true, false, 199},
        {'C', 3, true, false, 231},
        {'O', 2, false, false, 156},
        {'O', 3, false, false, 140},
        {'O', 6, false, false, 156},
        {'C', 0, false, false, 0},
        {'S', 4, false, false, 0},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(std::to_string(t.näppäin) + "/" + std::to_string(t.vaihto));
        EXPECT_EQ(Niellään_näppäin(t.näppäin, t.vaihto), t.niellään);
        EXPECT_EQ(Erikoismerkin_koodi(t.näppäin, t.vaihto, t.caps), t.erikoismerkki);
    }
    // The accepted codes are not simply those from 32 up: 0, 13, 15 and 19 pass as well, while the
    // other low codes below are refused.
    for (int koodi : {0, 13, 15, 19, 32, 65, 223})
        EXPECT_TRUE(Hyväksytty_merkkikoodi(koodi)) << koodi;
    for (int koodi : {1, 3, 9, 10, 22, 27})
        EXPECT_FALSE(Hyväksytty_merkkikoodi(koodi)) << koodi;
    // Home and End stop at the gap's inside ends (gap 10..17, caret at 13).
    EXPECT_EQ(Koti_tai_loppu(platform::vkHome, 0, 13, 10, 17), (Valinta{11, 0}));
    // With bit 1 set the key selects instead of moving: from caret 13 back to the inside start 11
    // is a selection of 2, and End below selects the 3 characters from 13 to 16.
    EXPECT_EQ(Koti_tai_loppu(platform::vkHome, 1, 13, 10, 17), (Valinta{11, 2}));
    EXPECT_EQ(Koti_tai_loppu(platform::vkEnd, 0, 13, 10, 17), (Valinta{16, 0}));
    EXPECT_EQ(Koti_tai_loppu(platform::vkEnd, 1, 13, 10, 17), (Valinta{13, 3}));
    // An arrow is blocked only where its step would leave the inside: Left at 11 is refused, but
    // from 12 it may still reach 11.
    EXPECT_TRUE(Nuoli_estetään(platform::vkLeft, 11, 0, 10, 17));
    EXPECT_FALSE(Nuoli_estetään(platform::vkLeft, 12, 0, 10, 17));
    EXPECT_TRUE(Nuoli_estetään(platform::vkRight, 16, 0, 10, 17));
    // With a selection the far end counts, not its start: 14 plus 2 is already 16, the last caret
    // place inside.
    EXPECT_TRUE(Nuoli_estetään(platform::vkRight, 14, 2, 10, 17));
    EXPECT_FALSE(Nuoli_estetään(platform::vkRight, 15, 0, 10, 17));
    // Up is refused even in the middle of the gap, since it would leave the line rather than move
    // by one character.
    EXPECT_TRUE(Nuoli_estetään(platform::vkUp, 13, 0, 10, 17));
}

// A separator next to the word ends it, but one at the asked position does not: the hyphen at 5 of
// Nord-Ost yields the whole compound, and the space at 3 of "ab cd" yields both words.
TEST(Saannot, WordFinder) {
    const QString ldq = platform::cp1252Char(147);
    const QString rdq = platform::cp1252Char(148);
    const struct {
        QString teksti;
        // Counted from 1: in "ab cd" position 3 is the space, not the c.
        int paikka;
        QString sana;
    } tapaukset[] = {
        {QStringLiteral("Der Hund bellt."), 6, QStringLiteral("Hund")},
        {QStringLiteral("Der Hund bellt."), 11, QStringLiteral("bellt")},
        {QStringLiteral("Der Hund (bellt) laut"), 12, QStringLiteral("bellt")},
        {QStringLiteral("Er sagt ") + ldq + QStringLiteral("ja") + rdq + QStringLiteral(" laut"),
         10, QStringLiteral("ja")},
        {QStringLiteral("ab cd"), 3, QStringLiteral("ab cd")},
        {QStringLiteral("Hund bellt"), 1, QStringLiteral("Hund")},
        {QStringLiteral("Hund bellt"), 2, QStringLiteral("Hund")},
        {QStringLiteral("Nord-Ost Wind"), 2, QStringLiteral("Nord")},
        {QStringLiteral("Nord-Ost Wind"), 7, QStringLiteral("Ost")},
        {QStringLiteral("Nord-Ost Wind"), 5, QStringLiteral("Nord-Ost")},
        {QStringLiteral("-Ost"), 3, QStringLiteral("Ost")},
        {QStringLiteral("ein\u00a0Wort"), 6, QStringLiteral("Wort")},
        {QString(), 1, QString()},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(Hae_sana_merkkikohdasta(t.teksti, t.paikka), t.sana)
            << t.teksti.toStdString() << " @" << t.paikka;
}

// The count is not the plain quotient, as 300 over 100 gives 4 while 200 over 100 gives 2. A
// divisor of 0 or below gives 0 instead of a division.
TEST(Saannot, PlaceholderCount) {
    const struct {
        std::int32_t keski;
        std::int32_t väli;
        std::int32_t merkkejä;
    } tapaukset[] = {{200, 100, 2}, {300, 100, 4}, {230, 100, 3}, {0, 100, 0},
                     {500, 0, 0},   {500, -5, 0},  {149, 100, 2}};
    for (const auto& t : tapaukset)
        EXPECT_EQ(Täytemerkkejä(t.keski, t.väli), t.merkkejä) << t.keski << "/" << t.väli;
    // The default form starts with a space and the second argument drops it; both end in two
    // no-break spaces.
    EXPECT_EQ(Numeroteksti(10), QStringLiteral(" (10)\u00a0\u00a0"));
    EXPECT_EQ(Numeroteksti(3, true), QStringLiteral("(3)\u00a0\u00a0"));
}

// The digits after the first # count and reading stops at the next other character, so V#3#2 gives
// 3. Without a # the text is read from its start, and text without digits gives 0.
TEST(Saannot, GapNumberOfAMarker) {
    const struct {
        QString merkki;
        std::int16_t numero;
    } tapaukset[] = {{"#12", 12}, {"#7%x", 7}, {"O#3", 3},   {"V#3#2", 3},
                     {"15", 15},  {"abc", 0},  {"#12%", 12}, {"", 0}};
    for (const auto& t : tapaukset)
        EXPECT_EQ(Hae_aukon_numero(t.merkki), t.numero) << t.merkki.toStdString();
}

// Fills the gap table directly, so the table rules can be tested without opening an exercise.
class Taulukko : public Aukkotesti {
  protected:
    // Records placed at the given starts; open unless listed as solved.
    void paikat(std::vector<std::int32_t> alut, std::vector<int> ratkaistut = {}) {
        // Gaps are numbered from 1, hence the extra record at 0. Assigning the whole table also
        // clears what an earlier row of the same test left behind.
        malli().Aukkokentät.assign(alut.size() + 1, Aukkokenttä{});
        for (std::size_t k = 1; k <= alut.size(); ++k) {
            auto& a = malli().Aukkokentät[k];
            a.Poissa = 0;
            a.Aukon_alku = alut[k - 1];
            a.Aukon_loppu = alut[k - 1] + 3;
        }
        // Flags hold -1 for true, the value the table's own code is expected to leave in a solved
        // gap.
        for (int k : ratkaistut)
            malli().Aukkokentät[std::size_t(k)].Ratkaistu = -1;
    }
};

// Starts ascend in each row, so gap numbers and text order agree here; the next test covers a
// table where they differ. The large starts would not fit in 16 bits.
TEST_F(Taulukko, NextAndPreviousOpenGapWrapAndFindPositionZero) {
    const struct {
        const char* nimi;
        std::vector<std::int32_t> alut;
        std::vector<int> ratkaistut;
        // A gap number, not a text position; 0 stands for no gap.
        int mistä;
        // 0 when no gap is open. The starting gap itself is a valid answer when it is the only
        // open one.
        int seuraava;
        int edellinen;
    } tapaukset[] = {
        {"middle", {10, 20, 30}, {}, 2, 3, 1},
        {"wraps at both ends", {10, 20, 30}, {}, 3, 1, 2},
        {"first wraps back", {10, 20, 30}, {}, 1, 2, 3},
        {"a gap at position 0 is found", {0, 20, 30}, {}, 2, 3, 1},
        {"from no gap", {0, 20, 30}, {}, 0, 2, 3},
        {"solved gaps are passed over", {10, 20, 30}, {2}, 1, 3, 3},
        {"one open gap from itself", {10, 20, 30}, {1, 3}, 2, 2, 2},
        {"none open", {10, 20}, {1, 2}, 1, 0, 0},
        {"same start: next the lower, previous the higher", {10, 20, 20}, {}, 1, 2, 3},
        {"far in the text", {150000, 250000}, {}, 1, 2, 2},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        paikat(t.alut, t.ratkaistut);
        EXPECT_EQ(malli().Seuraava_avoin_aukko(t.mistä), t.seuraava);
        EXPECT_EQ(malli().Edellinen_avoin_aukko(t.mistä), t.edellinen);
    }
}

TEST_F(Taulukko, GapAtAPositionAndTextOrder) {
    // Gap 2 lies first in the text, at 5..8, followed by gap 3 at 12 and gap 1 at 20.
    paikat({20, 5, 12});
    malli().AukkoTyyppi = Aukko1;
    EXPECT_EQ(malli().Hae_aukko_kohdasta(5), 0); // the caret before a gap's first character
    EXPECT_EQ(malli().Hae_aukko_kohdasta(6), 2);
    // The end position 8 still belongs to the gap, unlike the start in this subtype.
    EXPECT_EQ(malli().Hae_aukko_kohdasta(8), 2);
    malli().AukkoTyyppi = Valinta1;
    // For Valinta1 the start position counts as part of the gap too.
    EXPECT_EQ(malli().Hae_aukko_kohdasta(5), 2);
    malli().AukkoTyyppi = Aukko1;
    malli().Järjestä_aukot();
    // Element 0 is a filler, so the n-th gap in the text stands at index n.
    EXPECT_EQ(malli().AukkoJärjestys, (std::vector<std::int16_t>{0, 2, 3, 1}));
    // Any number of gaps are put in order.
    std::vector<std::int32_t> monta;
    // 7919 shares no factor with 1500, so the remainders are all different and come in mixed
    // order. Times 4 they leave room for gaps of length 3, and no two starts are equal, which the
    // strict comparison below relies on.
    for (int i = 0; i < 1500; ++i)
        monta.push_back((i * 7919) % 1500 * 4);
    paikat(monta);
    malli().Järjestä_aukot();
    ASSERT_EQ(malli().AukkoJärjestys.size(), 1501u);
    // Starts at 2 because element 0 is no gap and each step compares with the one before.
    for (std::size_t i = 2; i < malli().AukkoJärjestys.size(); ++i)
        EXPECT_LT(malli().Aukkokentät[std::size_t(malli().AukkoJärjestys[i - 1])].Aukon_alku,
                  malli().Aukkokentät[std::size_t(malli().AukkoJärjestys[i])].Aukon_alku);
}

TEST_F(Taulukko, LabelsOnOneLineKeepApart) {
    const auto lappu = [](int vasen, int ylä, int leveys) {
        Vihjelappu l;
        l.Näkyvissä = true;
        l.Vasen = vasen;
        l.Ylä = ylä;
        l.Leveys = leveys;
        return l;
    };
    // The pass keeps 100 between labels with the same top. In the touching pair the earlier one
    // goes to 600 - 100 - 100 = 400. At the left edge that would be 100 - 300 - 100 = -300, so it
    // stays at 0 and the later one goes to 0 + 300 + 100 = 400.
    const struct {
        const char* nimi;
        std::vector<Vihjelappu> laput;
        std::vector<int> vasemmat;
    } tapaukset[] = {
        {"apart: unchanged", {lappu(0, 0, 100), lappu(1000, 0, 100)}, {0, 1000}},
        {"touching: the earlier moves left", {lappu(500, 0, 100), lappu(600, 0, 100)}, {400, 600}},
        {"at the left edge: the later moves right",
         {lappu(0, 0, 300), lappu(100, 0, 100)},
         {0, 400}},
        {"other lines: unchanged", {lappu(500, 0, 100), lappu(520, 300, 100)}, {500, 520}},
        {"three in a row",
         {lappu(0, 0, 200), lappu(150, 0, 200), lappu(300, 0, 200)},
         {0, 300, 600}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Index 0 is an unused label; the real ones start at 1, which is why the check below adds
        // 1.
        malli().lbl_Sana.assign(1, Vihjelappu{});
        malli().lbl_Sana.insert(malli().lbl_Sana.end(), t.laput.begin(), t.laput.end());
        malli().Erota_vihjelaput(100);
        for (std::size_t i = 0; i < t.vasemmat.size(); ++i)
            EXPECT_EQ(malli().lbl_Sana[i + 1].Vasen, t.vasemmat[i]) << i + 1;
    }
    // A hidden label moves nothing.
    malli().lbl_Sana = {Vihjelappu{}, lappu(0, 0, 300), lappu(100, 0, 100)};
    malli().lbl_Sana[1].Näkyvissä = false;
    malli().Erota_vihjelaput(100);
    // If the first label were visible, this pair would be the left edge case above and the second
    // would move to 400.
    EXPECT_EQ(malli().lbl_Sana[2].Vasen, 100);
}

// Subtypes without a kind of their own fall back to the first of their type, as 6/3 to Aukko1 and
// 7/4 to Cloze1, and type 10 falls back to Aukko1.
TEST_F(Taulukko, SubtypeSwitchesAndNumbering) {
    const struct {
        int tyyppi;
        int alalaji;
        std::int16_t laji;
    } lajit[] = {{6, 1, Aukko1},   {6, 2, Aukko2},   {6, 3, Aukko1},  {7, 0, Cloze1},
                 {7, 1, Cloze1},   {7, 2, Cloze2},   {7, 3, Cloze3},  {7, 4, Cloze1},
                 {8, 1, Valinta1}, {8, 3, Valinta2}, {9, 5, Muunnos}, {10, 1, Aukko1}};
    for (const auto& t : lajit) {
        exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi = std::int16_t(t.tyyppi);
        exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_alalaji = std::int16_t(t.alalaji);
        EXPECT_EQ(Hae_aukkotyyppi(exercise::Nykyinen_ajo().Nykyinen_harjoitus), t.laji)
            << t.tyyppi << "/" << t.alalaji;
    }
    // Values are read as numbers from their leading digits, and anything but 0 is true: -1 and 2x
    // are true, abc and an empty value false. A subtype without a section, such as Cloze3, reads
    // as false.
    testing_support::writeDataText(startup::Konteksti().Ohjelma_asetukset.Data +
                                       QStringLiteral("Aukkocfg.ini"),
                                   QStringLiteral("[Aukko1]\nNumerointi_Oletus=1\n"
                                                  "Poista_Numerointi=-1\nPiilota_vihje=abc\n"
                                                  "[Cloze1]\nNumerointi_Oletus=\n"
                                                  "Poista_Numerointi=2x\nPiilota_vihje=0\n"),
                                   false);
    const struct {
        std::int16_t laji;
        const char* avain;
        bool arvo;
    } asetukset[] = {
        {Aukko1, "Numerointi_Oletus", true},  {Aukko1, "Poista_Numerointi", true},
        {Aukko1, "Piilota_vihje", false},     {Cloze1, "Numerointi_Oletus", false},
        {Cloze1, "Poista_Numerointi", true},  {Cloze1, "Piilota_vihje", false},
        {Cloze3, "Numerointi_Oletus", false}, {Ei_harjoitusta, "Piilota_vihje", false}};
    for (const auto& a : asetukset)
        EXPECT_EQ(Lue_aukkoasetus(a.laji, QString::fromLatin1(a.avain)), a.arvo)
            << a.laji << " " << a.avain;
    // Numbering: the learner's choice, else the exercise's value, 2 the default.
    malli().Ladattu_aukkoharjoitus.Otsikko.Osiot[0].Numerointi_1 = 2;
    malli().Ladattu_aukkoharjoitus.Otsikko.Osiot[1].Numerointi_1 = 1;
    malli().Aukkoasetukset.Numerointi_Oletus = true;
    const struct {
        // 2 leaves the decision to the exercise: Aukko1 finds another 2 there and takes the
        // default set above, Cloze1 finds a 1. Choices 0 and 1 override it, so 0 turns Cloze1 off
        // and 1 turns Muunnos on.
        std::int16_t valinta;
        std::int16_t laji;
        bool numeroidaan;
    } numerot[] = {{2, Aukko1, true},   {2, Cloze1, true},  {2, Cloze3, false},
                   {2, Muunnos, false}, {1, Muunnos, true}, {0, Cloze1, false}};
    for (const auto& n : numerot) {
        startup::Konteksti().Käyttäjäasetukset.Numeroi_aukot = n.valinta;
        EXPECT_EQ(malli().Numeroidaanko_aukot(n.laji), n.numeroidaan) << n.valinta << " " << n.laji;
    }
}

// A composed number joins zero-padded parts: exercise 12, gap 2 and answer 1 give 012 002 001. A
// sound number stored with the answer or option replaces the whole of it.
TEST_F(Taulukko, SoundNumbers) {
    kirjoita_harjoitus(12, yksi_lause());
    ASSERT_TRUE(avaa(6, 1, 12));
    malli().Ladattu_aukkoharjoitus.Otsikko.Ääninumero = 12;
    auto& t = malli().Ladattu_aukkoharjoitus.Aukot(2);
    // Rows count from 0 but answers from 1, so row 1 belongs to answer 2, the one "lebe" selects
    // below.
    t.Vastaukset(1).Vastauksen_ääni = 555;
    t.Vastaukset(1).Kontekstin_ääni = 666;
    // Options are asked for as 200 plus their row: 201 finds 77, while 200 finds 0, meaning no
    // number, and gets a composed one.
    t.Vaihtoehdot = Vb_taulukko<Vaihtoehtorivi>::alkaen(0, {{"a", 0}, {"b", 77}});
    const QChar N(0xA0);
    const struct {
        const char* nimi;
        std::int16_t aukko;
        // Selects the form of the number: 1 takes a word number of four digits, 3 the answer's
        // sound and 2 its context.
        std::int32_t tila;
        std::int16_t vastaus;
        QString teksti;
        QString numero;
        std::int16_t valittu;
    } tapaukset[] = {
        {"a word", 45, 1, 0, {}, "0120045", 0},
        {"the right answer", 2, 3, 1, "wohne", "012002001", 1},
        {"no-break spaces do not matter", 2, 3, 1, QString(N) + "wohne" + N, "012002001", 1},
        {"an alternative's own number", 2, 3, 1, "lebe", "555", 2},
        {"its context number", 2, 2, 1, "lebe", "666", 2},
        {"both numbers needed in mode 4", 1, 4, 1, "heiße", "012001001", 1},
        {"the closest acceptable answer", 2, 3, 1, "wohnen", "012002001", 1},
        {"an answer right only in principle is never taken", 1, 3, 1, "heisse", "012001001", 1},
        {"an option with a number", 2, 3, 201, {}, "77", 201},
        {"an option without one", 2, 3, 200, {}, "012002200", 200},
        {"gap 0", 0, 3, 4, {}, "012000004", 4},
        {"other modes", 2, 7, 1, {}, "012", 1},
        {"an instruction", 3, 5, 1, {}, "20121003", 1},
    };
    for (const auto& c : tapaukset) {
        SCOPED_TRACE(c.nimi);
        // The call writes the chosen answer back into this variable, so it needs a copy of the
        // row's value: "lebe" goes in with 1 and comes out as 2.
        std::int16_t a = c.vastaus;
        QString teksti = c.teksti;
        EXPECT_EQ(malli().Muodosta_ääninumero(c.aukko, c.tila, a, teksti), c.numero);
        EXPECT_EQ(a, c.valittu);
    }
}

TEST_F(Taulukko, ParagraphMenuCaptions) {
    // The number after § is the topic's row in this list, so the blank row 0 makes 2.1 come out as
    // §1.
    exercise::Harjoitusten_tila().Aiheluettelo = {
        {}, {QStringLiteral("2.1"), QStringLiteral("Preesens")}};
    EXPECT_EQ(Muotoile_pykälävalikko(QStringLiteral("2.1"), QString()),
              QStringLiteral("Preesens §1 "));
    // Text after the # is kept with its leading space.
    EXPECT_EQ(Muotoile_pykälävalikko(QStringLiteral("2.1 # kappale"), QString()),
              QStringLiteral("Preesens §1 --> kappale"));
    // A given title takes the place of the text after the #.
    EXPECT_EQ(Muotoile_pykälävalikko(QStringLiteral("2.1#kappale"), QStringLiteral("otsikko")),
              QStringLiteral("Preesens §1 -->otsikko"));
    // An unknown topic still gives a caption, with an empty name and -1 as its row.
    EXPECT_EQ(Muotoile_pykälävalikko(QStringLiteral("9.9#x"), QString()),
              QStringLiteral(" §-1 -->x"));
}

} // namespace
} // namespace gapfill_tests
