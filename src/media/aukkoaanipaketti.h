#pragma once
// The sound package of the running gap-fill family exercise, chosen by its
// level when the exercise starts.
#include <QString>

namespace media {

// Sets the media part's Aukkoäänipaketti: the full path "SNDAU" & level &
// language code & ".QVZ" in the sound folder.
void Aseta_aukkoäänipaketti(const QString& paketti);

} // namespace media
