#pragma once
// Placeable Windows metafiles: a writer for the data builder and a small
// player for the records it writes (window origin and extent, pens, brushes,
// fonts, text colour, polygon, polyline, rectangle, ellipse, text).
#include <QByteArray>
#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

#include <cstdint>
#include <vector>

namespace platform {

class Metatiedoston_kirjoittaja {
  public:
    // A picture of w x h logical units (window origin 0, 0), shown at
    // `tuumaa` units per inch by programs that read the placeable header.
    Metatiedoston_kirjoittaja(int w, int h, int tuumaa = 96);

    void kynä(const QColor& väri, int leveys = 1);
    void ei_kynää();
    void sivellin(const QColor& väri);
    void ei_sivellintä();
    void fontti(int korkeus, bool lihava = false, const QString& nimi = QStringLiteral("Arial"));
    void tekstiväri(const QColor& väri);
    void monikulmio(const QVector<QPoint>& pisteet);
    void murtoviiva(const QVector<QPoint>& pisteet);
    void suorakulmio(const QRect& r);
    void ellipsi(const QRect& r);
    void teksti(const QPoint& p, const QString& teksti);

    // The whole placeable metafile: the 22-byte header and the metafile.
    QByteArray valmis() const;

  private:
    void tietue(std::uint16_t funktio, const std::vector<std::int16_t>& sanat);
    int luo_objekti(std::uint16_t funktio, const std::vector<std::int16_t>& sanat);
    void vaihda(int& paikka, std::uint16_t funktio, const std::vector<std::int16_t>& sanat);

    int w_, h_, tuumaa_;
    QByteArray tietueet_;
    std::vector<bool> varattu_;
    std::uint32_t suurin_ = 3;
    int kynä_ = -1, sivellin_ = -1, fontti_ = -1;
};

// Plays a standard metafile (without the placeable header) into the
// rectangle. -1 when it played, 0 when it was empty or could not be read.
int Toista_metatiedosto(QPainter& p, const QByteArray& metatiedosto, const QRect& kohde);

} // namespace platform
