/*
 * Sets up the program's shared state for a gap-fill test and gives access to the exercise under
 * test. Settings, messages, topics and the running exercise live in globals that outlast one
 * fixture, so SetUp overwrites them and uusi_tapaus resets them between table rows. A test
 * normally writes or selects exercise data, calls avaa, and then drives the window and inspects
 * the model through malli().
 */
#include "fixture.h"

#include "exercise/aiheluettelo.h"
#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "gapfill/ui/frmaukko.h"
#include "ohjelma/kytkennat.h"
#include "platform/cipher.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/viestit.h"

#include <QDir>

#include <memory>
#include <stdexcept>

namespace gapfill_tests {

void Aukkotesti::SetUp() {
    ASSERT_TRUE(dir.isValid());
    platform::setCipherKey(QByteArray());
    auto& a = startup::Konteksti().Ohjelma_asetukset;
    a.Kielikoodi = QStringLiteral("GER");
    a.Kielinumero = 2;
    a.Taso = QStringLiteral("2");
    a.Data = dir.path() + QStringLiteral("/Data/");
    a.Tehtavat = tehtävät();
    a.Kuvat = dir.path() + QStringLiteral("/Kuvat/");
    a.Aanet = dir.path() + QStringLiteral("/Aanet/");
    a.Ohjelmaotsikko = QStringLiteral("Opsaro ");
    QDir().mkpath(a.Data);
    QDir().mkpath(a.Tehtavat);
    // An empty list of sound files: every sound is looked for and none plays.
    testing_support::writeDataText(a.Data + QStringLiteral("GER2SNDF.FLL"), QString(), true);
    // The list is global, so entries from an earlier set-up would shift the numbering. Each text
    // carries its own index: entry 12 reads "viesti 12".
    startup::Konteksti().Ääniviestit.clear();
    for (int n = 0; n <= 215; ++n)
        startup::Konteksti().Ääniviestit << QStringLiteral("viesti %1").arg(n);
    // Entry 0 is an empty placeholder, so real topics start at 1. The key "2.1" is the one
    // aukkolähde gives its gaps.
    exercise::Harjoitusten_tila().Aiheluettelo = {
        {},
        {QStringLiteral("2"), QStringLiteral("Verbit")},
        {QStringLiteral("2.1"), QStringLiteral("Preesens")}};
    exercise::Alusta_aihelaskurit();
    ikkuna = std::make_unique<FakeIkkuna>();
}

void Aukkotesti::TearDown() {
    ikkuna.reset();
}

// The window goes first, while the fakes still exist, and the program reset also runs before they
// are replaced. The members are then destroyed in reverse order of declaration and rebuilt in
// place in declaration order. The temporary directory is kept, so exercise files written for an
// earlier case remain. SetUp is virtual, so a derived fixture's own settings are applied again
// too.
void Aukkotesti::uusi_tapaus() {
    TearDown();
    startup::Nollaa_koko_ohjelma();
    std::destroy_at(&ajotila);
    std::destroy_at(&ääni);
    std::destroy_at(&aika);
    std::destroy_at(&viestit);
    std::construct_at(&viestit);
    std::construct_at(&aika);
    std::construct_at(&ääni);
    std::construct_at(&ajotila);
    SetUp();
}

void Aukkotesti::kirjoita_harjoitus(int numero, const QJsonObject& lähde) {
    testing_support::writeFile(exercise::Aukkoharjoituksen_polku(std::int16_t(numero)),
                               builder::gapExerciseFileBytes(builder::gapExerciseFromJson(lähde)));
}

// The loader takes no arguments, so the running exercise must be filled in first. The first
// activation runs even when loading fails; the result reports the load alone.
bool Aukkotesti::avaa(int tyyppi, int alalaji, int numero) {
    auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
    h.Harjoituksen_tyyppi = std::int16_t(tyyppi);
    h.Harjoituksen_alalaji = std::int16_t(alalaji);
    h.Harjoituksen_numero = std::int16_t(numero);
    h.Harjoituksen_otsikko = QStringLiteral("1. Testi");
    const bool auki = malli().Lataa_aukkoharjoitus_ikkunaan();
    malli().Ensimmäinen_aktivointi();
    return auki;
}

QString Aukkotesti::näkyvä_teksti() const {
    QString t = ikkuna->teksti.doc.text();
    // One character replaces one character, so offsets into this string still match document
    // positions.
    t.replace(QChar(0xA0), u'_');
    return t;
}

QString Aukkotesti::aukko(int k) {
    // A gap number outside the list throws here instead of reading past the end. Aukon_loppu is
    // exclusive: a gap from 4 to 9 yields five characters.
    const auto& a = malli().Aukkokentät.at(std::size_t(k));
    QString t = ikkuna->teksti.doc.textRange(a.Aukon_alku, a.Aukon_loppu - a.Aukon_alku);
    t.replace(QChar(0xA0), u'_');
    return t;
}

gapfill::Aukkoharjoitus& Aukkotesti::malli() {
    if (ikkuna) return ikkuna->malli;
    if (gapfill::ui::FrmAukko* w = gapfill::ui::Aukkoikkuna_auki()) return w->Malli();
    throw std::logic_error("no gap-fill exercise is open");
}

const gapfill::Aukkoharjoitus& Aukkotesti::malli() const {
    // The cast only reuses the lookup above; callers still get a const exercise.
    return const_cast<Aukkotesti*>(this)->malli();
}

QJsonObject aukkolähde(int numero, const QJsonArray& vastaukset, const QJsonArray& lajit) {
    return QJsonObject{{QStringLiteral("numero"), numero},
                       {QStringLiteral("vastaukset"), vastaukset},
                       {QStringLiteral("lajit"), lajit},
                       {QStringLiteral("aiheet"), QJsonArray{QJsonArray{"2.1", "Preesens"}}}};
}

// Unlike avaa, this loads nothing and takes the title from the caller.
void Aukkotesti::valitse_harjoitus(int tyyppi, int alalaji, int numero, const QString& otsikko) {
    auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
    h.Harjoituksen_tyyppi = std::int16_t(tyyppi);
    h.Harjoituksen_alalaji = std::int16_t(alalaji);
    h.Harjoituksen_numero = std::int16_t(numero);
    h.Harjoituksen_otsikko = otsikko;
}

// Call it after SetUp, which would otherwise put the temporary paths back. The picture path stays
// on the temporary directory. On false the three paths have already been switched, but the topic
// list is still the one from before.
bool Aukkotesti::käytä_demoasennusta() {
    const QString asennus = QStringLiteral(OPSARO_INSTALL_DIR) + u'/';
    auto& a = startup::Konteksti().Ohjelma_asetukset;
    a.Data = asennus + QStringLiteral("Data/");
    a.Tehtavat = asennus + QStringLiteral("Tehtavat/");
    a.Aanet = asennus + QStringLiteral("Aanet/");
    if (!startup::Lue_ääniviestit().onnistui()) return false;
    exercise::Lataa_aiheluettelo(a.Data + QStringLiteral("index.GER"));
    exercise::Alusta_aihelaskurit();
    return true;
}

// The numbers in the brackets pair each gap with its record in "aukot". Between them the records
// use both forms of an answer, a plain string and an array, and "jaksot" holds the sentence with
// each gap's first answer filled in.
QJsonObject yksi_lause() {
    return QJsonObject{
        {QStringLiteral("aaninumero"), 1},
        {QStringLiteral("teksti"), QJsonArray{"Ich [1:heiße] Anna und [2:wohne] in Wien."}},
        {QStringLiteral("jaksot"), QJsonArray{"Ich heiße Anna und wohne in Wien."}},
        {QStringLiteral("aukot"),
         QJsonArray{aukkolähde(1, QJsonArray{"heiße", QJsonArray{"heisse", 1, 0, 0}}),
                    aukkolähde(2, QJsonArray{"wohne", "lebe"})}}};
}

} // namespace gapfill_tests
