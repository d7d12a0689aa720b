#pragma once
// The sound package of the running gap-fill family exercise, chosen by its
// level when the exercise starts.
#include <QString>

namespace media {

// The full path "SNDAU" & level & language code & ".QVZ" in the sound folder.
extern QString Aukkoäänipaketti;

} // namespace media
