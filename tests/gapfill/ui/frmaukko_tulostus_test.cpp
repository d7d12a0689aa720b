// Printing a demo exercise to PDF files: one file per print job, the pages
// of each, the margins given back, and a failing print told to the learner.
#include "../fixture.h"

#include "exercise/aiheluettelo.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "gapfill/ui/frmaukko.h"
#include "harjoitusajo.h"
#include "help/ui/frmraportti.h"
#include "platform/richtext_view.h"
#include "startup/asetukset.h"
#include "startup/viestit.h"

#include "platform/files.h"
#include "startup/konteksti.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

#include <cerrno>

namespace gapfill_tests {
namespace {

using namespace gapfill;

// The pages of a PDF file as Qt writes it.
int pdf_sivuja(const QString& polku) {
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    static const QRegularExpression sivu(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(f.readAll()).count(sivu));
}

class Tulostus : public Aukkotesti {
  protected:
    void SetUp() override {
        Aukkotesti::SetUp();
        ikkuna.reset();
        ASSERT_TRUE(käytä_demoasennusta());
        valitse_harjoitus(7, 3, 13, QStringLiteral("13. Adjektiivin taivutus"));
        ui::FrmAukko& w = ui::Luo_aukkoikkuna(testing_support::Harjoitusajo(), ajotila);
        w.resize(1024, 768);
        w.show();
        ikkunan = &w;
    }
    void TearDown() override {
        help::ui::Aseta_tulostusdialogi({});
        Aukkotesti::TearDown();
    }

    // The dialog answers with a PDF file and the range and copies given;
    // Cancel when the file is empty.
    void dialogi(const QString& tiedosto, int mistä, int mihin, int kopiot) {
        help::ui::Aseta_tulostusdialogi(
            [=, this](QWidget*, QPrinter& p, int sivuja, help::ui::Tulostusvalinta& v) {
                tarjotut_sivut = sivuja;
                if (tiedosto.isEmpty()) return false;
                p.setOutputFormat(QPrinter::PdfFormat);
                p.setOutputFileName(tiedosto);
                v.mistä = mistä;
                v.mihin = mihin;
                v.kopiot = kopiot;
                return true;
            });
    }

    // The pages of each file the print made, in job order.
    std::vector<int> työt(const QString& nimi) const {
        std::vector<int> r;
        const QDir d(dir.path());
        for (int k = 1;; ++k) {
            const QString f = d.filePath(k == 1 ? nimi + QStringLiteral(".pdf")
                                                : nimi + QStringLiteral("-%1.pdf").arg(k));
            if (!QFile::exists(f)) break;
            r.push_back(pdf_sivuja(f));
        }
        return r;
    }

    ui::FrmAukko* ikkunan = nullptr;
    int tarjotut_sivut = 0;
};

TEST_F(Tulostus, JobsAndPagesPerMode) {
    const struct {
        std::int16_t moodi;
        int kopiot;
        std::vector<int> sivut; // per job; the last job is the list of hints
    } tapaukset[] = {
        {2, 2, {1, 1, 1}}, {3, 1, {1, 1}}, {0, 2, {2, 1}},
        {4, 3, {3, 1}},    {1, 2, {2, 1}}, {7, 2, {1}},
    };
    int n = 0;
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.moodi);
        startup::Konteksti().Ohjelma_asetukset.Tulostusmoodi = t.moodi;
        const QString nimi = QStringLiteral("tuloste%1").arg(++n);
        dialogi(dir.filePath(nimi + QStringLiteral(".pdf")), 1, 1, t.kopiot);
        const platform::PageSetup ennen = ikkunan->TXa_näkymä().document().page();
        ikkunan->ppTulosta();
        EXPECT_EQ(työt(nimi), t.sivut);
        EXPECT_EQ(ikkunan->TXa_näkymä().document().page(), ennen);
        EXPECT_TRUE(viestit.shown.empty());
    }
    EXPECT_EQ(tarjotut_sivut, ikkunan->TXa_näkymä().pageCount());
    // The printed files are kept to be looked at when a picture folder is named.
    if (const QString kansio = qEnvironmentVariable("OPSARO_KUVAKANSIO"); !kansio.isEmpty())
        for (const QString& f : QDir(dir.path()).entryList({QStringLiteral("tuloste1*.pdf")}))
            QFile::copy(QDir(dir.path()).filePath(f), QDir(kansio).filePath(f));
}

TEST_F(Tulostus, CancelPrintsNothing) {
    dialogi(QString(), 1, 1, 1);
    ikkunan->ppTulosta();
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
    EXPECT_TRUE(viestit.shown.empty());
}

TEST_F(Tulostus, AFailingPrintIsTold) {
    dialogi(dir.filePath(QStringLiteral("ei/ole/tuloste.pdf")), 1, 1, 1);
    const platform::PageSetup ennen = ikkunan->TXa_näkymä().document().page();
    ikkunan->ppTulosta();
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_EQ(viestit.shown[0].text, QStringLiteral("Tulostus ei onnistunut."));
    EXPECT_EQ(viestit.shown[0].title, QStringLiteral("Tulosta"));
    EXPECT_EQ(ikkunan->TXa_näkymä().document().page(), ennen);
}

QByteArray sisältö(const QString& polku) {
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ei luettavissa>");
}

// A print into a file goes in whole or not at all: a write error or a full
// disk leaves the file the learner had at that path as it was and is told,
// and a later job never replaces a file the learner did not choose.
TEST_F(Tulostus, AFileIsReplacedOnlyByAWholePrint) {
    startup::Konteksti().Ohjelma_asetukset.Tulostusmoodi = 3; // two jobs: the text, the hints
    const QString pdf = dir.filePath(QStringLiteral("tuloste.pdf"));
    const QString toinen = dir.filePath(QStringLiteral("tuloste-2.pdf"));
    const struct {
        platform::FileStep vaihe;
        int virhe;
    } tapaukset[] = {
        {platform::FileStep::Write, EIO},
        {platform::FileStep::Write, ENOSPC},
        {platform::FileStep::Sync, EIO},
        {platform::FileStep::Rename, EIO},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(int(t.vaihe));
        testing_support::writeFile(pdf, "aiempi");
        viestit.shown.clear();
        dialogi(pdf, 1, 1, 1);
        {
            testing_support::FileFaultScript viat;
            viat.fail(t.vaihe, pdf, t.virhe);
            ikkunan->ppTulosta();
        }
        EXPECT_EQ(sisältö(pdf), "aiempi");
        ASSERT_EQ(viestit.shown.size(), 1u);
        EXPECT_EQ(viestit.shown[0].text, QStringLiteral("Tulostus ei onnistunut."));
        QFile::remove(toinen);
    }
    // The learner's own file named like the second job's stays as it is.
    testing_support::writeFile(toinen, "oma");
    viestit.shown.clear();
    ikkunan->ppTulosta();
    EXPECT_TRUE(viestit.shown.empty());
    EXPECT_EQ(pdf_sivuja(pdf), 1);
    EXPECT_EQ(sisältö(toinen), "oma");
    EXPECT_EQ(pdf_sivuja(dir.filePath(QStringLiteral("tuloste-2_2.pdf"))), 1);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("tuloste*")}, QDir::Files),
              (QStringList{"tuloste-2.pdf", "tuloste-2_2.pdf", "tuloste.pdf"}));
}

} // namespace
} // namespace gapfill_tests
