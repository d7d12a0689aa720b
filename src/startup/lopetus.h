#pragma once
// The single orderly exit and the release before an exit after an error.
// The steps that belong to later subsystems are registered as callbacks by
// their owners, so this library calls nothing above it.
#include <functional>

class QWidget;

namespace startup {

struct Lopetusvaiheet {
    std::function<void()> tallenna_oppilastiedot;      // save the student data
    std::function<void(QWidget*)> lopeta_kirjaohjelma; // tell the companion program to quit
    std::function<void()> vapauta_palkkikuvat;         // release the bar pictures
    std::function<void()> poista_temp_kuvat;           // delete temporary pictures
    std::function<void()> lopeta_äänet;                // stop every sound
    // The window in front for an exit from a failed data read, or nullptr.
    std::function<QWidget*()> edessä_oleva_ikkuna;
};

extern Lopetusvaiheet Lopetuksen_vaiheet;

// Saves, tells the companion program to quit, releases and ends the process.
[[noreturn]] void Lopeta_ohjelma(QWidget* ikkuna);
// Stops every sound and releases the bar pictures, every error ignored.
void Vapauta_resurssit();

} // namespace startup
