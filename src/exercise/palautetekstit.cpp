#include "exercise/palautetekstit.h"

#include "exercise/harjoitustila.h"
#include "platform/vb.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/tekstitiedostot.h"

namespace exercise {

namespace {

// A score or sound field; out-of-range numbers are held at the 16-bit limits.
std::int16_t luku(const QStringList& kentät, qsizetype i) {
    return i < kentät.size() ? platform::CIntClamped(platform::Val(kentät[i])) : 0;
}

QString teksti(const QStringList& kentät, qsizetype i) {
    return i < kentät.size() ? kentät[i] : QString();
}

} // namespace

QString Kommenttitiedoston_nimi() {
    return startup::Ohjelma_asetukset().Data + QStringLiteral("KumuPal") + QStringLiteral(".qpz");
}

std::vector<Palauteteksti> Tulkitse_palautetekstit(const QStringList& rivit) {
    std::vector<Palauteteksti> tekstit;
    for (qsizetype i = 0; i + 1 < rivit.size(); ++i) {
        const QString rivi = platform::Trim(rivit[i]);
        // A blank line would make an entry with no text covering score 0.
        if (rivi.isEmpty()) continue;
        // Only five fields count, so a line of many fields needs no limit.
        const QStringList kentät = rivi.split(u';');
        tekstit.push_back({teksti(kentät, 0), teksti(kentät, 1), luku(kentät, 4), luku(kentät, 2),
                           luku(kentät, 3)});
    }
    return tekstit;
}

int Kommenttiryhmä(const QString& rivi) {
    if (rivi.isEmpty()) return 0;
    const QChar c = rivi[0];
    return c >= u'1' && c <= u'6' ? c.unicode() - u'0' : 0;
}

void Lataa_aihekommentit() {
    Harjoitusten_tila().Aihekommentit =
        startup::Lue_käynnistystiedosto(true, Kommenttitiedoston_nimi(), QString());
}

void Laske_kommenttiryhmät() {
    Harjoitustila& t = Harjoitusten_tila();
    t.Kommenttiryhmän_koko.fill(0);
    t.Kommenttiryhmän_loppu.fill(0);
    for (const QString& rivi : t.Aihekommentit) {
        const int ryhmä = Kommenttiryhmä(rivi);
        if (ryhmä > 0) ++t.Kommenttiryhmän_koko[static_cast<size_t>(ryhmä)];
    }
    t.Kommenttiryhmän_loppu[1] = t.Kommenttiryhmän_koko[1];
    for (size_t k = 2; k <= 5; ++k)
        t.Kommenttiryhmän_loppu[k] =
            static_cast<std::int16_t>(t.Kommenttiryhmän_loppu[k - 1] + t.Kommenttiryhmän_koko[k]);
}

void Lataa_palautetekstit() {
    const auto& a = startup::Ohjelma_asetukset();
    // Folder and name apart, so that a missing file's message names both.
    Harjoitusten_tila().Palautetekstit = Tulkitse_palautetekstit(startup::Lue_käynnistystiedosto(
        true, a.Data, QStringLiteral("pal") + a.Kielikoodi + QStringLiteral(".qpz")));
}

} // namespace exercise
