#pragma once
// The learner's user file ".usr": the stored name and password and the table
// of the learner's data files per language and course.
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace users {

struct TiedostoPari {
    QString Tiedosto; // the data file's name
    QString Kansio;   // its sub-folder of the student register, ending in "\"
    bool operator==(const TiedostoPari&) const = default;
};

struct Käyttäjätietue {
    QString Nimi;
    QString Salasana;
    std::array<TiedostoPari, 4> Varalla;
    // [language slot][course]
    std::array<std::array<TiedostoPari, 4>, 4> Tiedostot;
    std::int16_t Salattu = 0;
    std::int16_t Suolattu = 0;
};

void Nollaa_käyttäjätiedot();

// The folder names of the language slots 0..3.
extern const std::array<QString, 4> Kielikansiot;
// The slot of a language name (any case), or -1.
int Kielen_paikka(const QString& kieli);

// The stored form of a record, and its reading (throws platform::RecordError
// when the bytes do not hold one whole record).
QByteArray Kirjoita_käyttäjätietue(const Käyttäjätietue& k);
Käyttäjätietue Lue_käyttäjätietue(const QByteArray& tavut);

// The user file of a name: OppilasPolku + key + ".usr". Throws Kelvoton_nimi.
QString Käyttäjätiedoston_polku(const QString& nimi);
// Tells the learner that the user file of the name was not stored, and logs it.
void Ilmoita_käyttäjätiedoston_virhe(const QString& nimi);

bool Alusta_käyttäjätiedot(const QString& nimi, const QString& salasana);
bool Lue_käyttäjätiedosto(const QString& nimi);
// False on any failure, and when the file there could not be read.
bool Tallenna_käyttäjätiedosto(const QString& nimi);
// What the user file of a name holds. Only a file that was read whole and
// does not hold a record is damaged; one that cannot be read (a read error,
// a symbolic link, not a plain file) may be whole and is never replaced.
enum class Käyttäjätiedoston_tila_t { Puuttuu, Kunnossa, Vioittunut, Lukukelvoton };
Käyttäjätiedoston_tila_t Käyttäjätiedoston_tila(const QString& nimi);
// The desktop account that owns the user file of the name, when this
// program's account may not read it (where every learner has an account of
// his own); empty otherwise.
QString Käyttäjätiedoston_toinen_omistaja(const QString& nimi);
// The user file of the name is damaged (the login window tells the learner;
// a store first keeps the file aside).
bool Käyttäjätiedosto_vioittunut(const QString& nimi);
void Muodosta_käyttäjäindeksi();
// A change of name: the record goes to the new name's user file with the
// new password, and the old file is deleted only after that write
// succeeded. When the old file cannot be deleted, the new one is taken back
// so that the change is not half made: the old name and password alone
// stay in force.
enum class Nimenvaihto {
    Tehty,
    // Nothing changed: the new name is another learner's, or the write failed.
    Ei_tehty,
    // Nothing changed: the old user file could not be deleted.
    Vanhaa_ei_poistettu,
    // The old user file could not be deleted, nor the new one taken back:
    // both names log in until someone deletes the old file.
    Molemmat_jäivät,
};
struct Nimenvaihdon_tulos_t {
    Nimenvaihto Tulos = Nimenvaihto::Ei_tehty;
    QString Vanha_tiedosto; // the old user file, where it matters
    QString Syy;            // the system's reason it could not be deleted
};
Nimenvaihdon_tulos_t Vaihda_käyttäjän_nimi(const QString& vanha_nimi, const QString& uusi_nimi,
                                           const QString& uusi_salasana);
void Valitse_käyttäjätiedosto();
void Salaa_käyttäjäindeksi();
void Pura_käyttäjäindeksi();
// The same for any record (the data builder enciphers the ones it writes).
void Salaa_käyttäjäindeksi(Käyttäjätietue& k);
void Pura_käyttäjäindeksi(Käyttäjätietue& k);
bool Luo_kansiopolku(const QString& polku);

// A file name of the table that may become a path: letters and digits, one
// point, no separators.
bool Kelvollinen_tiedostonimi(const QString& nimi);
// A sub-folder of the table: letters and digits and one trailing "\".
bool Kelvollinen_kansio(const QString& kansio);
// The full path of the pair (slot of the edition's language, course) when
// both names are valid; an empty text otherwise. Deciphers the table first.
QString Datatiedoston_polku(int kurssi);
// The folder of that pair, or an empty text.
QString Datakansion_polku(int kurssi);

} // namespace users
