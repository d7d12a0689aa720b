// The verdict on a dictation answer: words by the case and dash rules and
// their alternatives, with letter colours; sentences normalised, compared
// with their alternatives letter by letter, and weighted by the error percent.
#include "dictation/tarkistus.h"
#include "exercise/pisteytys.h"

#include <gtest/gtest.h>

using namespace dictation;

namespace {

constexpr std::int32_t G = Oikein_väri;
constexpr std::int32_t Y = Sijainti_väri;
constexpr std::int32_t R = Väärin_väri;

std::vector<exercise::Vaihtoehto> vaihtoehdot(const QStringList& l) {
    std::vector<exercise::Vaihtoehto> v;
    if (l.isEmpty()) return v;
    v.push_back({});
    for (const QString& t : l)
        v.push_back({t, 0});
    return v;
}

TEST(Sanatuomio, CaseDashAndAlternativeRules) {
    struct Tapaus {
        const char* oikea;
        const char* kirjoitettu;
        QStringList vaihtoehdot;
        bool oikein;
    };
    const Tapaus tapaukset[] = {
        {"spielen", "spielen", {}, true},
        {"spielen", "Spielen", {}, true},  // a lower-case word takes a capital
        {"Mädchen", "mädchen", {}, false}, // a capital one does not take a small letter
        {"Mädchen", "Mädchen", {}, true},
        {"ein-", "ein", {}, true}, // the dash may be left out
        {"ein-", "ein-", {}, true},
        {"ein-", "eins", {}, false},
        {"Straße", "Strasse", {"Strasse"}, true},
        {"Straße", "strasse", {"Strasse"}, false},
        {"Straße", "Strasse", {}, false},
        {"groß", "  groß  ", {}, true}, // blanks around do not count
        {"groß", "gro*ß", {}, true},    // stars of an earlier marking are dropped
        {"groß", "Groß", {}, true},
        {"groß", "grosz", {}, false},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::string(t.oikea) + " / " + t.kirjoitettu);
        const Sanelutuomio s =
            Tarkista_sanelusana(QString::fromUtf8(t.oikea), QString::fromUtf8(t.kirjoitettu),
                                vaihtoehdot(t.vaihtoehdot));
        EXPECT_EQ(s.oikein, t.oikein);
        EXPECT_EQ(s.tapahtuma, t.oikein ? exercise::Vastaus_oikein : exercise::Vastaus_väärin);
        EXPECT_FLOAT_EQ(s.paino, 100.0f);
        EXPECT_EQ(s.palautelaatikkoon, t.oikein);
        if (t.oikein) {
            // A right word shows the right word, all green.
            EXPECT_EQ(s.teksti, QString::fromUtf8(t.oikea));
            EXPECT_EQ(s.värit, std::vector<std::int32_t>(s.teksti.size(), G));
        }
    }
}

TEST(Sanatuomio, WrongWordsAreColouredLetterByLetter) {
    struct Tapaus {
        const char* oikea;
        const char* kirjoitettu;
        const char* näytetty;
        std::vector<std::int32_t> värit;
    };
    const Tapaus tapaukset[] = {
        {"groß", "gros", "gros", {G, G, G, R}},
        // A word shorter than the right one ends with a red star.
        {"groß", "gro", "gro*", {G, G, G, R}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.kirjoitettu);
        const Sanelutuomio s =
            Tarkista_sanelusana(QString::fromUtf8(t.oikea), QString::fromUtf8(t.kirjoitettu), {});
        EXPECT_FALSE(s.oikein);
        EXPECT_EQ(s.teksti, QString::fromUtf8(t.näytetty));
        EXPECT_EQ(s.värit, t.värit);
    }
    // A wrong blank shows as a line.
    const Sanelutuomio s =
        Tarkista_sanelusana(QStringLiteral("Fußball"), QStringLiteral("Fuß ball"), {});
    EXPECT_EQ(s.teksti, QStringLiteral("Fuß_ball"));
    ASSERT_EQ(s.värit.size(), 8u);
    EXPECT_EQ(s.värit[3], R);
}

TEST(Lausetuomio, NormalisingAndPunctuationMakeTheSameAnswer) {
    struct Tapaus {
        const char* kirjoitettu;
        bool oikein;
        bool palautelaatikkoon;
        const char* näytetty;
    };
    const QString oikea = QStringLiteral("Gestern habe ich eingekauft, gekocht und gegessen.");
    const Tapaus tapaukset[] = {
        {"Gestern habe ich eingekauft, gekocht und gegessen.", true, true, nullptr},
        {"Gestern habe ich eingekauft gekocht und gegessen", true, true, nullptr},
        {"  Gestern  habe ich   eingekauft, gekocht und gegessen!  ", true, true, nullptr},
        {"gestern habe ich eingekauft, gekocht und gegessen.", false, false, nullptr},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.kirjoitettu);
        const Sanelutuomio s = Tarkista_sanelulause(oikea, QString::fromUtf8(t.kirjoitettu), {});
        EXPECT_EQ(s.oikein, t.oikein);
        EXPECT_EQ(s.palautelaatikkoon, t.palautelaatikkoon);
        if (t.oikein) {
            EXPECT_EQ(s.teksti, oikea);
        }
    }
}

TEST(Lausetuomio, ApostrophesAndAlternatives) {
    const QString oikea = QStringLiteral("Wie geht´s dir?");
    const auto v = vaihtoehdot({QStringLiteral("Wie geht es dir?")});
    struct Tapaus {
        QString kirjoitettu;
        bool oikein;
        bool palautelaatikkoon;
        QString näytetty;
    };
    const Tapaus tapaukset[] = {
        // Every apostrophe look-alike is an apostrophe, in the right text too.
        {QStringLiteral("Wie geht's dir?"), true, true, QStringLiteral("Wie geht's dir?")},
        {QStringLiteral("Wie geht`s dir"), true, true, QStringLiteral("Wie geht's dir?")},
        {QStringLiteral("Wie geht\u2019s dir?"), true, true, QStringLiteral("Wie geht's dir?")},
        // The alternative exactly: the box shows the alternative.
        {QStringLiteral("Wie geht es dir?"), true, true, QStringLiteral("Wie geht es dir?")},
        // The alternative without its mark: right through the letter comparison,
        // and the box shows the right sentence.
        {QStringLiteral("Wie geht es dir"), true, false, QStringLiteral("Wie geht's dir?")},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.kirjoitettu.toStdString());
        const Sanelutuomio s = Tarkista_sanelulause(oikea, t.kirjoitettu, v);
        EXPECT_EQ(s.oikein, t.oikein);
        EXPECT_EQ(s.palautelaatikkoon, t.palautelaatikkoon);
        EXPECT_EQ(s.teksti, t.näytetty);
        EXPECT_EQ(s.oikea_teksti, QStringLiteral("Wie geht's dir?"));
        EXPECT_EQ(s.tapahtuma, exercise::Vastaus_oikein);
    }
}

TEST(Lausetuomio, ErrorPercentUpToFifteenIsKeptAboveIsAHundred) {
    const QString oikea = QStringLiteral("Wir haben den ganzen Tag gearbeitet.");
    // One wrong letter in six words.
    const Sanelutuomio pieni =
        Tarkista_sanelulause(oikea, QStringLiteral("Wir haben den ganzen Tag gearbeitat."), {});
    EXPECT_FALSE(pieni.oikein);
    EXPECT_EQ(pieni.tapahtuma, exercise::Vastaus_väärin);
    EXPECT_GT(pieni.paino, 0.0f);
    EXPECT_LE(pieni.paino, 15.0f);
    // Half of the sentence missing.
    const Sanelutuomio suuri = Tarkista_sanelulause(oikea, QStringLiteral("Wir haben"), {});
    EXPECT_FALSE(suuri.oikein);
    EXPECT_FLOAT_EQ(suuri.paino, 100.0f);
    // The marked answer shows the missing part and is coloured letter by letter.
    EXPECT_TRUE(suuri.teksti.contains(u'*')) << suuri.teksti.toStdString();
    EXPECT_EQ(suuri.värit.size(), static_cast<size_t>(suuri.teksti.size()));
    // A right text that is nothing but marks scores nothing: the answer is wholly wrong.
    const Sanelutuomio tyhjä = Tarkista_sanelulause(QStringLiteral("?!"), QStringLiteral("x"), {});
    EXPECT_FALSE(tyhjä.oikein);
    EXPECT_FLOAT_EQ(tyhjä.paino, 100.0f);
}

TEST(Lausetuomio, TheNearestAcceptedSentenceIsTheModel) {
    const QString oikea = QStringLiteral("Morgen fahren wir nach Hause.");
    const auto v = vaihtoehdot({QStringLiteral("Wir fahren morgen nach Hause.")});
    // Near the alternative: marked against it, so its first words are right.
    const Sanelutuomio s =
        Tarkista_sanelulause(oikea, QStringLiteral("Wir fahren morgen nach Hase"), v);
    EXPECT_FALSE(s.oikein);
    EXPECT_TRUE(s.teksti.startsWith(QStringLiteral("Wir fahren morgen"))) << s.teksti.toStdString();
    ASSERT_GE(s.värit.size(), 3u);
    EXPECT_EQ(s.värit[0], G);
}

TEST(Palautteen_värit, CodesPaintLettersAndCommasAreBlack) {
    struct Tapaus {
        const char* merkitty;
        const char* koodit;
        std::vector<std::int32_t> värit;
    };
    const Tapaus tapaukset[] = {
        {"ab", "VP", {G, R}},      {"a b", "V K", {G, G, Y}}, // a blank keeps the colour before it
        {"a,b", "VVP", {G, G, R}},                            // a coded comma takes its code
        {"a,b", "V P", {G, 0, R}},                            // an uncoded comma is black
        {"*a", "PV", {R, G}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.merkitty);
        EXPECT_EQ(Palautteen_värit(QString::fromUtf8(t.merkitty), QString::fromUtf8(t.koodit)),
                  t.värit);
    }
}

TEST(Lausenormalisointi, BlanksApostrophesAndMarks) {
    EXPECT_EQ(Korjaa_tuplavälit(QStringLiteral(" a  b   c ")), QStringLiteral(" a b c "));
    EXPECT_EQ(Korjaa_hipsut(QStringLiteral("geht´s geht`s geht\u2018s geht\u2019s")),
              QStringLiteral("geht's geht's geht's geht's"));
    EXPECT_EQ(poista_välimerkit(QStringLiteral("Ja. Nein! Wie? So, so: gut;")),
              QStringLiteral("Ja Nein Wie So so gut"));
}

TEST(Vaihtoehdot, AnItemWithoutAFirstAlternativeHasNone) {
    EXPECT_EQ(Hyväksyttävät_lauseet(QStringLiteral("A"), {}).size(), 1u);
    EXPECT_EQ(Hyväksyttävät_lauseet(QStringLiteral("A"), {{}, {QString(), 0}, {"B", 0}}).size(),
              1u);
    EXPECT_EQ(Hyväksyttävät_lauseet(QStringLiteral("A"), {{}, {"B", 0}, {"C", 0}}),
              (std::vector<QString>{"A", "B", "C"}));
    EXPECT_TRUE(Sana_Kelpaa_Muuten(QStringLiteral("C"), {{}, {"B", 0}, {" C ", 0}}));
    EXPECT_FALSE(Sana_Kelpaa_Muuten(QStringLiteral("C"), {{}, {"", 0}, {"C", 0}}));
}

} // namespace
