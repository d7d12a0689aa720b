#include "dictionary/ui/nollaus.h"

#include "dictionary/ui/sanakirjan_avaaminen.h"

namespace dictionary {

void Nollaa_kaikki() {
    // The window first: it reads the tables, which go with the dictionary's part.
    ui::Nollaa_sanakirjaikkuna();
}

} // namespace dictionary
