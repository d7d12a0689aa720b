// The adapters that the composition installs between windows: the crossword
// opens the dictionary window through the dictionary's own contract.
#include "fake_contracts.h"

#include "crossword/ui/apuikkunat.h"
#include "dictionary/sanakirjan_avaus.h"
#include "exercise/modaalisuus.h"

#include <gtest/gtest.h>

namespace {

// Records each opening with the hints as they were when it was asked.
class Sanakirjan_kirjaaja : public dictionary::Sanakirjaikkuna_t {
  public:
    void Avaa_sanakirja(const QString& sana, std::int32_t puoli, std::int16_t sananumero) override {
        // The hints are not parameters: they are read from the dictionary's shared variables at
        // the moment of the call, which shows whether they were set before the opening.
        avaukset << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(sana)
                        .arg(puoli)
                        .arg(sananumero)
                        .arg(dictionary::Sanakirjan_vihjeteksti, dictionary::Sanakirjan_vihjesana);
    }
    QStringList avaukset;
};

TEST(Kytkennat, TheCrosswordOpensTheDictionaryWithItsWordSideAndHints) {
    Sanakirjan_kirjaaja kirjaaja;
    // Declared after the recorder, so it is destroyed first and the recorder outlives its
    // installation.
    testing_support::Installed<dictionary::Sanakirjaikkuna_t> asennettu{dictionary::Sanakirjaikkuna,
                                                                        kirjaaja};
    struct Case {
        const char* nimi;
        crossword::Sanakirjahaku haku;
        int puoli;
        std::int16_t modaali;
        bool avautui;
        const char* odotettu;
    };
    // Only the solved word replaces the hints; the others keep "vanha" and "Alt". With a modal
    // screen open the call still reaches the recorder once, and the difference is the returned
    // false.
    const Case cases[] = {
        {"a solved word brings its hints",
         {"Bank", true, "penkki", "Bank"},
         2,
         0,
         true,
         "Bank|2|0|penkki|Bank"},
        {"letters typed keep the hints left before",
         {"ban", false, "", ""},
         2,
         0,
         true,
         "ban|2|0|vanha|Alt"},
        {"the Finnish side", {"koira", false, "", ""}, 1, 0, true, "koira|1|0|vanha|Alt"},
        {"another modal screen open: nothing opens",
         {"ban", false, "", ""},
         2,
         -1,
         false,
         "ban|2|0|vanha|Alt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nimi);
        kirjaaja.avaukset.clear();
        // Set again for each case, because the solved word overwrites both and its hints would
        // otherwise carry over.
        dictionary::Sanakirjan_vihjeteksti = QStringLiteral("vanha");
        dictionary::Sanakirjan_vihjesana = QStringLiteral("Alt");
        exercise::Modaalinäyttö_auki = c.modaali;
        EXPECT_EQ(crossword::ui::Ristikon_apuikkunat->Avaa_sanakirja(c.haku, c.puoli), c.avautui);
        EXPECT_EQ(kirjaaja.avaukset, QStringList{QString::fromUtf8(c.odotettu)});
    }
    // Shared by the whole test program, so it is cleared for the tests that follow.
    exercise::Modaalinäyttö_auki = 0;
}

} // namespace
