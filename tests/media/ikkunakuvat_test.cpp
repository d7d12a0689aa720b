// Window pictures: a package member shown in a picture object of a document.
#include "builder/builder.h"
#include "common/testing.h"
#include "media/ikkunakuvat.h"
#include "platform/cipher.h"
#include "platform/richtext_document.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace media;

// Builds a package of three small JPEG members and a document whose picture object starts out
// showing member "#2". The tests ask Lataa_kuva_ikkunaan to put another member into that object
// and then look at its return value, the rewritten name, the member the object now refers to and
// the messages told. The package is written to disk first, since the object is inserted by its
// path.
class Ikkunakuvat : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        platform::setCipherKey(QByteArray());
        platform::setPictureSource(Pakettikuva);
        QImage punainen(8, 6, QImage::Format_RGB32);
        punainen.fill(Qt::red);
        QImage sininen(4, 4, QImage::Format_RGB32);
        sininen.fill(Qt::blue);
        paketti = dir.filePath(QStringLiteral("Optt.QVZ"));
        testing_support::writeFile(
            paketti, builder::kokoaPaketti(
                         {{QStringLiteral("kuvat\\0012.jpg"), 1, builder::jpegTavut(punainen)},
                          {QStringLiteral("kuvat\\opettaja.jpg"), 2, builder::jpegTavut(sininen)},
                          // The stem rule never reads the directory's last line.
                          {QStringLiteral("kuvat\\loppu.jpg"), 3, builder::jpegTavut(sininen)}}));
        objekti = doc.insertPicture(0, paketti, QStringLiteral("#2"), 100);
    }
    // SetUp installs Pakettikuva as the picture source outside this fixture, so it has to be taken
    // back here or it would stay in force for tests that run later.
    void TearDown() override { platform::resetPictureSource(); }

    QTemporaryDir dir;
    testing_support::FakeMessages viestit;
    QString paketti;
    platform::RichDocument doc;
    int objekti = 0;
};

TEST_F(Ikkunakuvat, MemberByNameOrNumberBecomesTheObjectsPicture) {
    ASSERT_NE(objekti, 0);
    const struct {
        const char* nimi;
        QString kuva;
        std::int16_t numero;
        std::int16_t tulos;
        QString näytetty;
        QString nimi_lopuksi;
    } tapaukset[] = {
        {"a name WP and digits becomes four digits", QStringLiteral("WP12"), 0, -1,
         QStringLiteral("#1"), QStringLiteral("0012")},
        {"a name in any case", QStringLiteral("OPETTAJA"), 0, -1, QStringLiteral("#2"),
         QStringLiteral("OPETTAJA")},
        {"a number", QString(), 1, -1, QStringLiteral("#1"), QString()},
        {"a number beyond the package", QString(), 4, 0, QString(), QString()},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Each case starts from member "#2" again, so a picture set by one case can't pass for the
        // result of the next.
        doc.setObjectPicture(objekti, paketti, QStringLiteral("#2"));
        std::int16_t numero = t.numero;
        // The call may rewrite the name it is given, so it gets a copy: "WP12" comes back as
        // "0012", which then matches the stem of kuvat\0012.jpg, member 1.
        QString nimi = t.kuva;
        EXPECT_EQ(Lataa_kuva_ikkunaan(3, numero, doc, objekti, nimi, paketti), t.tulos);
        EXPECT_EQ(nimi, t.nimi_lopuksi);
        if (t.tulos == -1) {
            EXPECT_EQ(doc.objectPicture(objekti), t.näytetty);
        }
    }
    EXPECT_TRUE(viestit.shown.empty());
    EXPECT_FALSE(Pakettikuva(paketti, QStringLiteral("#1")).isNull());
}

TEST_F(Ikkunakuvat, AnUnknownNameIsToldUntilTheLearnerSaysNo) {
    std::int16_t numero = 0;
    QString nimi = QStringLiteral("puuttuu");
    // The No is given to the first failure, and its effect carries over to later calls: the second
    // unknown name below returns 0 as well but leaves the count of messages at one.
    viestit.answer(platform::MsgResult::No);
    EXPECT_EQ(Lataa_kuva_ikkunaan(3, numero, doc, objekti, nimi, paketti), 0);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_TRUE(viestit.shown[0].text.startsWith(QStringLiteral("Kuvanlatausvirhe paketista: ")));
    EXPECT_EQ(viestit.shown[0].title, QStringLiteral("Virhe!"));
    nimi = QStringLiteral("puuttuu");
    EXPECT_EQ(Lataa_kuva_ikkunaan(3, numero, doc, objekti, nimi, paketti), 0);
    EXPECT_EQ(viestit.shown.size(), 1u);
    // A missing package fails silently.
    nimi = QStringLiteral("opettaja");
    EXPECT_EQ(Lataa_kuva_ikkunaan(3, numero, doc, objekti, nimi, dir.filePath("ei.QVZ")), 0);
    EXPECT_EQ(viestit.shown.size(), 1u);
}

} // namespace
