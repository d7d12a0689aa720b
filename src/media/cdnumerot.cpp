#include "media/cdnumerot.h"

#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/tekstitiedostot.h"

namespace media {

QStringList CD_numerot;

void Lue_CD_numerot() {
    const auto& a = startup::Konteksti().Ohjelma_asetukset;
    CD_numerot = startup::Lue_käynnistystiedosto(true, a.Data,
                                                 a.Kielikoodi + a.Taso + QStringLiteral(".Pak"));
}

} // namespace media
