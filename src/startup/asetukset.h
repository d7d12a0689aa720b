#pragma once
// The program settings: the edition's built-in constants and the values of
// the read-only settings file "VelmoSO.ini" and of "Extra.ini".
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace startup {

struct OhjelmaAsetukset {
    // Edition constants.
    QString Kieli;
    QString Kielikoodi;
    std::int16_t Kielinumero = 0;
    QString Taso;
    QString Tuotekoodi;
    QString Ohjelmaotsikko;
    QString Versioteksti;
    QString Polku; // program folder with a trailing separator
    QString Initiedosto;
    std::int16_t Testi = 0;
    std::array<std::int32_t, 7> Tehtävävärit{};
    // The edition's default looks, named by their settings keys.
    struct {
        QString Valikkokuva;   // menu background
        QString Painikepalkki; // button bar
        QString Taustamalli;   // exercise theme
    } Oletusolemukset;

    // Switches (1 on, 0 off as read).
    std::int16_t Tervetuloa = 0;
    std::int16_t Kirjautuminen = 1;
    float Arvostelutiukkuus = 1;
    std::int16_t Apunäyttö = 1;
    std::int16_t Sanakirja = 1;
    std::int16_t Tekstora = 1;
    std::int16_t Asetusnäyttö = 1;
    std::int16_t Ääni = 1;
    std::int16_t Tulostus = 1;
    std::int16_t Tulostusmoodi = 2;
    std::int16_t VirheLogi = 1;
    std::int16_t Rekisteri = 1;
    std::int16_t Painikeohjeet = 1;
    std::int16_t Oletustietojentallennus = 0;
    // The default learner's password (the companion program must accept it).
    QString Oletussalasana = QStringLiteral("OLETUS");

    // Looks the user may choose ("Oletus") or that are fixed.
    QString Valikkokuva = QStringLiteral("Oletus");
    QString Painikepalkki = QStringLiteral("Oletus");
    QString Taustamalli = QStringLiteral("Oletus");

    // Dimming of background pictures.
    std::int16_t Taustavaalennus = 1;
    std::int16_t Vaalennus = 1;
    std::int16_t Vaalennus_valittavissa = -1;

    // Folders, each with a trailing separator.
    QString Data;
    QString Tehtavat;
    QString Kuvat;
    QString Aanet;
    QString Aanet2;
    QString Saanto;
    QString Saanto2;
    QString OppilasPolku;
    // The registry stand-in: an ini file of values by key path.
    QString Rekisteritiedosto;

    // Extra.ini.
    std::int16_t SilentLoad = 0;
    QString DataStore;
};

// Resets every setting to its state before start-up.
void Nollaa_asetukset();

// The course of the edition's level text ("0".."3"), or -1 for any other.
int Kurssinumero();
// The student register folder with a trailing separator.
QString Rekisterikansio();

// Sets the edition constants of the German course 2 edition.
void Alusta_ohjelmatiedot();
// Finds and reads the settings file; may end the program.
void Lue_asetustiedosto();
// The key from "Yhteiset", then from the edition language's section; the
// variable changes only when the key is found.
void Lue_numeroasetus(std::int16_t& muuttuja, const QString& avain);
void Lue_numeroasetus(float& muuttuja, const QString& avain);
// The same lookup in any ini file.
QString Lue_ini_arvo(const QString& osio, const QString& avain, const QString& tiedosto);
// The trimmed text with a trailing separator.
QString Lisää_kenoviiva(const QString& teksti);
// Tells the user of a missing or wrong key; mode 1 ends the program.
void Ilmoita_asetusvirhe(const QString& osio, const QString& avain, int tila);
// True when a file can be created in the folder and deleted again.
bool Kansio_kirjoitettava(const QString& kansio);

// Reads "Extra.ini" of the program folder and prepares the shared data store.
void Lue_lisäasetukset();
// The key's text in an ini file, or "unknown".
QString Lue_extra_arvo(const QString& tiedosto, const QString& osio, const QString& avain);
// Makes every missing folder of the path.
bool Rakenna_kansiopolku(const QString& polku);
// Writes the notice "LueMinut.txt" into the folder.
bool Kirjoita_LueMinut(const QString& kansio);

} // namespace startup
