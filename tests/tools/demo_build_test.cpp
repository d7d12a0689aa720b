// The demo course built by the data builder reads back through the program's readers.
#include "../startup/fixture.h"

#include "builder/builder.h"
#include "media/tekstitiedostot.h"
#include "startup/viestit.h"

#include <QFile>

#ifndef OPSARO_DEMO_DIR
#define OPSARO_DEMO_DIR ""
#endif

TEST_F(Asennus, DemoCourseBuildsAndReadsBack) {
    builder::buildCourse(QStringLiteral(OPSARO_DEMO_DIR), polku);
    startup::Nollaa_asetukset();
    startup::Alusta_ohjelmatiedot();
    ASSERT_FALSE(lue());
    EXPECT_TRUE(viestit.shown.empty()) << viestit.shown[0].text.toStdString();
    EXPECT_EQ(startup::Ohjelma_asetukset.Data, polku + "Data/");
    EXPECT_EQ(startup::Ohjelma_asetukset.Rekisteri, 1);
    startup::Lue_lisäasetukset();
    media::Lue_CD_numerot();
    EXPECT_FALSE(media::CD_numerot.isEmpty());
    EXPECT_EQ(media::CD_numerot[0], "1");
    startup::Lue_ääniviestit();
    EXPECT_EQ(startup::Anna_viesti(21), "Palaa");
    EXPECT_TRUE(viestit.shown.empty());
}

TEST(Builder, UnknownKindAndMissingSourceAreErrors) {
    QTemporaryDir src, dst;
    testing_support::writeFile(src.filePath("rakenna.json"),
                               R"({"files":[{"kind":"nonesuch","source":"a","target":"b"}]})");
    EXPECT_THROW(builder::buildCourse(src.path(), dst.path()), builder::BuildError);
    testing_support::writeFile(src.filePath("rakenna.json"),
                               R"({"files":[{"kind":"text","source":"puuttuu","target":"b"}]})");
    EXPECT_THROW(builder::buildCourse(src.path(), dst.path()), builder::BuildError);
}
