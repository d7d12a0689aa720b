#pragma once
// Free random names for new files of the student register.
#include <QString>

#include <functional>

namespace startup {

// A random file name of capital letters, a point and capital letters that
// does not yet exist in the student register folder. With extension letters
// of 0 or less the extension is "USR". Tries 0 or less: no limit; otherwise
// an empty text after that many further tries.
QString Arvo_tiedostonimi(int kirjaimia, int päätteen_kirjaimia, int yrityksiä);

// Tests may replace the letter source (a number 0..25 per call); an empty
// function restores the system's secure random source.
void Aseta_kirjainlähde(std::function<int()> lähde);

} // namespace startup
