#pragma once
// A temporary installation for the gap-fill exercise: settings, messages, a
// topic index, exercise files written by the data builder, virtual time,
// a recording sound device and the fake window with the exercise it owns.
#include "builder/gap_writers.h"
#include "common/fake_sound.h"
#include "common/testing.h"
#include "fake_ikkuna.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Texts print as text in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace gapfill_tests {

class Aukkotesti : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    QString tehtävät() const { return dir.path() + QStringLiteral("/Tehtavat/"); }
    // Writes the exercise's ".tht" with the data builder's code.
    void kirjoita_harjoitus(int numero, const QJsonObject& lähde);
    // The next case of a table starts as a test of its own does: from the
    // program's full reset, with this fixture's fakes and set-up made anew.
    void uusi_tapaus();
    // Starts the exercise in the window: load, then the first activation.
    bool avaa(int tyyppi, int alalaji, int numero);
    // Points the settings at the demo installation (data, exercises, sounds),
    // reads its spoken messages and topic list; false when they do not load.
    static bool käytä_demoasennusta();
    // Makes a demo exercise the running one, as its menu row does.
    static void valitse_harjoitus(int tyyppi, int alalaji, int numero, const QString& otsikko);
    // The document's text with no-break spaces shown as "_".
    QString näkyvä_teksti() const;
    // The text of gap k.
    QString aukko(int k);
    // The exercise of the fake window, or else that of the gap-fill window open.
    gapfill::Aukkoharjoitus& malli();
    const gapfill::Aukkoharjoitus& malli() const;

    QTemporaryDir dir;
    testing_support::FakeMessages viestit;
    testing_support::VirtualTime aika;
    testing_support::FakeSoundDevice ääni;
    // What the gap-fill screen keeps for the run, for the windows a test opens.
    gapfill::Aukkonäytön_ajotila ajotila;
    std::unique_ptr<FakeIkkuna> ikkuna;
};

// One sentence with two gaps: "Ich [1:heiße] Anna und [2:wohne] in Wien."
QJsonObject yksi_lause();
// A gap record of the source: the answers and the subtypes it is a gap in.
QJsonObject aukkolähde(int numero, const QJsonArray& vastaukset, const QJsonArray& lajit = {0});

} // namespace gapfill_tests
