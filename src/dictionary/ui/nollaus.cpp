#include "dictionary/ui/nollaus.h"

#include "dictionary/sanastotiedostot.h"
#include "dictionary/ui/sanakirjan_avaaminen.h"

namespace dictionary {

void Nollaa_kaikki() {
    // The window first: it reads the tables.
    ui::Nollaa_sanakirjaikkuna();
    Nollaa_sanakirja();
}

} // namespace dictionary
