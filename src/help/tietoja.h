#pragma once
// The about box's data: its texts and pictures are members of the package
// "Tietoja.QVZ", and the arithmetic of its dragging, its close button and the
// rule viewer's dragging.
#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace help {

// One member of a package, by name (case ignored, the last "\" part of the
// directory path) or, with an empty name, by the number given. Empty on any
// failure; a name missing from the directory is a missing member.
QByteArray Lue_tiedosto_paketista(std::int16_t& nro, const QString& nimi,
                                  const QString& pakettitiedosto = {});

// The member name of text 1..4 of the about box; the fourth by the edition
// language. Empty for another number or an unknown language.
QString Tietojatekstin_nimi(int teksti, const QString& kieli);

// The four texts, read and deciphered once each. Nothing when a member could
// not be read (the box does not show).
std::optional<std::array<QByteArray, 4>> Lue_tietojatekstit(const QString& kieli,
                                                            const QString& paketti = {});

// The window moved by the mouse's offset, kept on the screen. The rectangle
// is the window's place, the result its new top-left corner.
QPoint Tutki_formin_sijainti(const QRect& ikkuna, QPoint siirto, QSize näyttö);

// Whether a release at (x, y) lies on the close button: x from 0 up to but
// not including its width, y from 0 up to and including its height.
bool Sulkunapin_osuma(int x, int y, int leveys, int korkeus);

// The rule viewer dragged by its face: the window's new place and the grab
// point after a mouse move (all in twips). Nothing happens while either grab
// coordinate is 0.
struct Sääntöikkunan_siirto {
    QPoint paikka;
    QPoint tartunta;
};
Sääntöikkunan_siirto Siirrä_sääntöikkunaa(const QRect& ikkuna, QPoint tartunta, QPoint hiiri,
                                          QSize näyttö);

// Where the rule viewer of the given size opens on the screen: centred, but
// moved up or down the least it takes to leave the area `vapaana` uncovered
// (the exercise's bar and info line). Where neither side has room, it stands
// at the edge of the roomier side and covers as little as it can.
QPoint Sääntöikkunan_paikka(QSize ikkuna, const QRect& näyttö, const QRect& vapaana);

} // namespace help
