/*
 * Keeps the score of one exercise run and loads the table its penalties come from. Alusta_pisteet
 * shares 100 points evenly over the items, and Kirjaa_vastaus then takes each answer event, lowers
 * what the item can still give or pays it out, and passes counts on to the learner's session.
 * Element 0 of Kohtatulokset carries the running totals that Onko_vastattu and Kirjaa_tulos read,
 * so Alusta_pisteet has to come first. The penalty table and the topic counters sit in the shared
 * Harjoitustila and outlast the run. The level filter at the end works apart from scoring.
 */
#include "exercise/pisteytys.h"

#include "exercise/aiheluettelo.h"
#include "exercise/harjoitustila.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "platform/paths.h"
#include "platform/record.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/lopetus.h"
#include "startup/tekstitiedostot.h"
#include "users/kayttajatila.h"
#include "users/tasot.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace exercise {

namespace {

constexpr int kPistetaulukonRivit = 501;

// Gives null for an index outside the counters, which callers take as nothing to count. The
// pointer goes stale when Alusta_aihelaskurit refills the vector, so it must not be kept.
Aihelaskuri* aihelaskuri(std::vector<Aihelaskuri>& laskurit, int t) {
    if (t < 0 || t >= static_cast<int>(laskurit.size())) return nullptr;
    return &laskurit[static_cast<size_t>(t)];
}

} // namespace

// The three arguments are held as references, so they must outlive this object.
Pisteytys::Pisteytys(Harjoitustila& tila, Oppilasistunto& istunto, const Harjoituskuvaus& kuvaus)
    : tila_(tila), istunto_(istunto), kuvaus_(kuvaus) {}

// Recording an answer never fails: a counter that cannot be kept is skipped.
void Pisteytys::oppilaalle(Oppilaslaskuri laskuri, int indeksi) const {
    istunto_.Lisää_oppilaslaskuriin(laskuri, indeksi);
}

// Makes at least one counter even when the topic index is empty, because answers whose topic is
// not found are counted at index 0.
void Alusta_aihelaskurit() {
    Harjoitusten_tila().Aihelaskurit.assign(
        std::max<size_t>(Harjoitusten_tila().Aiheluettelo.size(), 1), Aihelaskuri{});
}

// The sum is formed as an int before the range check: 32767 plus 1 gives 32768, which does not
// fit, so the counter stays at 32767 instead of wrapping to a negative number.
void Lisää_arvoon(std::int16_t& kohde, int määrä) {
    const int uusi = kohde + määrä;
    if (uusi > std::numeric_limits<std::int16_t>::max() ||
        uusi < std::numeric_limits<std::int16_t>::min())
        return;
    kohde = static_cast<std::int16_t>(uusi);
}

void Lisää_arvoon(std::int32_t& kohde, std::int64_t määrä) {
    const std::int64_t uusi = kohde + määrä;
    if (uusi > std::numeric_limits<std::int32_t>::max() ||
        uusi < std::numeric_limits<std::int32_t>::min())
        return;
    kohde = static_cast<std::int32_t>(uusi);
}

namespace {

// Applied to the running total after each right answer. Only a total within 0.001 of 100 is
// snapped; 99.9 stays as it is.
float Täydet_tarkasti(float summa) {
    // Shares of 100 / n in single precision add up to a hair under 100 on a
    // full run (six shares give 99.9999924); no penalty comes that close.
    return std::fabs(summa - 100.0f) < 0.001f ? 100.0f : summa;
}

} // namespace

// An index outside the current items is ignored, so keys can be set only after Kohtatulokset has
// been sized.
void Pisteytys::Aseta_kohdan_aihe(std::int16_t kohta, const QString& avain) {
    if (kohta < 0 || kohta >= static_cast<int>(Kohtatulokset.size())) return;
    Kohtatulokset[static_cast<size_t>(kohta)].Aiheavain = avain;
}

// With 4 items this makes 5 elements, each starting at 25 points. Element 0 gets the same value,
// and Kirjaa_vastaus never lowers it, so it serves there as the full value of one item. A negative
// count is treated as 0 and leaves just the totals element.
void Pisteytys::Alusta_pisteet(std::int16_t määrä, const std::vector<QString>& avaimet) {
    const int n = std::max<int>(määrä, 0);
    Kohtatulokset.assign(static_cast<size_t>(n) + 1, KohtaTulos{});
    // An exercise without items has nothing to share out.
    const float arvo = n > 0 ? 100.0f / static_cast<float>(n) : 0.0f;
    for (int i = 0; i <= n; ++i) {
        Kohtatulokset[static_cast<size_t>(i)].Jäljellä_olevat_pisteet = arvo;
        Aseta_kohdan_aihe(static_cast<std::int16_t>(i), i < static_cast<int>(avaimet.size())
                                                            ? avaimet[static_cast<size_t>(i)]
                                                            : QString());
    }
    // Only the counts of this exercise are cleared; the totals since start-up go on.
    for (Aihelaskuri& a : tila_.Aihelaskurit) {
        a.Oikein_harjoituksessa = 0;
        a.Väärin_harjoituksessa = 0;
    }
    Loppupalaute_näytetty = 0;
    Pisteytys_käynnissä = -1;
}

// The event number is itself the column of the row, since columns 0 to 2 hold the key: event 4
// with 25 in column 4 gives 0.25. The first matching row wins.
float Pisteytys::Hae_virhekerroin(std::int16_t tapahtuma) const {
    if (tapahtuma < 3 || tapahtuma > 6) return 0;
    const auto& h = kuvaus_;
    for (const Pisterivi& r : tila_.Pistetaulukko) {
        if (r[0] == h.Harjoituksen_tyyppi && r[1] == h.Harjoituksen_alalaji &&
            r[2] == h.Harjoituksen_taso)
            return static_cast<float>(r[static_cast<size_t>(tapahtuma)]) / 100.0f;
    }
    return 0;
}

// The counters are updated first and the penalty is worked out after them, as the help rule
// depends on the new count. With an item number out of range the totals and the learner's counters
// still change, but no points move.
void Pisteytys::Kirjaa_vastaus(std::int16_t kohta, std::int16_t tapahtuma, std::int16_t vähennetään,
                               float painoprosentti) {
    // Element 0 holds the totals; items are 1..count.
    const bool kelvollinen = kohta >= 1 && kohta < static_cast<int>(Kohtatulokset.size());
    KohtaTulos* k = kelvollinen ? &Kohtatulokset[static_cast<size_t>(kohta)] : nullptr;
    KohtaTulos* yht = Kohtatulokset.empty() ? nullptr : &Kohtatulokset[0];

    int t = 0;
    if (k) {
        // Any result other than an index leaves t at 0.
        const auto aihe = Hae_aihe(k->Aiheavain, true);
        if (const auto* i = std::get_if<std::int16_t>(&aihe)) t = *i;
    }
    const int pääaihe = kuvaus_.Harjoituksen_pääaihe;

    switch (tapahtuma) {
    case Vastaus_väärin:
        if (k) Lisää_arvoon(k->Väärät_vastaukset, 1);
        if (yht) Lisää_arvoon(yht->Väärät_vastaukset, 1);
        if (Aihelaskuri* a = aihelaskuri(tila_.Aihelaskurit, t)) {
            Lisää_arvoon(a->Väärin_harjoituksessa, 1);
            Lisää_arvoon(a->Väärin_yhteensä, 1);
        }
        // A wrong answer adds to both the errors and the answers, a right one to the answers
        // alone, so right answers are the difference of the two.
        oppilaalle(Oppilaslaskuri::Aihevirheet, t);
        oppilaalle(Oppilaslaskuri::Aihevastaukset, t);
        oppilaalle(Oppilaslaskuri::Pääaihevirheet, pääaihe);
        oppilaalle(Oppilaslaskuri::Pääaihevastaukset, pääaihe);
        break;
    case Vastaus_apu:
        if (k) Lisää_arvoon(k->Apukerrat, 1);
        if (yht) Lisää_arvoon(yht->Apukerrat, 1);
        oppilaalle(Oppilaslaskuri::Apukerrat);
        break;
    case Vastaus_sanakirja:
        if (k) Lisää_arvoon(k->Sanakirjakerrat, 1);
        if (yht) Lisää_arvoon(yht->Sanakirjakerrat, 1);
        oppilaalle(Oppilaslaskuri::Sanakirjakerrat);
        break;
    case Vastaus_kuuntelu:
        if (k) Lisää_arvoon(k->Kuuntelukerrat, 1);
        if (yht) Lisää_arvoon(yht->Kuuntelukerrat, 1);
        break;
    case Vastaus_oikein:
        // A right answer is scored and counted once per item.
        if (k && k->Ratkaistu) break;
        if (k) {
            k->Saadut_pisteet = k->Jäljellä_olevat_pisteet;
            k->Ratkaistu = true;
            if (yht)
                yht->Saadut_pisteet =
                    Täydet_tarkasti(yht->Saadut_pisteet + k->Jäljellä_olevat_pisteet);
        }
        if (Aihelaskuri* a = aihelaskuri(tila_.Aihelaskurit, t)) {
            Lisää_arvoon(a->Oikein_yhteensä, 1);
            Lisää_arvoon(a->Oikein_harjoituksessa, 1);
        }
        oppilaalle(Oppilaslaskuri::Aihevastaukset, t);
        oppilaalle(Oppilaslaskuri::Pääaihevastaukset, pääaihe);
        break;
    default:
        break;
    }

    if (!k || !yht) return;
    // Once the item has nothing left, or has been solved, further events cost nothing. That also
    // limits the fall below zero to a single step: with 1 point left of 25, a second help gives 1
    // - 2.5 = -1.5, and the next one is stopped here.
    if (vähennetään != 0 && tapahtuma != Vastaus_oikein && k->Jäljellä_olevat_pisteet > 0 &&
        k->Saadut_pisteet == 0 && !k->Ratkaistu) {
        const float arvo = yht->Jäljellä_olevat_pisteet;
        const float jäljellä = k->Jäljellä_olevat_pisteet;
        if (tapahtuma == Vastaus_apu && k->Apukerrat >= 2) {
            // From the second help on, a tenth of the item's value whatever
            // the table says; this may leave the item below zero, and a later
            // right answer then takes that amount off the exercise's score.
            k->Jäljellä_olevat_pisteet = jäljellä - 0.1f * arvo;
        } else {
            // The penalty is a share of the item's full value, not of what is left. With a value
            // of 20, a table factor of 0.2, strictness 1.5 and weight 50, the loss is 0.5 * 0.3 *
            // 20 = 3 points each time.
            const float kerroin =
                Hae_virhekerroin(tapahtuma) * startup::Ohjelma_asetukset().Arvostelutiukkuus;
            const float uusi = jäljellä - (painoprosentti / 100.0f) * kerroin * arvo;
            // A penalty by the table never costs more than the item has left.
            k->Jäljellä_olevat_pisteet = uusi < 0 ? 0.0f : uusi;
        }
    }
    // The answer is already recorded here, so an exception from the display is dropped and does
    // not reach the caller.
    try {
        Näytä_edistyminen(k->Jäljellä_olevat_pisteet, yht->Jäljellä_olevat_pisteet);
    } catch (const std::exception&) {
    }
}

// Pisteytyksen_liitännät must be set before the first event of a valid item; a null pointer there
// would not be caught as an exception.
void Pisteytys::Näytä_edistyminen(float jäljellä, float arvo) const {
    tila_.Pisteytyksen_liitännät->Aseta_edistyminen(jäljellä, arvo);
}

void Pisteytys::Kirjaa_tulos() const {
    // The one place where a run's result is written to the learner's record.
    const auto& h = kuvaus_;
    const float pisteet = Kohtatulokset.empty() ? 0.0f : Kohtatulokset[0].Saadut_pisteet;
    istunto_.Kirjaa_tulos(h.Harjoituksen_numero, h.Harjoituksen_osa, h.Harjoituksen_pääaihe,
                          pisteet);
}

// Help, dictionary and listening uses alone do not count as answering. The test is for a score
// other than 0, so a negative total counts as answered.
std::int16_t Pisteytys::Onko_vastattu() const {
    if (Kohtatulokset.empty()) return 0;
    const KohtaTulos& y = Kohtatulokset[0];
    return (y.Saadut_pisteet != 0 || y.Väärät_vastaukset != 0) ? platform::True : platform::False;
}

// A blank line within the first 501 keeps its place as a row of zeros, so row numbers match line
// numbers. Fields after the seventh are ignored.
std::vector<Pisterivi> Lue_pistetaulukko_riveistä(const QStringList& rivit) {
    using platform::RecordError;
    // Empty lines hold no row, so only lines with content count against the
    // table's size: a final line break or blank lines at the end do not.
    for (qsizetype k = kPistetaulukonRivit; k < rivit.size(); ++k)
        if (!rivit[k].isEmpty()) throw RecordError("more than 501 lines");
    const qsizetype rivejä = std::min<qsizetype>(rivit.size(), kPistetaulukonRivit);
    std::vector<Pisterivi> taulu(static_cast<size_t>(rivejä), Pisterivi{});
    for (qsizetype k = 0; k < rivejä; ++k) {
        if (rivit[k].isEmpty()) continue;
        const QStringList kentät = startup::Pilko_teksti(rivit[k], QStringLiteral(";"));
        if (kentät.size() < 7) throw RecordError("a line with fewer than seven fields");
        for (int s = 0; s < 7; ++s) {
            bool ok = false;
            // The C locale makes the decimal sign a point whatever the system's number format is.
            const double v = QLocale::c().toDouble(kentät[s].trimmed(), &ok);
            if (!ok) throw RecordError("a field that is not a number");
            try {
                taulu[static_cast<size_t>(k)][static_cast<size_t>(s)] = platform::CInt(v);
            } catch (const platform::Overflow&) {
                // Turned into RecordError so that Lataa_pistetaulukko handles it like the other
                // faults in a file.
                throw RecordError("a number out of range");
            }
        }
    }
    return taulu;
}

startup::Lataustulos Lataa_pistetaulukko(const QString& polku) {
    const QFileInfo tieto(platform::normalizePath(polku));
    const QString kansio = platform::withTrailingSeparator(tieto.path());
    const QStringList rivit = startup::Lue_käynnistystiedosto(true, kansio, tieto.fileName());
    try {
        // The table is replaced only after all lines have been parsed; a damaged file leaves the
        // former table untouched.
        Harjoitusten_tila().Pistetaulukko = Lue_pistetaulukko_riveistä(rivit);
        return startup::Lataustulos::Onnistui();
    } catch (const platform::RecordError&) {
        const QString CRLF = startup::Rivinvaihto;
        return startup::Lataustulos::Virhe(
            QStringLiteral("Ohjelmatiedoston avauksessa tapahtui virhe!") + CRLF + CRLF +
            QStringLiteral("Tiedosto ") + kansio + tieto.fileName() +
            QStringLiteral(" voi olla varattu tai vioittunut. Jos tiedosto on vioittunut, "
                           "kopioi se CD-levyltä.") +
            CRLF + CRLF + QStringLiteral("Ohjelman suoritus lopetetaan."));
    }
}

std::int16_t OnkoTasolla(const QString& koodi, const QString& koodit,
                         const std::array<std::int16_t, 3>& tasot) {
    // Each -1 in tasot adds its group of codes. The blank ending the first two groups keeps the
    // next group's first code apart; codes repeated between groups do no harm.
    QString lista = koodit;
    if (lista.isEmpty()) {
        if (tasot[0] == -1) lista += QStringLiteral("A AK KA ");
        if (tasot[1] == -1) lista += QStringLiteral("AK KA K EK KE ");
        if (tasot[2] == -1) lista += QStringLiteral("KE EK E");
    }
    // An empty list has no codes at all, not one empty code.
    if (lista.isEmpty()) return platform::False;
    // Whole codes are compared, case included: K is not found in a list holding only AK and KA.
    const QStringList osat = lista.split(u' ', Qt::KeepEmptyParts);
    return osat.contains(koodi) ? platform::True : platform::False;
}

// The learner's levels matter only when koodit is empty; a given list is used alone.
std::int16_t OnkoTasolla(const QString& koodi, const QString& koodit) {
    return OnkoTasolla(koodi, koodit, users::Käyttäjien_tila().Tasot);
}

} // namespace exercise
