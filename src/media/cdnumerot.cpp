/*
 * Fills the shared CD_numerot list from one start-up text file, whose name joins language code,
 * level and the extension.
 */
#include "media/cdnumerot.h"

#include "media/mediatila.h"

#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/tekstitiedostot.h"

namespace media {

void Lue_CD_numerot() {
    const auto& a = startup::Ohjelma_asetukset();
    Median_tila().CD_numerot = startup::Lue_käynnistystiedosto(
        true, a.Data, a.Kielikoodi + a.Taso + QStringLiteral(".Pak"));
}

} // namespace media
