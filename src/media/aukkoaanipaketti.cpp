#include "media/aukkoaanipaketti.h"

namespace media {

QString Aukkoäänipaketti;

} // namespace media
