#pragma once
// What start-up composes for the whole run: the maker's texts, the package
// paths, the caption title, the level codes of the chosen levels and the
// exercise colours.
#include <QString>

#include <array>
#include <cstdint>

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
void Muodosta_pakettipolut();

// The level codes and letters of a choice of levels: the three level flags
// (-1 chosen) in the order beginner, intermediate, advanced.
struct Tasovalinta {
    QString koodit;
    QString kirjaimet;
};
Tasovalinta Tasokoodit_tasoista(const std::array<std::int16_t, 3>& tasot);
// Sets the context's level codes and letters (Tasokoodit, Tasokirjaimet)
// from the three level flags.
void Muodosta_tasokoodit(const std::array<std::int16_t, 3>& tasot);
// Chooses the exercise colours by the dimming in effect.
void Valitse_tehtävävärit();

// Back to the state before start-up.
void Nollaa_ohjelmatila();

} // namespace startup
