/*
 * Works out the report's figures from the learner's record, the exercise table and the topic
 * index. The overload without parameters collects these from the running program and calls the
 * main one, which reads some fields, saves, and only then reads the time of use. Topics are ranked
 * in one sorted list: the strongest are taken from its top, the weakest backwards from the lowest
 * answered topic with errors. Result slots count from 1, and element 0 of the tables is skipped.
 */
#include "help/raporttitiedot.h"

#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "exercise/oppilasistunto.h"
#include "exercise/pisteytys.h"
#include "platform/clock.h"
#include "platform/vb.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"
#include "startup/tallennusvirhe.h"

#include <algorithm>

namespace help {

namespace {

template <class T> T alkioTaiOletus(const std::vector<T>& v, size_t i) {
    // A learner's vector may be shorter than the table whose index is used on it; the absent
    // elements then count as zero.
    return i < v.size() ? v[i] : T{};
}

QString päiväys(const QDate& p) {
    return p.isValid() ? p.toString(QStringLiteral("d.M.yyyy")) : QString();
}

// "DD.MM.YYYY" rewritten without leading zeros; a text that is no such
// date stays as it is.
QString ilman_etunollia(const QString& teksti) {
    const QDate p = QDate::fromString(platform::Trim(teksti), QStringLiteral("dd.MM.yyyy"));
    return p.isValid() ? päiväys(p) : teksti;
}

// The lists are cumulative: each higher level repeats the codes of the one below and adds its own.
// An unknown level gives an empty list.
QString tasokoodit(const QString& taso) {
    if (taso == QStringLiteral("1")) return QStringLiteral("A AK KA");
    if (taso == QStringLiteral("2")) return QStringLiteral("A AK KA K KE EK");
    if (taso == QStringLiteral("3")) return QStringLiteral("A AK KA K KE EK E");
    return {};
}

// The topic's own index travels with its figures, since the position in the list no longer tells
// it after sorting.
struct Työrivi {
    int indeksi = 0;
    std::int64_t vastaukset = 0;
    std::int64_t virheet = 0;
    double prosentti = 0;
};

} // namespace

double Aiheen_prosentti(std::int64_t vastaukset, std::int64_t virheet) {
    if (vastaukset <= 0) return 0;
    // 8 answers with 2 errors give 75.
    return double(vastaukset - virheet) / double(vastaukset) * 100.0;
}

QString Aiheen_otsake(const std::vector<exercise::Aihe>& aiheet, int indeksi) {
    if (indeksi < 0 || size_t(indeksi) >= aiheet.size()) return {};
    const exercise::Aihe& aihe = aiheet[size_t(indeksi)];
    QString pää;
    const QString eka = aihe.koodi.left(1);
    if (!eka.isEmpty()) {
        // Starts at 1 and stops at the first match. A code "B3" takes the name of the topic coded
        // "B"; without a match the brackets stay empty.
        for (size_t i = 1; i < aiheet.size(); ++i)
            if (aiheet[i].koodi == eka) {
                pää = aiheet[i].nimi;
                break;
            }
    }
    return u'(' + pää + QStringLiteral(")   ") + aihe.nimi;
}

Raportin_luvut Laske_raporttitiedot(const Raportin_lähteet& l, exercise::Oppilastietue& o,
                                    const std::function<void()>& tallenna) {
    Raportin_luvut tulos;
    Raporttitietue& r = tulos.Tiedot;
    const QString koodit = tasokoodit(l.Taso);
    // The empty table is handled apart because size() - 1 would wrap around on an unsigned zero.
    const size_t viimeinen = l.Tasokoodit.empty() ? 0 : l.Tasokoodit.size() - 1;

    // The course size and the overall result take the same exercises: those
    // of the edition's levels, so the overall result stays within 100.
    std::int64_t tasolla = 0;
    double tason_summa = 0;
    std::int64_t tehdyt = 0;
    std::int64_t juokseva = 0;
    for (size_t i = 1; i <= viimeinen; ++i) {
        const double paras = alkioTaiOletus(o.Parhaat_tulokset, i);
        if (exercise::OnkoTasolla(l.Tasokoodit[i], koodit) != 0) {
            ++tasolla;
            // Exercises not yet done add 0 but are still counted in tasolla: results 80 and 60
            // among four exercises give an overall result of 35.
            tason_summa += paras;
        }
        // Done exercises count whatever their level, unlike the two figures above, so tehdyt may
        // exceed tasolla.
        if (alkioTaiOletus(o.Suorituskerrat, i) > 0) {
            ++tehdyt;
            // The sum is rounded after each addition, not once at the end: two results of 2.5 go
            // to 2 and then from 4.5 to 4, not to 5.
            juokseva = std::int64_t(platform::roundHalfEven(double(juokseva) + paras));
        }
    }
    if (tason_summa > 0 && tasolla > 0) r.Kokonaispisteet = tason_summa / double(tasolla);

    r.Pvm = päiväys(l.Tänään);
    r.Oppilas = o.Nimi;
    r.Apu1 = o.Apukerrat;
    r.Sk1 = o.Sanakirjakerrat;
    if (tehdyt > 0) r.Sk2 = double(r.Sk1) / double(tehdyt);
    r.Aika2 = päiväys(l.Tänään);
    r.Käyttömäärä = o.Istuntoja;
    r.Aika1 = ilman_etunollia(o.Aloituspäivä);

    // Keep this between the two groups of reads. The record is held by reference, so what the save
    // changes in it is seen below; an empty function skips the save.
    if (tallenna) tallenna();

    r.P = o.Käyttöpäivät;
    r.H = o.Käyttötunnit;
    r.M = o.Käyttöminuutit;
    // A working day counts as seven hours: 1 day, 3 hours and 30 minutes are 27.5 hours, or about
    // 3.93 working days.
    r.Työpäivät = (double(r.M) / 60.0 + double(r.P * 24 + r.H)) / 7.0;
    r.Harjoitusmäärä = tasolla;
    r.TehdytHarjoitukset = tehdyt;
    if (tehdyt > 0) {
        r.Keskiarvo = double(juokseva) / double(tehdyt);
        r.Apu2 = double(r.Apu1) / double(tehdyt);
    }

    for (int k = 1; k <= 5; ++k) {
        // The starting values mark slots as unfilled; Täytä_raportti tests for exactly this 100
        // and 0 when it deletes rows.
        r.Htul[size_t(k)] = 100;
        r.Ptul[size_t(k)] = 0;
    }

    const int viimeinen_aihe = int(l.Aiheluettelo.size()) - 1;
    int vastatut = 0;
    for (int i = 1; i <= viimeinen_aihe; ++i)
        if (alkioTaiOletus(o.Aiheiden_vastaukset, size_t(i)) > 0) ++vastatut;
    tulos.Vastattujen_aiheiden_määrä = vastatut;

    // The cap keeps k within the 21-element arrays, whose element 0 is unused. The menu list
    // itself counts from 0, hence k - 1 below.
    const int pääaiheet = std::min<int>(int(l.Pääaiheet.size()), Pääaiheita_enintään);
    for (int k = 1; k <= pääaiheet; ++k) {
        const auto kk = size_t(k);
        r.V[kk] = o.Pääaihevirheet[kk];
        r.Y[kk] = o.Pääaihevastaukset[kk];
        r.Aihe[kk] = l.Pääaiheet[k - 1];
        if (o.Pääaihesuoritukset[kk] != 0) r.Atul[kk] = o.Pääaihekeskiarvot[kk];
    }

    std::vector<Työrivi> lista;
    for (int i = 1; i <= l.Aihelaskureita - 1; ++i) {
        Työrivi w;
        w.indeksi = i;
        w.vastaukset = alkioTaiOletus(o.Aiheiden_vastaukset, size_t(i));
        w.virheet = alkioTaiOletus(o.Aiheiden_virheet, size_t(i));
        w.prosentti = Aiheen_prosentti(w.vastaukset, w.virheet);
        lista.push_back(w);
    }
    // An exchange sort, highest first; equal percentages keep their order,
    // except that a topic with answers goes before one without at the same
    // percentage, so a topic answered only wrongly stays among the answered.
    auto alempi = [](const Työrivi& a, const Työrivi& b) {
        if (a.prosentti != b.prosentti) return a.prosentti < b.prosentti;
        // Both rows have the same percentage here, for example 0 from three wrong answers against
        // 0 from no answers; the unanswered one ranks lower.
        return a.vastaukset <= 0 && b.vastaukset > 0;
    };
    for (size_t a = 0; a < lista.size(); ++a)
        for (size_t b = a + 1; b < lista.size(); ++b)
            if (alempi(lista[a], lista[b])) std::swap(lista[a], lista[b]);

    auto otsake = [&](const Työrivi& w) { return Aiheen_otsake(l.Aiheluettelo, w.indeksi); };
    // Answered topics fill the top of the sorted list, so its first vastatut rows are the ones to
    // use. The counters may be fewer than the topics, hence the smaller of the two.
    const int käytössä = std::min<int>(vastatut, int(lista.size()));
    for (int k = 1; k <= std::min(5, käytössä); ++k) {
        const Työrivi& w = lista[size_t(k - 1)];
        r.Ptul[size_t(k)] = w.prosentti;
        r.Paiheindeksi[size_t(k)] = QString::number(w.indeksi);
        r.Paihe[size_t(k)] = otsake(w);
    }

    // The weakest list starts at the lowest-ranked topic with a wrong answer.
    int alku = 0;
    // Climbs from the lowest answered row past those at 100. If all are at 100, alku stays 0 and
    // the weakest list stays unfilled.
    for (int p = käytössä; p >= 1; --p) {
        const Työrivi& w = lista[size_t(p - 1)];
        if (w.vastaukset > 0 && w.prosentti != 100) {
            alku = p;
            break;
        }
    }
    if (käytössä < 1) return tulos;
    // With alku at 7 the slots take lista[6] down to lista[2], weakest first. With few answered
    // topics the same topic can appear in both lists.
    for (int j = 1; j <= 5 && alku - (j - 1) >= 1; ++j) {
        const Työrivi& w = lista[size_t(alku - j)];
        r.Htul[size_t(j)] = w.prosentti;
        r.Haiheindeksi[size_t(j)] = QString::number(w.indeksi);
        r.Haihe[size_t(j)] = otsake(w);
    }
    return tulos;
}

Raportin_luvut Laske_raporttitiedot() {
    Raportin_lähteet l;
    l.Taso = startup::Ohjelma_asetukset().Taso;
    // Row 0 is copied as well, so that indexes here agree with those of the learner's results.
    for (const exercise::Harjoitusrivi& rivi : exercise::Harjoitusten_tila().Harjoitusluettelo)
        l.Tasokoodit.push_back(rivi.Tasokoodi);
    l.Aiheluettelo = exercise::Harjoitusten_tila().Aiheluettelo;
    l.Aihelaskureita = int(exercise::Harjoitusten_tila().Aihelaskurit.size());
    l.Pääaiheet = exercise::Oppilaan_istunto().Oppilastietolähteet->Päävalikon_rivit();
    l.Tänään = platform::clock().now().date();
    return Laske_raporttitiedot(l, exercise::Oppilaan_istunto().Oppilaan_tiedot(),
                                [] { startup::Tallenna_ja_ilmoita(); });
}

} // namespace help
