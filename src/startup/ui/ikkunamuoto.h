#pragma once
// Shaped windows: a polygon from a point file, scaled from the size it was
// drawn for to the window's size, becomes the window's mask, so only its
// inside is shown and takes the mouse.
#include <QPolygon>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class QWidget;

namespace startup {

// The content of a point file: the reference size and the points in pixels
// of that size, in file order.
struct Muotopisteet {
    double leveys = 0;        // reference width
    std::int32_t korkeus = 0; // reference height, whole pixels
    QPolygon pisteet;
};

// The most points a point file may hold.
constexpr int kMuotopisteitäEnintään = 10001;

// Reads the lines of a point file: line 1 "width A height", then "x A y" per
// point; lines without exactly two pieces are skipped. Nothing when the file
// gives no shape: a single line, a first line that is no size, a size below
// one pixel, numbers out of range, fewer than three or too many points.
std::optional<Muotopisteet> Tulkitse_muotopisteet(const QStringList& rivit);

// The points scaled to a window of the given size in pixels, halves rounded
// to the even neighbour. Nothing when a point falls out of range.
std::optional<QPolygon> Skaalaa_muotopisteet(const Muotopisteet& muoto, QSize ikkunan_koko);

// The polygon cut to a box reaching one window size beyond each edge of the
// window. Inside the window it covers the same pixels under the winding rule
// (give or take the rounding of the new corners), but a region made of it
// never spans more than a few window sizes, however far the points lay.
QPolygon Rajaa_muotopisteet(const QPolygon& pisteet, QSize ikkunan_koko);

// Gives the window the shape of the point file (read as plain text). Returns
// non-zero when a mask was set, 0 when not: a path ending in ".inv", a file
// that gives no shape, or a missing or unreadable file, which also shows a
// warning. The name is not used.
std::int32_t Muotoile_ikkuna(QWidget* ikkuna, const QString& nimi, const QString& polku);

} // namespace startup
