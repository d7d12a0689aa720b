// The info line of the gap-fill screen: the standing line, passing texts
// over gaps and fields, and the one-second hold of a field's text.
#include "fixture.h"

#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "gapfill/aukkonakyma.h"
#include "gapfill/aukkotila.h"
#include "platform/keys.h"

namespace gapfill_tests {
namespace {

using namespace gapfill;

class Inforivi : public Aukkotesti {
  protected:
    void SetUp() override {
        Aukkotesti::SetUp();
        QJsonObject o = yksi_lause();
        QJsonArray aukot = o[QStringLiteral("aukot")].toArray();
        QJsonObject toinen = aukot[1].toObject();
        toinen[QStringLiteral("lisavihje")] = QStringLiteral("Verbi on wohnen.");
        aukot[1] = toinen;
        o[QStringLiteral("aukot")] = aukot;
        kirjoita_harjoitus(1, o);
        exercise::Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset.assign(3, 0.0);
        exercise::Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset[1] = 62.5;
        ASSERT_TRUE(avaa(6, 1, 1));
    }
    int keskellä(int k) const {
        return (malli().Aukkokentät[std::size_t(k)].Aukon_alku +
                malli().Aukkokentät[std::size_t(k)].Aukon_loppu) /
               2;
    }
};

TEST_F(Inforivi, StandingLineTellsScoreBestAndSolved) {
    ikkuna->perusinfot.clear();
    malli().AsetaINFO();
    ASSERT_FALSE(ikkuna->perusinfot.isEmpty());
    EXPECT_EQ(ikkuna->perusinfot.last(),
              QStringLiteral("#n000Tulos: #v1000.0#n000   Paras tulos: #V10062.5#n000   Ratkaistu: "
                             "#v1000 / 2#n000   ¤Aihe: #K1001. Testi¤"));
    ikkuna->napsauta(malli().Aukkokentät[1].Aukon_alku + 1);
    ikkuna->kirjoita(QStringLiteral("heiße"));
    ikkuna->näppäin(platform::vkReturn, 0, 13);
    // The solved gap counts on the line at once.
    EXPECT_TRUE(ikkuna->perusinfot.last().contains(QStringLiteral("Ratkaistu: #v1001 / 2")));
    malli().Sarake_MouseMove();
    EXPECT_TRUE(ikkuna->perusinfot.last().contains(QStringLiteral("Ratkaistu: #v1001 / 2")));
    EXPECT_TRUE(ikkuna->perusinfot.last().contains(QStringLiteral("Tulos: #v10050.0")));
}

TEST_F(Inforivi, PassingTextsOverGapsAndFields) {
    // An open Aukko1 gap: the typing help on the line and in the tooltip.
    malli().TXa_MouseMove(keskellä(1));
    EXPECT_EQ(ikkuna->infot.last(), QStringLiteral("#C000#n000#o100viesti 174"));
    EXPECT_EQ(ikkuna->työkaluvihje, QStringLiteral("viesti 173"));
    EXPECT_EQ(ikkuna->osoitin, 12);
    // A gap with an additional hint shows it, lamp lit.
    malli().TXa_MouseMove(keskellä(2));
    EXPECT_EQ(ikkuna->infot.last(), QStringLiteral("#C000#n000#o100#@000Verbi on wohnen."));
    // Off the gaps, the standing line.
    const int ennen = int(ikkuna->perusinfot.size());
    malli().TXa_MouseMove(2);
    EXPECT_EQ(int(ikkuna->perusinfot.size()), ennen + 1);
    EXPECT_EQ(ikkuna->osoitin, 0);
    // A sound link's text is held for one second.
    auto& d = ikkuna->teksti.doc;
    int linkki = 0;
    for (int k = d.nextField(0); k != 0; k = d.nextField(k))
        if (k == malli().Näytön_tila.Lisävihjekenttä) linkki = k;
    ASSERT_NE(linkki, 0);
    int osoitin = 0;
    malli().TXa_FieldMouseMove(linkki, osoitin);
    EXPECT_EQ(osoitin, 12);
    EXPECT_EQ(ikkuna->infot.last(), QStringLiteral("#C000#n000#o100viesti 172"));
    malli().TXa_MouseMove(2);
    EXPECT_EQ(int(ikkuna->perusinfot.size()), ennen + 1); // held
    aika.advance(1000);
    EXPECT_EQ(int(ikkuna->perusinfot.size()), ennen + 2); // the hold ended
    // The gaps' own fields are not links.
    const int infoja = int(ikkuna->infot.size());
    malli().TXa_FieldMouseMove(malli().Aukkokentät[1].Kenttä, osoitin);
    EXPECT_EQ(int(ikkuna->infot.size()), infoja);
}

} // namespace
} // namespace gapfill_tests
