#pragma once
// The placement screen as data: the word and instruction labels, the
// thumbnails, the insertion marker and the item pointer on the tall canvas,
// laid out in twips. The window's model owns one screen and builds it; the
// window shows it and nothing else.
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace placement {

// The fore colour of a label, as a role; the window picks the shared
// exercise colour of the role.
enum class Nimikeväri : std::uint8_t {
    Pohja, // the template's (white)
    Sana,  // the word colour
    Oikea, // the right-answer colour
    Väärä, // the wrong-answer colour
    Musta,
};

struct Fontti {
    QString nimi;
    float koko = 0;
    bool lihava = false;
};

// An auto-sizing label. Its size follows its caption, font and border.
struct Nimike {
    QString Teksti;
    bool Raahattava = false; // may start a drag (the design's Tag "1")
    bool Näkyvä = false;
    bool Reunus = false;          // a single border
    bool Kolmiulotteinen = false; // the 3-D look
    Nimikeväri Väri = Nimikeväri::Pohja;
    std::int32_t Vasen = 0;
    std::int32_t Ylä = 0;
    std::int32_t Leveys = 0;
    std::int32_t Korkeus = 0;
    Fontti fontti;

    std::int32_t Oikea() const { return Vasen + Leveys; }
};

// Measures auto-sizing labels; the window measures with the screen's fonts,
// tests with a rule of their own.
class Nimikemittari {
  public:
    virtual ~Nimikemittari() = default;
    struct Koko {
        std::int32_t leveys = 0;
        std::int32_t korkeus = 0;
    };
    virtual Koko Mittaa(const QString& teksti, const Fontti& fontti, bool reunus,
                        bool kolmiulotteinen) const = 0;
};

struct Laatikko {
    std::int32_t Vasen = 0;
    std::int32_t Ylä = 0;
    std::int32_t Leveys = 0;
    std::int32_t Korkeus = 0;
};

struct Viiva {
    std::int32_t x1, y1, x2, y2;
    bool harmaa; // the light grey line under the black one
};

// What the screen build reads of the window's layout, in twips.
struct Näytön_mitat {
    std::int32_t Pohjan_leveys = 0; // the canvas
    std::int32_t Sisäleveys = 0;    // the canvas's drawable width
    std::int32_t Pohjan_korkeus = 32000;
    std::int32_t Näytön_leveys = 0; // the whole screen
    std::int32_t Näytön_korkeus = 0;
    std::int32_t Vierityspalkin_leveys = 0;
    std::int32_t Vierityspalkin_korkeus = 0; // the visible height of the canvas
    std::int32_t Otsikkopalkin_ala = 0;      // caption bar top + height
    std::int32_t Otsikkopalkin_korkeus = 0;
    std::int32_t Twips_x = 15; // per pixel
    std::int32_t Twips_y = 15;
};

// The window's layout for the whole screen: the canvas under the caption bar,
// the scroll bar right of it down to the button bar.
Näytön_mitat Skaalaa_näyttö(std::int32_t näytön_leveys, std::int32_t näytön_korkeus,
                            std::int32_t otsikkopalkin_ylä, std::int32_t otsikkopalkin_korkeus,
                            std::int32_t palkin_korkeus, std::int32_t vierityspalkin_leveys,
                            std::int32_t twips_x = 15, std::int32_t twips_y = 15);

// Places of the screen that the later handlers derive from the canvas width.
struct Rivigeometria {
    std::int32_t marginaali = 0;
    std::int32_t vasen_reuna = 0;
    std::int32_t pikkukuvan_sivu = 0;
    std::int32_t pikkukuvan_pudotus = 0;
    std::int32_t rivin_korkeus = 0;
    std::int32_t ekan_sanan_vasen = 0;
    std::int32_t viivan_loppu = 0;
    std::int32_t osoittimen_pohja = 0;
};
Rivigeometria Laske_rivigeometria(std::int32_t pohjan_leveys, std::int32_t pohjan_korkeus);

// The insertion marker; its place is set in single precision.
struct Osoitinkuva {
    double Vasen = 0;
    double Ylä = 0;
    std::int32_t Leveys = 0;
    std::int32_t Korkeus = 0;
    bool Näkyvä = false;
};

// The item pointer's place holder: its top and height record the current row.
struct Kohtaosoitin {
    std::int32_t Ylä = -1;
    std::int32_t Korkeus = 0;
    bool Näkyvä = true;
};

// Element 0 of each array is the hidden template.
struct Sijoittelunäyttö {
    std::vector<Nimike> lblSana;
    std::vector<Nimike> lbl_Ohje;
    std::vector<Laatikko> picPikku;
    std::vector<Laatikko> picPikkuPohja;
    Osoitinkuva Osoitin;
    Kohtaosoitin kohtaosoitin;
    Näytön_mitat mitat;
    Rivigeometria geometria;
    float Sanakoko = 14.25f; // the word labels' font size after the build
};

// A length in whole twips, halves to the even one.
std::int32_t Pyöristä(double twipsit);

// An empty screen: the hidden templates alone.
Sijoittelunäyttö Tyhjä_näyttö();
// Measures the labels with the screen's fonts.
const Nimikemittari& Näytön_nimikemittari();

// A uniform whole number in [ala, ylä]; the program's random source by default.
using Arvonta = std::function<int(int ala, int ylä)>;
Arvonta Oletusarvonta();

// The separator lines of the rows, from the thumbnails' places.
std::vector<Viiva> Rivien_viivat(const Sijoittelunäyttö& näyttö);

} // namespace placement
