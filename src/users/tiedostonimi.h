#pragma once
#include <QString>

namespace users {

// A random file name of capital letters, a point and capital letters that
// does not yet exist in the student register folder. With extension letters
// of 0 or less the extension is "USR". Tries 0 or less: no limit; otherwise
// an empty text after that many further tries.
QString Arvo_tiedostonimi(int kirjaimia, int päätteen_kirjaimia, int yrityksiä);

} // namespace users
