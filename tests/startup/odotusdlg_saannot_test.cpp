// The wait dialog's rules of opening, closing, value and range.
#include "startup/ui/odotusdlg.h"

#include <QProgressBar>
#include <gtest/gtest.h>

#include <functional>

using startup::clOdotusDlg;

namespace {

const QString E = QStringLiteral("-1"); // leaves a text as it is

// A failed ASSERT here leaves only this helper, so the calling test runs on with the failure
// recorded.
void avaa(clOdotusDlg& d) {
    ASSERT_TRUE(d.Avaa("Kehote", "Selite", -1, -1, "Pitäjä"));
}

// What the getters must answer once a case's steps have run. The rows below fill it by position,
// so the field order matters.
struct Tila {
    std::int16_t auki;
    QString kehote;
    QString selite;
    std::int16_t arvo;
    QString käyttäjä;
};

} // namespace

// Each row's steps run on a new dialog, then five getters are compared. SCOPED_TRACE also puts the
// row's name on a failure raised inside the steps.
TEST(OdotusDlg, ValueRules) {
    const struct {
        const char* nimi;
        std::function<void(clOdotusDlg&)> toimet;
        Tila odotettu;
    } tapaukset[] = {
        {"fresh object", [](clOdotusDlg&) {}, {0, "", "", 0, "Class_Initialize"}},
        {"opened", [](clOdotusDlg& d) { avaa(d); }, {-1, "Kehote", "Selite", 0, "Pitäjä"}},
        {"value inside the range is shown",
         [](clOdotusDlg& d) {
             avaa(d);
             d.Vaihda(40, E);
         },
         {-1, "Kehote", "Selite", 40, "Pitäjä"}},
        {"the maximum closes and clears (the load step set SuljeLopuksi)",
         [](clOdotusDlg& d) {
             avaa(d);
             d.Vaihda(40, E);
             // The value falls back to 0 rather than staying at 100, and the user becomes "Ei
             // käyttäjää", not the "Class_Initialize" of a new object.
             d.Vaihda(100, E);
         },
         {0, "", "", 0, "Ei käyttäjää"}},
        {"99 and one more closes",
         [](clOdotusDlg& d) {
             avaa(d);
             d.Vaihda(99, E);
             d.Lisää(1, E);
         },
         {0, "", "", 0, "Ei käyttäjää"}},
        {"a closing step with a detail keeps that detail",
         [](clOdotusDlg& d) {
             avaa(d);
             d.Vaihda(99, E);
             // Kehote is cleared but "Valmis" stays, so the clearing on close must not wipe the
             // text given by the step that closes.
             d.Lisää(1, "Valmis");
         },
         {0, "", "Valmis", 0, "Ei käyttäjää"}},
        {"above the maximum closes too",
         [](clOdotusDlg& d) {
             avaa(d);
             d.Lisää(500, E);
         },
         {0, "", "", 0, "Ei käyttäjää"}},
        {"without SuljeLopuksi the maximum is shown",
         [](clOdotusDlg& d) {
             avaa(d);
             d.SuljeLopuksi(0);
             d.Vaihda(100, E);
         },
         {-1, "Kehote", "Selite", 100, "Pitäjä"}},
        {"without SuljeLopuksi a value above the maximum is refused",
         [](clOdotusDlg& d) {
             avaa(d);
             d.SuljeLopuksi(0);
             d.Vaihda(50, E);
             // 101 neither closes the dialog nor is cut to 100: the 50 shown before stays.
             d.arvo(101);
         },
         {-1, "Kehote", "Selite", 50, "Pitäjä"}},
        {"a value below the minimum is refused",
         [](clOdotusDlg& d) {
             avaa(d);
             d.Min(10);
             // Only the value 5 is refused; the text of the same call is still taken. The value
             // stays 0 although that is below the new minimum, so Min does not lift it.
             d.Vaihda(5, "Uusi");
         },
         {-1, "Kehote", "Uusi", 0, "Pitäjä"}},
        {"with NollaaLopuksi off, closing keeps the texts and value",
         [](clOdotusDlg& d) {
             avaa(d);
             d.NollaaLopuksi(0);
             d.Vaihda(40, E);
             // The value kept is 40, the last one shown; the 100 that closed the dialog is not
             // stored.
             d.Vaihda(100, E);
         },
         {0, "Kehote", "Selite", 40, "Ei käyttäjää"}},
        {"a second Avaa changes nothing",
         [](clOdotusDlg& d) {
             avaa(d);
             EXPECT_FALSE(d.Avaa("Toinen", "Toinen", 30, 0, "Toinen"));
         },
         {-1, "Kehote", "Selite", 0, "Pitäjä"}},
        {"Sulje of a closed dialog changes nothing",
         [](clOdotusDlg& d) { EXPECT_FALSE(d.Sulje(1)); },
         {0, "", "", 0, "Class_Initialize"}},
        {"Sulje with mode 0 keeps the texts",
         [](clOdotusDlg& d) {
             avaa(d);
             EXPECT_TRUE(d.Sulje(0));
         },
         {0, "Kehote", "Selite", 0, "Ei käyttäjää"}},
        {"Sulje with mode 1 takes NollaaLopuksi",
         [](clOdotusDlg& d) {
             avaa(d);
             EXPECT_TRUE(d.Sulje(1));
         },
         {0, "", "", 0, "Ei käyttäjää"}},
        {"Auki true opens with everything left as it is, false closes",
         [](clOdotusDlg& d) {
             // Opening this way names no user and sets no text, yet closing still changes the user
             // to "Ei käyttäjää".
             d.Auki(-1);
             EXPECT_EQ(d.Auki(), -1);
             d.Auki(0);
         },
         {0, "", "", 0, "Ei käyttäjää"}},
        {"without Avaa only the clearing of the close path takes effect",
         [](clOdotusDlg& d) {
             d.Näkyvissä(-1);
             d.Kehote("Tietoja");
             // Reaching the maximum clears "Tietoja", but a dialog that was not opened keeps
             // "Class_Initialize" as its user.
             d.arvo(100);
         },
         {0, "", "", 0, "Class_Initialize"}},
        {"Lisää holds the value at the 16-bit maximum",
         [](clOdotusDlg& d) {
             avaa(d);
             d.SuljeLopuksi(0);
             d.Max(40000);
             d.Vaihda(32000, E);
             // 32000 + 30000 = 62000 is held at 32767. The maximum of 40000 lies above that, so
             // the range does not refuse the result first.
             d.Lisää(30000, E);
         },
         {-1, "Kehote", "Selite", 32767, "Pitäjä"}},
        {"Lisää holds the value at the 16-bit minimum",
         [](clOdotusDlg& d) {
             avaa(d);
             d.Min(-40000);
             d.Vaihda(-32000, E);
             // -32000 - 30000 = -62000 is held at -32768, which the minimum of -40000 still lets
             // through.
             d.Lisää(-30000, E);
         },
         {-1, "Kehote", "Selite", -32768, "Pitäjä"}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // New for each row, since settings such as Max outlive a close.
        clOdotusDlg d;
        t.toimet(d);
        EXPECT_EQ(d.Auki(), t.odotettu.auki);
        EXPECT_EQ(d.Kehote(), t.odotettu.kehote);
        EXPECT_EQ(d.Selite(), t.odotettu.selite);
        EXPECT_EQ(d.arvo(), t.odotettu.arvo);
        EXPECT_EQ(d.Käyttäjä(), t.odotettu.käyttäjä);
    }
}

TEST(OdotusDlg, VaihdaArvoAnswersWhetherTheValueWasShown) {
    clOdotusDlg d;
    avaa(d);
    EXPECT_TRUE(d.VaihdaArvo(0));
    EXPECT_TRUE(d.VaihdaArvo(99));
    EXPECT_FALSE(d.VaihdaArvo(-1));
    // False comes both from a refused value and from a closing one; only Auki tells them apart.
    // This call must be last because it closes the dialog.
    EXPECT_FALSE(d.VaihdaArvo(100)) << "closing shows nothing";
    EXPECT_EQ(d.Auki(), 0);
}

TEST(OdotusDlg, RangeAndStyleReachOnlyTheLoadedWindow) {
    clOdotusDlg d;
    avaa(d);
    // With closing at the end left on, 50 against a maximum of 10 would close the dialog, and the
    // Sulje below would then answer false.
    d.SuljeLopuksi(0);
    d.Max(10);
    EXPECT_FALSE(d.VaihdaArvo(50)) << "the bar's maximum is 10 now";
    ASSERT_TRUE(d.Sulje(1));
    avaa(d);
    // A window loaded later starts from 0 to 100 again, whatever Max says.
    EXPECT_EQ(d.Max(), 10);
    d.Vaihda(50, E);
    EXPECT_EQ(d.arvo(), 50);
    EXPECT_EQ(d.ikkuna()->palkinMax(), 100);
}

TEST(OdotusDlg, OnlyStylesZeroAndOneAreTaken) {
    clOdotusDlg d;
    EXPECT_EQ(d.Tyyli(), 1);
    d.Piilota(); // loads the window hidden
    ASSERT_NE(d.ikkuna(), nullptr);
    // The order matters: a refused style leaves the one before it, so 5 keeps the initial 1, -2
    // keeps 0 and 2 keeps 1.
    for (const auto& [tyyli, odotettu] : {std::pair{5, 1}, {0, 0}, {-2, 0}, {1, 1}, {2, 1}}) {
        d.Tyyli(tyyli);
        EXPECT_EQ(d.Tyyli(), odotettu) << tyyli;
        EXPECT_EQ(d.ikkuna()->palkinTyyli(), odotettu) << tyyli;
    }
}

TEST(OdotusDlg, ClosingLeavesTheShownFlag) {
    clOdotusDlg d;
    avaa(d);
    ASSERT_TRUE(d.Sulje(1));
    EXPECT_EQ(d.Käyttäjä(), "Ei käyttäjää");
    // The flag stays -1 with no window left, so it cannot be used to tell whether ikkuna() is
    // null.
    EXPECT_EQ(d.Näkyvissä(), -1);
    EXPECT_EQ(d.ikkuna(), nullptr) << "the window is unloaded";
}
