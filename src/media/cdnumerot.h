#pragma once
// The CD number of each top-level menu chapter, one line per chapter.
#include <QStringList>

namespace media {

// Reads the edition's ".Pak" file of the data folder into the media part's CD_numerot while the
// program starts; a missing or damaged file ends the program.
void Lue_CD_numerot();

} // namespace media
