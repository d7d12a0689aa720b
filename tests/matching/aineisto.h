/*
 * Turns short item descriptions into the exercise records that the matching tests work on. A test
 * lists its items with just the fields it cares about; aineisto passes each through kohdaksi,
 * which fills the rest with fixed texts or texts derived from the words. Item i of the list,
 * counted from 0, ends up at Kohdat[i + 1].
 */
#pragma once
// Matching records built by hand: items with word parts, templates, sounds
// and flags, as the data builder would write them.
#include "exercise/harjoitukset.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace matching_tests {

struct Kohta {
    QString malli;
    QStringList sanat;
    QString lause = {};
    QString ääni = QStringLiteral("0");
    std::int16_t testi = 0;
    std::int16_t ei_vastattava = 0;
};

inline exercise::HarjoitusKohta kohdaksi(const Kohta& k) {
    exercise::HarjoitusKohta h;
    for (const QString& s : k.sanat)
        h.Sanaosat.push_back({s, QStringLiteral("vihje ") + s, QString(), QStringLiteral("0"),
                              QStringLiteral("perus ") + s, 0});
    h.Näyttömalli = k.malli;
    // An item given no sentence reuses its template, markers included, as the sentence text.
    h.Lauseteksti = k.lause.isEmpty() ? k.malli : k.lause;
    h.Lauseen_vihje = QStringLiteral("lausevihje");
    h.Lauseen_äänenumero = k.ääni;
    h.Suomennos = QStringLiteral("suomennos");
    h.Testikohta = k.testi;
    h.Ei_vastattava = k.ei_vastattava;
    h.Aiheet = {{QStringLiteral("3.1"), QStringLiteral("Datiivin prepositiot")}};
    return h;
}

inline exercise::Harjoitusaineisto aineisto(const std::vector<Kohta>& kohdat,
                                            const QString& tyyppi = QStringLiteral("Yhdistely")) {
    exercise::Harjoitusaineisto a;
    a.Tyyppi = tyyppi;
    a.Aiheteksti = QStringLiteral("Prepositiot");
    a.Aiheet = {{QStringLiteral("3"), QStringLiteral("Prepositiot")}};
    a.Kohtien_alaraja = 1;
    // Element 0 is a blank placeholder, so the items are numbered from 1.
    a.Kohdat.emplace_back();
    for (const Kohta& k : kohdat)
        a.Kohdat.push_back(kohdaksi(k));
    return a;
}

} // namespace matching_tests
