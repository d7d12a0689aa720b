/*
 * Turns the exercise's type and variant into a gap subtype code and works out the settings that
 * hang on it. The code gives a section name, and Lue_aukkoasetukset reads that section's switches
 * into Aukkoasetukset. Numeroidaanko_aukot can fall back on one of those switches, so they must
 * have been read for the same subtype before it is asked.
 */
#include "gapfill/aukkotyyppi.h"

#include "gapfill/aukkoharjoitus.h"

#include "exercise/nykyinen_harjoitus.h"
#include "platform/vb.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

namespace gapfill {

// Unknown values fall to a default instead of failing: type 7 with variant 3 gives Cloze3, with
// variant 5 Cloze1, and an unknown type gives Aukko1.
std::int16_t Hae_aukkotyyppi(const exercise::Harjoituskuvaus& h) {
    switch (h.Harjoituksen_tyyppi) {
    case 6:
        return h.Harjoituksen_alalaji == 2 ? Aukko2 : Aukko1;
    case 7:
        switch (h.Harjoituksen_alalaji) {
        case 2:
            return Cloze2;
        case 3:
            return Cloze3;
        default:
            return Cloze1;
        }
    case 8:
        return h.Harjoituksen_alalaji == 1 ? Valinta1 : Valinta2;
    case 9:
        return Muunnos;
    default:
        return Aukko1;
    }
}

QString Aukkolajin_nimi(std::int16_t laji) {
    switch (laji) {
    case Aukko1:
        return QStringLiteral("Aukko1");
    case Aukko2:
        return QStringLiteral("Aukko2");
    case Cloze1:
        return QStringLiteral("Cloze1");
    case Cloze2:
        return QStringLiteral("Cloze2");
    case Cloze3:
        return QStringLiteral("Cloze3");
    case Valinta1:
        return QStringLiteral("Valinta1");
    case Valinta2:
        return QStringLiteral("Valinta2");
    case Muunnos:
        return QStringLiteral("Muunnos");
    default:
        return QString();
    }
}

bool Lue_aukkoasetus(std::int16_t laji, const QString& avain) {
    // The name is joined directly to the folder, so Data has to end in a separator.
    const QString tiedosto = startup::Ohjelma_asetukset().Data + QStringLiteral("Aukkocfg.ini");
    return platform::Val(startup::Lue_ini_arvo(Aukkolajin_nimi(laji), avain, tiedosto)) != 0;
}

void Aukkoharjoitus::Lue_aukkoasetukset(std::int16_t laji) {
    Aukkoasetukset.Numerointi_Oletus = Lue_aukkoasetus(laji, QStringLiteral("Numerointi_Oletus"));
    Aukkoasetukset.Poista_Numerointi = Lue_aukkoasetus(laji, QStringLiteral("Poista_Numerointi"));
    Aukkoasetukset.Piilota_vihje = Lue_aukkoasetus(laji, QStringLiteral("Piilota_vihje"));
}

// The user's setting decides when it is 1 or 0. Otherwise the exercise header does, with section 0
// for the Aukko subtypes, 1 for Cloze and 2 for Valinta.
bool Aukkoharjoitus::Numeroidaanko_aukot(std::int16_t laji) {
    const std::int16_t valinta = startup::Käyttäjäasetukset().Numeroi_aukot;
    if (valinta == 1) return true;
    if (valinta == 0) return false;
    const auto& osiot = Ladattu_aukkoharjoitus.Otsikko.Osiot;
    std::int16_t arvo = 0;
    switch (laji) {
    case Aukko1:
        arvo = osiot[0].Numerointi_1;
        break;
    case Aukko2:
        arvo = osiot[0].Numerointi_2;
        break;
    case Cloze1:
        arvo = osiot[1].Numerointi_1;
        break;
    case Cloze2:
        arvo = osiot[1].Numerointi_2;
        break;
    case Cloze3:
        arvo = osiot[1].Numerointi_3;
        break;
    case Valinta1:
        arvo = osiot[2].Numerointi_1;
        break;
    case Valinta2:
        arvo = osiot[2].Numerointi_2;
        break;
    default:
        return false;
    }
    if (arvo == 1) return true;
    // The header's 2 leaves the choice to the settings file: Cloze3 with Numerointi_3 = 2 follows
    // Numerointi_Oletus.
    if (arvo == 2) return Aukkoasetukset.Numerointi_Oletus;
    return false;
}

// Charge weights for listening: [1] = 70 is used for a gap's context, [2] = 50 for a scoring item
// in a played sentence.
void Aukkoharjoitus::Alusta_kuuntelukertoimet() {
    Kuuntelukertoimet = {100, 70, 50};
}

} // namespace gapfill
