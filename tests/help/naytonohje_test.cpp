// The screen instructions: which messages make the text of a screen, the
// word that sets the font size, and the fitting of that word.
#include "help/naytonohje.h"
#include "startup/konteksti.h"
#include "startup/viestit.h"

#include <gtest/gtest.h>

using namespace help;

namespace {

TEST(Naytonohje, MessagesByTypeAndVariant) {
    const struct {
        int tyyppi, alalaji;
        std::vector<int> viestit;
    } tapaukset[] = {
        {0, 5, {69}},
        {1, 1, {101}},
        {2, 3, {121}},
        {3, 1, {131}},
        {4, 2, {141}},
        {5, 1, {111}},
        {6, 1, {161, 162, 168}},
        {6, 2, {161, 163, 168}},
        {6, 3, {}},
        {7, 1, {161, 162, 168}},
        {7, 2, {161, 164, 168}},
        {7, 3, {161, 162, 168}},
        {7, 4, {}},
        {8, 1, {161, 165, 168}},
        {8, 2, {161, 166, 168}},
        {8, 0, {}},
        {9, 1, {161, 167, 168}},
        {9, 7, {161, 167, 168}},
        {10, 2, {169}},
        {11, 1, {}},
        {-1, 1, {}},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(Näytön_ohjeen_viestit(std::int16_t(t.tyyppi), std::int16_t(t.alalaji)), t.viestit)
            << t.tyyppi << "/" << t.alalaji;
}

TEST(Naytonohje, WidestWordLeavesOutThePieceBeforeTheFirstBlank) {
    const struct {
        const char* teksti;
        const char* sana;
    } tapaukset[] = {
        {"Pitkäsanainen a bb ccc", "ccc"}, // the first piece is never measured
        {"Yksisanainen", "Yksisanainen"},  // no blank: the whole text
        {"a bb ccc dd", "ccc"},            // the first of equal lengths stays
        {"a  bbbb   cc ", "bbbb"},         // repeated blanks
        {"", ""},
        {"Otsikko \r\n\r\nRivi kaksi", "\r\n\r\nRivi"}, // line breaks belong to the piece
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(Pisin_sana(QString::fromUtf8(t.teksti)), QString::fromUtf8(t.sana)) << t.teksti;
}

TEST(Naytonohje, FontSizeIsTheLargestThatLeaves50TwipsAndHasAFloor) {
    // 10 twips per character and point: at size k a word of n letters is n * k * 10 wide.
    const Sanan_mittari mittari = [](const QString& s, int k) { return double(s.size()) * k * 10; };
    const struct {
        int pituus, leveys, koko;
    } tapaukset[] = {
        {5, 2050, 40},                                // fits at 40
        {5, 2049, 39},                                // 1 twip short: one point smaller
        {10, 3050, 30},                               // 10 * 30 * 10 + 50
        {10, 3049, 29}, {200, 1000, Pienin_ohjekoko}, // never fits: the floor, and the search ends
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(Ohjeen_fonttikoko(QString(t.pituus, u'x'), t.leveys, mittari), t.koko)
            << t.pituus << " in " << t.leveys;
}

TEST(Naytonohje, TextJoinsTheMessagesAndBlanksEveryHash) {
    startup::Konteksti().Ääniviestit = QStringList();
    for (int i = 0; i <= 200; ++i)
        startup::Konteksti().Ääniviestit << QString();
    startup::Konteksti().Ääniviestit[161] = QStringLiteral("Alku#");
    startup::Konteksti().Ääniviestit[164] = QStringLiteral("pankki#");
    startup::Konteksti().Ääniviestit[168] = QStringLiteral("loppu");
    EXPECT_EQ(Näytön_ohjeen_teksti(7, 2), "Alku pankki loppu");
    EXPECT_EQ(Näytön_ohjeen_teksti(11, 1), "");
    startup::Konteksti().Ääniviestit = QStringList();
}

} // namespace
