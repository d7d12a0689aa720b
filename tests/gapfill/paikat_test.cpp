// The places of the gaps and of the sound segments while the text changes:
// edits before, inside and after the gaps.
#include "fixture.h"

#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkonakyma.h"

#include <optional>

namespace gapfill_tests {
namespace {

using namespace gapfill;

class Paikat : public Aukkotesti {
  protected:
    void SetUp() override {
        Aukkotesti::SetUp();
        kirjoita_harjoitus(1, yksi_lause());
        ASSERT_TRUE(avaa(6, 1, 1));
    }
};

struct Muokkaus {
    const char* nimi;
    int ankkuri; // 0 text start, 1 gap 1's start, 2 gap 2's start, 3 text end
    int siirto;  // from the anchor
    int poistetaan;
    const char* lisätään;
    int aukko1_alku, aukko1_loppu, aukko2_alku, aukko2_loppu; // changes
    int jakso_alku, jakso_loppu;                              // of the text segment
};

const Muokkaus muokkaukset[] = {
    {"insert before the sentence", 0, -1, 0, "XX", 2, 2, 2, 2, 2, 2},
    {"insert at the sentence's start widens it", 0, 0, 0, "XX", 2, 2, 2, 2, 0, 2},
    {"insert inside gap 1", 1, 1, 0, "XX", 0, 2, 2, 2, 0, 2},
    {"insert at gap 1's start moves it", 1, 0, 0, "XX", 2, 2, 2, 2, 0, 2},
    {"insert between the gaps", 2, -1, 0, "XX", 0, 0, 2, 2, 0, 2},
    {"insert inside gap 2", 2, 3, 0, "XYZ", 0, 0, 0, 3, 0, 3},
    {"insert after both gaps", 3, 0, 0, "XX", 0, 0, 0, 0, 0, 0},
    {"delete before both gaps", 0, 0, 1, "", -1, -1, -1, -1, 0, -1},
    {"delete inside gap 1", 1, 2, 2, "", 0, -2, -2, -2, 0, -2},
    {"replace inside gap 2", 2, 1, 3, "ab", 0, 0, 0, -1, 0, -1},
};

TEST_F(Paikat, GapsAndSegmentsFollowEveryEdit) {
    for (const Muokkaus& m : muokkaukset) {
        SCOPED_TRACE(m.nimi);
        uusi_tapaus();
        auto& d = ikkuna->teksti.doc;
        const Aukkokenttä a1 = malli().Aukkokentät[1];
        const Aukkokenttä a2 = malli().Aukkokentät[2];
        const Tekstijakso j = malli().Ladattu_aukkoharjoitus.Äänitiedot.Tekstijaksot(1);
        const int ankkurit[] = {// The sentence's first character, so that the edit is in the text.
                                j.Alku, a1.Aukon_alku, a2.Aukon_alku, d.length()};
        const int p = ankkurit[m.ankkuri] + m.siirto;
        {
            // The program's own edit: the caret handler lets the selection be.
            Lippuvahti oma(malli().Ohjelmallinen_muutos);
            d.select(p, m.poistetaan);
            d.setSelText(QString::fromUtf8(m.lisätään));
        }
        EXPECT_EQ(malli().Aukkokentät[1].Aukon_alku - a1.Aukon_alku, m.aukko1_alku);
        EXPECT_EQ(malli().Aukkokentät[1].Aukon_loppu - a1.Aukon_loppu, m.aukko1_loppu);
        EXPECT_EQ(malli().Aukkokentät[2].Aukon_alku - a2.Aukon_alku, m.aukko2_alku);
        EXPECT_EQ(malli().Aukkokentät[2].Aukon_loppu - a2.Aukon_loppu, m.aukko2_loppu);
        const Tekstijakso& uusi = malli().Ladattu_aukkoharjoitus.Äänitiedot.Tekstijaksot(1);
        EXPECT_EQ(uusi.Alku - j.Alku, m.jakso_alku);
        EXPECT_EQ(uusi.Loppu - j.Loppu, m.jakso_loppu);
    }
}

TEST_F(Paikat, TheDocumentHeadMovesTheSentenceBehindIt) {
    // The sentence began the loaded text; the head put in front of it does
    // not become part of it.
    const Tekstijakso& j = malli().Ladattu_aukkoharjoitus.Äänitiedot.Tekstijaksot(1);
    const QString teksti = ikkuna->teksti.doc.text();
    EXPECT_EQ(teksti.mid(j.Alku, 4), QStringLiteral("Ich "));
    EXPECT_EQ(teksti.mid(j.Loppu, 1), QStringLiteral("."));
    EXPECT_EQ(malli().Hae_äänikohta(1, j.Alku - 1), 0);
}

TEST_F(Paikat, GapsWithoutAFieldShiftByTheEditRule) {
    const struct {
        const char* nimi;
        bool ohjelma; // Kenttiä_päivitetään
        int alku, loppu, P, D;
        int uusi_alku, uusi_loppu;
    } tapaukset[] = {
        {"learner: before", false, 10, 15, 5, 3, 13, 18},
        {"learner: at the start widens", false, 10, 15, 10, 3, 10, 18},
        {"learner: inside", false, 10, 15, 12, 3, 10, 18},
        {"learner: at the end", false, 10, 15, 15, 3, 10, 18},
        {"learner: after", false, 10, 15, 16, 3, 10, 15},
        {"program: at the start moves", true, 10, 15, 10, 3, 13, 18},
        {"program: inside", true, 10, 15, 12, 3, 10, 18},
        {"program: at the end", true, 10, 15, 15, 3, 10, 15},
        {"never placed", false, 0, 0, 0, 3, 0, 0},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        malli().Aukkokentät.assign(2, Aukkokenttä{});
        malli().Aukkokentät[1].Aukon_alku = t.alku;
        malli().Aukkokentät[1].Aukon_loppu = t.loppu;
        std::optional<Lippuvahti> ohjelma;
        if (t.ohjelma) ohjelma.emplace(malli().Kenttiä_päivitetään);
        malli().Päivitä_äänikohdat(t.P, 100, 100 + t.D);
        EXPECT_EQ(malli().Aukkokentät[1].Aukon_alku, t.uusi_alku);
        EXPECT_EQ(malli().Aukkokentät[1].Aukon_loppu, t.uusi_loppu);
    }
}

TEST(Tekstin_zoomi, TheColumnRuleHoldsWhileThePageFitsTheControl) {
    // The exercise page: 12038 twips wide, margins 1152 and 576.
    struct Tapaus {
        const char* mikä;
        int sarake, kontrolli; // twips
        int zoomi;
    };
    const Tapaus tapaukset[] = {
        {"a 1024-pixel screen: the rule's 119 would run past the control", 14895, 13530, 118},
        {"an 800-pixel screen: the rule's 87 fits", 11640, 10485, 87},
        {"a narrow column: no less than 10", 300, 200, 10},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.mikä);
        const int z = Tekstin_zoomi(t.sarake, t.kontrolli, 12038, 1152, 576);
        EXPECT_EQ(z, t.zoomi);
        if (z > 10) {
            EXPECT_LE((12038 - 576) * z / 100, t.kontrolli);
        }
    }
    // A page without room for text keeps the zoom at 100.
    EXPECT_EQ(Tekstin_zoomi(14895, 13530, 1000, 600, 600), 100);
}

} // namespace
} // namespace gapfill_tests
