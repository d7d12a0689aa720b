#pragma once
// Where sound files and rule media lie: the two configured folders, then the
// optical discs, then a request to insert the course CD.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace media {

// The media part's Ei_CD_levyä is -1 when the learner cancelled the CD
// request of the last search; this forgets it.
void Unohda_cd_peruutus();

// The folder (with a trailing separator) that holds the file; "Ei!" when a
// sound file (kind 0) is not in the edition's sound-file list; "" when the
// learner cancelled the CD request. Any other kind is a rule media file.
// Without `kysy_levyä` a file on no disc gives "" at once, with no request.
QString Hae_äänipolku(const QString& tiedosto, std::int16_t laji, bool kysy_levyä = true);

// The roots of the mounted optical discs, in a fixed order (they stand in for
// CD-ROM drive letters). Tests may replace the lister; an empty function
// restores the system one.
using Optisten_levyjen_lista = std::function<QStringList()>;
void Aseta_optiset_levyt(Optisten_levyjen_lista lista);
QStringList Optiset_levyt();

// The name of the sound-file list in the data folder.
QString Äänitiedostolistan_nimi();

// The system's disc lister back.
void Nollaa_äänipolku();

} // namespace media
