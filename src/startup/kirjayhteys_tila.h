#pragma once
// State of the link to the companion textbook program kept for the whole run.
#include <QString>

#include <cstdint>

namespace startup {

struct KirjayhteysTila {
    // The print permission has been sent once; cleared when the settings are read.
    std::int16_t Tulostuslupa_lähetetty = 0;
    // The learner declined the not-installed notice for this run.
    std::int16_t Ei_asennusilmoitusta = 0;
    // The book title: Tekstora's window title without the family prefix.
    QString Kirjan_otsikko;
};

} // namespace startup
