/*
 * Stores the given package path in the shared media state, unchanged.
 */
#include "media/aukkoaanipaketti.h"

#include "media/mediatila.h"

namespace media {

void Aseta_aukkoäänipaketti(const QString& paketti) {
    Median_tila().Aukkoäänipaketti = paketti;
}

} // namespace media
