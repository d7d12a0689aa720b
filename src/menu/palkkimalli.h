#pragma once
// The model behind the button bar and the caption bar that every main window
// wears: the element tables with their icons, texts and states, the pixel
// geometry, the pieces of the skin pictures, the seven off-screen bar
// pictures, the colour letters of the info-line markup, and the state
// switches of cPalkkiTila with its four presets.
#include "media/muistikuva.h"
#include "startup/liitanta.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace menu {

class Palkkilomake;

// One bar element.
struct Palkkipainike {
    std::int16_t Kuvake = 0; // icon number: the 41-pixel cell of the icon strips
    QString Nimi;            // balloon tip
    QString Kuvaus;          // info-line text
    int Alku = 0;            // first pixel column, written by the drawing
    int Loppu = 0;           // the column just past the element
    float Väli = 0;          // share of the main band's spare width after it
    // 0 normal, 1 pressed, -1 disabled; the practice/test button 2 practice,
    // 4 test, 5 pressed in practice, 3 pressed in test.
    std::int16_t Tila = 0;
};

// Element numbers by role.
enum Pääpainike : int {
    Palaa = 1,
    Näytönohje,
    Tekstora,
    Sanakirja,
    Apunäyttö,
    Kuuntelu,
    Äänitys,
    Soitto,
    Tulostus,
    Raportti,
    Asetukset,
    Ohjekirja
};
enum Infopainike : int { Erikoismerkit = 1, Harjoitustila, Edellinen, Seuraava };
enum Infoobjekti : int { Lamppu = 1, Inforivi, Numerokenttä, Edistymä };
enum Otsikkopainike : int { Tietoja = 1, Pienennä, Sulje };

// Icon numbers that commands test.
constexpr std::int16_t Kuvake_palaa = 1;
constexpr std::int16_t Kuvake_pysäytä = 5;
constexpr std::int16_t Kuvake_soita = 6;
constexpr std::int16_t Kuvake_äänitä = 7;
constexpr std::int16_t Kuvake_poistu = 14;

struct Palkin_mitat_t {
    int Palkin_korkeus = 94;
    int Pääpalkin_korkeus = 53;
    int Infopalkin_korkeus = 41;
    int Pääpalkin_yläreuna = 41;
    int Otsikkopalkin_korkeus = 40;
    int Palkin_vasen = 0;
    int Palkin_yläreuna = 0;
    int Palkin_leveys = 0;
    int Otsikkopalkin_leveys = 0;
    int Pääpalkin_vara = 0;  // spare width of the main band, never below 0
    int Infopalkin_vara = 0; // spare width of the info strip, never below 0
    QPoint Kuvakkeen_siirto{7, 3};
    QPoint Painetun_kuvakkeen_siirto{9, 5};
};

// A rectangle of a bar picture.
struct Kuvapala {
    int Leveys = 0;
    int Korkeus = 0;
    int Vasen = 0;
    int Ylä = 0;
    QRect alue() const { return QRect(Vasen, Ylä, Leveys, Korkeus); }
};

// "palkki.jpg".
struct Palkkipalat_t {
    Kuvapala Nappi{57, 53, 0, 0};
    Kuvapala Painettu_nappi{57, 53, 57, 0};
    Kuvapala Tausta{77, 53, 171, 0};
    Kuvapala Vasen_pää{15, 53, 248, 0};
    Kuvapala Oikea_pää{15, 53, 263, 0};
    // The cell of icon n in "ikonit.bmp" and "ikonit maski.bmp".
    Kuvapala Kuvakesolu(int n) const { return {41, 41, (n - 1) * 41, 0}; }
};
// "infobar.jpg"; every piece 41 high with top 0.
struct Infopalat_t {
    Kuvapala Erotin{3, 41, 8, 0};
    Kuvapala Alkuosa{18, 41, 29, 0};
    Kuvapala Vasen_pää{15, 41, 47, 0};
    Kuvapala Oikea_pää{15, 41, 62, 0};
    Kuvapala Lamppu{16, 41, 77, 0};
    Kuvapala Lamppu_päällä{16, 41, 93, 0};
    Kuvapala Kentän_vasen{11, 41, 109, 0};
    Kuvapala Kentän_oikea{11, 41, 120, 0};
    Kuvapala Kentän_pohja{2, 41, 131, 0};
    Kuvapala Edellinen{8, 41, 133, 0};
    Kuvapala Seuraava{8, 41, 141, 0};
    Kuvapala Edellinen_painettu{8, 41, 149, 0};
    Kuvapala Seuraava_painettu{8, 41, 157, 0};
    Kuvapala Erikoismerkit{56, 41, 165, 0};
    Kuvapala Erikoismerkit_painettu{56, 41, 221, 0};
    Kuvapala Harjoitus{21, 41, 277, 0};
    Kuvapala Painettu_testissä{21, 41, 298, 0};
    Kuvapala Testi{21, 41, 319, 0};
    Kuvapala Painettu_harjoituksessa{21, 41, 340, 0};
};
// "captionbar.jpg"; every piece 40 high with top 0.
struct Otsikkopalat_t {
    Kuvapala Pohja{1, 40, 0, 0};
    Kuvapala Tietoja{20, 40, 1, 0};
    Kuvapala Tietoja_painettu{20, 40, 21, 0};
    Kuvapala Pienennä{20, 40, 41, 0};
    Kuvapala Pienennä_painettu{20, 40, 61, 0};
    Kuvapala Sulje{20, 40, 81, 0};
    Kuvapala Sulje_painettu{20, 40, 101, 0};
};
extern const Palkkipalat_t Palkkipalat;
extern const Infopalat_t Infopalat;
extern const Otsikkopalat_t Otsikkopalat;

// The seven off-screen bar pictures.
struct Palkkikuvat_t {
    media::cMemoryPic palkki;
    media::cMemoryPic ikonit;
    media::cMemoryPic ikonit_maski;
    media::cMemoryPic infobar;
    media::cMemoryPic captionbar;
    media::cMemoryPic kieli;  // the language picture at the caption bar's left end
    media::cMemoryPic tausta; // the menu background
};

// Draws a package member into an off-screen picture: the picture service,
// which lives with the windows.
class Palkkikuvien_lataaja_t {
  public:
    enum Laji : int { Jpg = 1, Bmp = 3 };
    virtual ~Palkkikuvien_lataaja_t() = default;
    virtual void Lataa(media::cMemoryPic& kuva, const QString& paketti, const QString& nimi,
                       Laji laji) = 0;
};
// Releases the seven pictures (0 x 0 each).
void Vapauta_palkkikuvat();
// Loads the menu-background picture of the current looks into Palkkikuvat.
void Lataa_valikkotausta();

// The colour letters of the info-line markup, entries 1..16.
struct Infoväri {
    QChar Kirjain;
    std::int32_t Väri = 0; // 0x00BBGGRR
};

// Fills the tables, the geometry and the pictures; the texts come from the
// message table. Once per entry into the main menu from the login.
void Alusta_palkki();
// The JPEG pictures Alusta_palkki loads for the looks now chosen, by package:
// what can be decoded ahead while the login window waits for the learner.
std::vector<std::pair<QString, QStringList>> Palkin_jpg_kuvat();
// The bar's bitmaps (the icons and their mask) of the looks now chosen: the
// package and the members Alusta_palkki loads from it.
std::pair<QString, QStringList> Palkin_bmp_kuvat();

// The state switches of the bar elements; it has no fields of its own.
class cPalkkiTila {
  public:
    void Päävalikko();
    void Harjoitus();
    void Palaute();
    void Tyhjä();
    void Palaa_Palaa();
    void Palaa_Poistu();
    void Palaa_Disable();
    void Palaa_Enable();
    void NäytönOhje_Disable();
    void NäytönOhje_Enable();
    void Tekstora_Disable();
    void Tekstora_Enable();
    void Sanakirja_Disable();
    void Sanakirja_Enable();
    void Apuohje_Disable();
    void Apuohje_Enable();
    void Kuuntelu_Disable();
    void Kuuntelu_Enable();
    void Rec_Rec();
    void Rec_Stop();
    void Rec_Disable();
    void Rec_Enable();
    void Play_Play();
    void Play_Stop();
    void Play_Disable();
    void Play_Enable();
    void Tulostus_Disable();
    void Tulostus_Enable();
    void Raportti_Disable();
    void Raportti_Enable();
    void Asetukset_Disable();
    void Asetukset_Enable();
    void Ohjekirja_Disable();
    void Ohjekirja_Enable();
    void Erikoismerkit_Disable();
    void Erikoismerkit_Enable();
    void Harjoitus_harjoitus();
    void Harjoitus_Testi();
    void Harjoitus_Disable();
    void Harjoitus_Enable();
    void Harjoitus_PrevNext_Disable();
    void Harjoitus_PrevNext_Enable();
    // Draws the window's button bar, then its caption bar; nothing for nullptr.
    void Redraw(Palkkilomake* lomake);
    void Piirrä(Palkkilomake* lomake);
};

// Back to the state before the first Alusta_palkki (pictures released).
void Nollaa_palkkimalli();

} // namespace menu
