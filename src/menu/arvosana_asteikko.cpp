/*
 * Turns the text lines of a grade scale into a scale record and back, and keeps the loaded scale
 * in the shared menu state. The lines are the name, the count N, then a limit and a grade text for
 * each grade. Loading reads and parses before it stores, and the reset puts an empty scale in its
 * place.
 */
#include "menu/arvosana_asteikko.h"

#include "menu/valikkotiedostot.h"
#include "menu/valikkotila.h"
#include "platform/record.h"
#include "startup/tekstitiedostot.h"

namespace menu {

Arvosana_asteikko_t Tulkitse_arvosana_asteikko(const QStringList& rivit) {
    if (rivit.size() < 2) throw platform::RecordError("a grade scale without its count");
    Arvosana_asteikko_t a;
    a.Nimi = rivit[0];
    const std::int16_t N = Valikkoluku(rivit[1]);
    if (N < 0) throw platform::RecordError("a negative count of grades");
    // N grades need 2 * N + 2 lines, so a count of 3 asks for at least 8; further lines are
    // ignored. This check keeps the reads in the loop inside the list.
    if (2 * static_cast<qsizetype>(N) + 2 > rivit.size())
        throw platform::RecordError("a grade scale shorter than its count");
    a.Rajat.assign(static_cast<size_t>(N) + 1, 0);
    a.Arvosanat.assign(static_cast<size_t>(N) + 1, QString());
    for (qsizetype i = 1; i <= N; ++i) {
        a.Rajat[static_cast<size_t>(i)] = Valikkoluku(rivit[2 * i]);
        a.Arvosanat[static_cast<size_t>(i)] = rivit[2 * i + 1];
    }
    return a;
}

QStringList Kirjoita_arvosana_asteikko(const Arvosana_asteikko_t& asteikko) {
    QStringList rivit;
    // A default scale has empty vectors and gives -1 here, which is written as a count of 0.
    // Arvosanat must be as long as Rajat.
    const qsizetype N = static_cast<qsizetype>(asteikko.Rajat.size()) - 1;
    rivit << asteikko.Nimi << QString::number(std::max<qsizetype>(N, 0));
    for (qsizetype i = 1; i <= N; ++i)
        rivit << QString::number(asteikko.Rajat[static_cast<size_t>(i)])
              << asteikko.Arvosanat[static_cast<size_t>(i)];
    return rivit;
}

void Lataa_arvosana_asteikko(const QString& polku) {
    const QStringList rivit = startup::Lue_ohjelmatiedosto(true, polku, QString());
    try {
        // When parsing throws, the assignment is not reached and the previous scale stays.
        menu::Valikon_tila().Arvosana_asteikko = Tulkitse_arvosana_asteikko(rivit);
    } catch (const platform::RecordError&) {
        startup::Ohjelmatiedosto_vioittunut(polku);
    }
}

void Nollaa_arvosana_asteikko() {
    menu::Valikon_tila().Arvosana_asteikko = Arvosana_asteikko_t{};
}

} // namespace menu
