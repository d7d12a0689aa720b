#pragma once
// The program's spine: start-up, the hand-over to the login window and the
// main menu, the change of user.
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace startup {

// The maker line and web address of the start window.
inline const QString Valmistajarivi = QStringLiteral("© Velmo-ohjelmat 1998–2026");
inline const QString Verkko_osoite = QStringLiteral("www.velmo.example");

// Full paths of the picture packages, composed by Main from the picture folder.
struct Pakettipolut {
    QString Aloituskuvapaketti;
    QString Kirjautumispaketti;
    QString Harjoituskuvapaketti;
    QString VJ_paketti;
    QString Sovelluspaketti;
    QString Tietojapaketti;
    QString Osumapaketti;
    QString AukPin_paketti;
    QString PalPin_paketti;
    QString Sääntöpaketti;
    QString Optt_paketti;
};
extern Pakettipolut Paketit;
void Muodosta_pakettipolut();

// The title after the program title in the caption bar.
extern QString Ikkunaotsikko;
// Level codes and letters of the levels chosen at login.
extern QString Tasokoodit;
extern QString Tasokirjaimet;
// Builds both from the three level flags (-1 chosen) in the order beginner,
// intermediate, advanced.
void Muodosta_tasokoodit(const std::array<std::int16_t, 3>& tasot);
// Chooses the exercise colours by the dimming in effect.
void Valitse_tehtävävärit();

// What start-up hands over to windows that other subsystems own. Each owner
// installs its part; a missing part is passed over, except the login window:
// without it the program has nowhere to go and ends through its one exit.
struct Käynnistyksen_liitännät {
    // The login window: load without showing, show modelessly, unload, and
    // the name and password typed into it.
    std::function<void()> lataa_kirjautuminen;
    std::function<void()> näytä_kirjautuminen;
    std::function<void()> pura_kirjautuminen;
    std::function<QString()> kirjautumisnimi;
    std::function<QString()> kirjautumissalasana;
    // The companion textbook program: language, user name, password.
    std::function<void(const QString&, const QString&, const QString&)> käynnistä_kirjaohjelma;
    // The main menu side.
    std::function<void()> lataa_tasotiedot;
    std::function<void()> alusta_palkki; // the bar, then its presets Tyhjä and Päävalikko
    std::function<void(const QString&)> lataa_valikkoteema;
    std::function<void(const QString&)> lataa_harjoitustyypit;
    std::function<void()> näytä_päävalikko;
    std::function<void()> pura_päävalikko;
};
extern Käynnistyksen_liitännät Käynnistysliitännät;

// The start procedure: ends at once when another copy runs; otherwise reads
// the settings, shows the start window while every table loads and hands
// over to the login window.
void Main();
// Main's first step: takes the single-instance lock, ends at once (code 0)
// when another copy runs, and starts anyway with a warning on standard error
// when no lock can be taken at all.
void Ota_ohjelman_lukitus();
// The start window of the running start-up (nullptr outside start-up).
class frmKäynnistys_t;
frmKäynnistys_t* Käynnistysikkuna();
// The start window's load: picture, show, the nine status steps.
void Lataa_käynnistysikkuna(frmKäynnistys_t& ikkuna);
void Näytä_kirjautuminen();
void Siirry_päävalikkoon();
void Vaihda_käyttäjää();

// Connects the services of the subsystems to each other (once at start).
void Kytke_palvelut();

// Resets the start-up state (tests).
void Nollaa_käynnistys();

} // namespace startup
