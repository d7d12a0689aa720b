/*
 * Builds one feedback line for each topic answered in the exercise. The counters of right and
 * wrong answers become a percentage, the percentage selects a comment band, and a random draw
 * selects a comment in that band. The topic's title is then joined to the comment. Counters,
 * percentages and lines share the numbering of the topic index, where element 0 is unused.
 */
#include "exercise/aihepalaute.h"

#include "exercise/aiheluettelo.h"
#include "exercise/harjoitustila.h"
#include "exercise/palautetekstit.h"
#include "exercise/pisteytys.h"
#include "platform/clock.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"

namespace exercise {

QString Aiheluettelon_koodi(int i) {
    if (i < 0 || static_cast<size_t>(i) >= Harjoitusten_tila().Aiheluettelo.size())
        return QString();
    return Harjoitusten_tila().Aiheluettelo[static_cast<size_t>(i)].koodi;
}

QString Aiheen_otsikko(int i) {
    if (i < 0 || static_cast<size_t>(i) >= Harjoitusten_tila().Aiheluettelo.size())
        return QString();
    const QString koodi = Aiheluettelon_koodi(i);
    // Name and number are both looked up by code, so a code listed twice shows the first entry's
    // name and number for either one.
    const AiheTulos nimi = Hae_aihe(koodi, false);
    const QString* teksti = std::get_if<QString>(&nimi);
    return koodi + u' ' + (teksti ? *teksti : QString()) + QStringLiteral(" §") +
           QString::number(Hae_aiheen_numero(koodi));
}

// The upper limit belongs to its band: 20 gives 1, 21 gives 2, and 91 to 100 give 6.
int Kommenttiryhmä_prosentille(std::int32_t p) {
    if (p < 0 || p > 100) return 0;
    if (p <= 20) return 1;
    if (p <= 40) return 2;
    if (p <= 55) return 3;
    if (p <= 75) return 4;
    if (p <= 90) return 5;
    return 6;
}

int Kommentin_indeksi(int ryhmä, double r) {
    if (ryhmä < 1 || ryhmä > 6) return -1;
    const int koko = Harjoitusten_tila().Kommenttiryhmän_koko[static_cast<size_t>(ryhmä)];
    if (koko <= 0) return -1;
    // The previous band's end is this band's first index. With an end of 4, a size of 3 and r =
    // 0.5 the result is 4 + Int(1.5) = 5. As r stays below 1, the draw cannot pass the band's last
    // line.
    const int alku =
        ryhmä == 1 ? 0 : Harjoitusten_tila().Kommenttiryhmän_loppu[static_cast<size_t>(ryhmä - 1)];
    const int indeksi = alku + static_cast<int>(platform::Int(r * koko));
    return indeksi < Harjoitusten_tila().Aihekommentit.size() ? indeksi : -1;
}

void Muodosta_aihepalaute(const Pisteytys& pisteet, int) {
    Harjoitustila& tila = pisteet.Tila();
    const auto& Aihelaskurit = tila.Aihelaskurit;
    const auto& Kohtatulokset = pisteet.Kohtatulokset;
    auto& Aihevastaukset = tila.Aihevastaukset;
    auto& Aiheprosentit = tila.Aiheprosentit;
    auto& Aiherivit = tila.Aiherivit;
    const size_t n = Aihelaskurit.empty() ? 0 : Aihelaskurit.size() - 1;
    Aihevastaukset.assign(n + 1, 0);
    Aiheprosentit.assign(n + 1, 0);
    Aiherivit = QStringList(static_cast<qsizetype>(n + 1));
    // The items of each topic left without their right answer (an exercise
    // left before its end) count as answers that were not right: a topic of
    // which only the first items were answered is not praised as mastered.
    std::vector<int> avoimet(n + 1, 0);
    for (size_t k = 1; k < Kohtatulokset.size(); ++k) {
        if (Kohtatulokset[k].Ratkaistu) continue;
        const AiheTulos aihe = Hae_aihe(Kohtatulokset[k].Aiheavain, true);
        const std::int16_t* t = std::get_if<std::int16_t>(&aihe);
        // A key missing from the index, or one beyond the counters, is not counted, which keeps
        // the index inside the vector.
        if (t && *t >= 1 && static_cast<size_t>(*t) <= n) ++avoimet[static_cast<size_t>(*t)];
    }
    for (size_t i = 1; i <= n; ++i) {
        const Aihelaskuri& l = Aihelaskurit[i];
        const int vastaukset = l.Oikein_harjoituksessa + l.Väärin_harjoituksessa;
        Aihevastaukset[i] = static_cast<std::int16_t>(vastaukset);
        // Three right, one wrong and two open items give 3 / 6, so 50 percent and band 3; without
        // the open ones it would be 75 and band 4. Only topics with an answer are divided, so the
        // divisor is never zero.
        if (vastaukset != 0)
            Aiheprosentit[i] =
                platform::CLng(double(l.Oikein_harjoituksessa) / (vastaukset + avoimet[i]) * 100.0);
    }
    for (size_t i = 1; i <= n; ++i) {
        // One draw per topic, answered or not, keeps the sequence of draws.
        const double r = platform::rng().next();
        // A topic whose items were all left open has no answers and gets no line, although its
        // open items were counted above.
        if (Aihevastaukset[i] == 0) continue;
        const int ryhmä = Kommenttiryhmä_prosentille(Aiheprosentit[i]);
        if (ryhmä == 0) continue;
        const int indeksi = Kommentin_indeksi(ryhmä, r);
        const QString kommentti =
            indeksi >= 0 ? Harjoitusten_tila().Aihekommentit[indeksi].mid(1) : QString();
        Aiherivit[static_cast<qsizetype>(i)] = Aiheen_otsikko(static_cast<int>(i)) +
                                               Aiheotsikon_merkki + startup::Rivinvaihto +
                                               kommentti;
    }
}

} // namespace exercise
