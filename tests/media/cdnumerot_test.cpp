// The CD numbers of the menu chapters.
#include "../startup/fixture.h"

#include "media/cdnumerot.h"
#include "media/mediatila.h"
#include "startup/konteksti.h"

TEST_F(Asennus, CdNumbers) {
    startup::Konteksti().Ohjelma_asetukset.Data = polku + "Data/";
    testing_support::writeDataText(polku + "Data/GER2.Pak", "1\n2\n", true);
    media::Lue_CD_numerot();
    // Two lines go in, yet three entries are expected, because the text after the last newline
    // counts as an empty entry.
    EXPECT_EQ(media::Median_tila().CD_numerot, (QStringList{"1", "2", ""}));
}
