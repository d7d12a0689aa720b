#pragma once
// The program's spine: start-up, the hand-over to the login window and the
// main menu, the change of user.
#include <QStringList>

#include <functional>

namespace startup {

// The whole run, called from main once the application object exists: makes
// the program context, wires the services, starts (Main), runs the event
// loop and ends through the one exit. Returns the exit code; the context,
// with every window and process resource, is gone by then. The session's
// end told by a signal (SIGTERM, SIGHUP, SIGINT) runs the orderly exit.
// Should the toolkit end the process from under it (the display went away),
// the learner's work is saved first and the process ends with Virhekoodi.
int Aja(const QStringList& komentorivi);
// The whole program as main runs it: the application object, its fonts and
// texts, then Aja with the command line. `ennen_ajoa`, when given, runs once
// the application object exists, before Aja (a test's copy of the program).
int Ohjelma(int& argc, char** argv,
            const std::function<void(const QStringList& komentorivi)>& ennen_ajoa = {});

// The start procedure: ends at once when another copy runs, and when a
// contract has no implementation; otherwise reads the settings, shows the
// start window while every table loads and hands over to the login window.
// The services are wired before it (Kytke_palvelut).
void Main();
// Main's first step: takes the single-instance lock, ends at once (code 0)
// when another copy runs, and starts anyway with a warning on standard error
// when no lock can be taken at all.
void Ota_ohjelman_lukitus();
// The start window of the running start-up (nullptr outside start-up).
class FrmKaynnistys;
using frmKäynnistys_t = FrmKaynnistys;
frmKäynnistys_t* Käynnistysikkuna();
// The start window's load: picture, show, the nine status steps. Once the
// window's first view with the first line has gone to the display, and
// before that line's step, `näkyvissä` runs: work that no line names is done
// there while the display server draws the window.
void Lataa_käynnistysikkuna(frmKäynnistys_t& ikkuna, const std::function<void()>& näkyvissä = {});
void Näytä_kirjautuminen();
// Looks the sound devices up once a run: after the login window's first
// paint, or at the latest when the learner leaves the login for the menu.
void Tutki_äänilaitteet_kerran();
void Siirry_päävalikkoon();
void Vaihda_käyttäjää();

// Unloads the start window.
void Nollaa_käynnistys();

} // namespace startup
