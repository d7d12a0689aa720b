#pragma once
// Menu themes ".mtk": the fonts and colours of the menu columns, with every
// value the file leaves out derived from the others; the fitting of the menu
// font to the menu area; the colour helpers the menu drawing shares.
#include "menu/valikkoasetukset.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace menu {

// The look of the text of one kind of row. Colours are Windows colour numbers
// (red + 256 x green + 65536 x blue); -1, a name "-1" and a size -1 mark
// values a file did not give, and exist only while a theme is loaded.
struct Tekstityyli {
    QString FONTNAME = QStringLiteral("-1");
    double FONTSIZE = -1;
    std::int16_t FONTBOLD = 0;
    std::int16_t FONTITALIC = 0;
    std::int16_t FONTUNDERLINE = 0;
    std::int32_t FONTCOLOR = -1;
};

struct Valikkoteema {
    QString NIMI = QStringLiteral("Default");
    Tekstityyli VALIKKOTXT{QStringLiteral("-1"), -1, 0, 0, 0, 0};
    Tekstityyli HARJOITUSTXT;
    Tekstityyli PASSIIVIVALIKKOTXT;
    Tekstityyli PASSIIVIHARJOITUSTXT;
    Tekstityyli AKTIIVIHARJOITUSTXT{QStringLiteral("-1"), -1, -1, 0, 0, -1};
    Tekstityyli AKTIIVIVALIKKOTXT{QStringLiteral("-1"), -1, -1, 0, 0, 16777215};
    std::int32_t VALIKKOCOLOR = -1;
    std::array<std::int32_t, 3> HARJOITUSCOLOR{-1, -1, -1}; // by the exercise's level
    std::int32_t PASSIIVIVALIKKOCOLOR = -1;
    std::array<std::int32_t, 3> PASSIIVIHARJOITUSCOLOR{-1, -1, -1};
    std::int32_t AKTIIVIVALIKKOCOLOR = -1;
    std::int32_t PASSIIVIAKTIIVIVALIKKOCOLOR = -1;
    std::int32_t AKTIIVIHARJOITUSCOLOR = -1;
    std::int16_t LEFT = 64;
    std::int16_t TOP = 32;
    std::int16_t RIVIKORKEUS = 24;
    std::int16_t SARAKELEVEYS = 0;
    std::int16_t TULOSLEVEYS = 32;
    std::int16_t TXT_MARGINAALI_LEFT = 6;
    std::int16_t TXT_MARGINAALI_TOP = 6;
    std::int16_t TXT_MARGINAALI_RIGHT = 6;
    std::int16_t TXT_MARGINAALI_BOTTOM = 6;
};

Valikkoteema& Nykyinen_valikkoteema();

// The theme of a file's lines, every value not given derived; `vanha` is
// the slot's theme before (the column width is not reset). Throws
// platform::RecordError when a value does not convert.
Valikkoteema Tulkitse_valikkoteema(const QStringList& rivit, const Valikkoteema& vanha = {});
// Loads a theme file into a slot (0..5). A missing, unreadable or damaged
// file ends the program with a message.
void Lataa_valikkoteema(const QString& polku, int paikka);

// Fits the menu font of the current slot to the menu area for the menu size
// (-1 small, 0 normal, 1 large): the largest size from 92 down at which 16
// rows fit, 8 when not even 6 fits, kept within the limits of the options.
void Sovita_valikkofontti(std::int16_t koko);
// The size Sovita_valikkofontti gives the theme's menu font for a menu area
// of the height (pixels) with these options.
int Sovitettu_valikkofontti(const Valikkoteema& teema, const Valikkoasetukset_t& a,
                            int alueen_korkeus, std::int16_t koko);
// A theme file read without a word when it is missing or damaged (the menu
// reads it again, and tells, when it needs it).
std::optional<Valikkoteema> Lue_valikkoteema_hiljaa(const QString& polku);
// Loads the theme's menu font at the sizes the fitting to a menu area of the
// height measures for the menu size (-1, 0, 1) with the default options, and
// at the default size the glyphs of the letters its rows are mostly written
// in, so that the menu's first fitting and drawing find them loaded.
void Valmistele_valikkofontit(const Valikkoteema& teema, int alueen_korkeus, std::int16_t koko);
// The letters the menu's and its bars' texts are mostly written in: the
// course's German and Finnish, digits and common punctuation.
const QString& Valikon_kirjaimet();
// The height in pixels of a line of text in the font (name, points, bold),
// as the menu measures it.
int Valikkofontin_korkeus(const QString& nimi, double koko, bool lihava);

struct Värin_osat {
    std::int16_t punainen = 0;
    std::int16_t vihreä = 0;
    std::int16_t sininen = 0;
};
Värin_osat Pura_väri(std::int32_t väri);
// red + 256 x green + 65536 x blue, each component taken into 0..255.
std::int32_t Yhdistä_väri(double punainen, double vihreä, double sininen);

// Back to the state before any theme was loaded.
void Nollaa_valikkoteemat();

} // namespace menu
