/*
 * Turns a text file of points into a window mask. Muotoile_ikkuna checks that the file can be
 * read, parses its lines, scales the points from the reference size to the window's frame size,
 * cuts them to a box around the window and sets the result as the mask. Each stage hands on a
 * value or nothing, and nothing ends the work with 0 and leaves the window's mask untouched. Only
 * a file that cannot be found or read shows a warning.
 */
#include "startup/ui/ikkunamuoto.h"

#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"
#include "startup/tekstitiedostot.h"

#include <QFileInfo>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace startup {

namespace {

// Coordinates beyond this are no window shape.
constexpr double kSuurinKoordinaatti = 1.0e7;

std::optional<std::int32_t> kokonaisluku(double v) {
    // Rounding comes first and the range test before the cast, since casting a NaN or a too large
    // double to an integer is undefined. 2.5 gives 2 and 3.5 gives 4.
    const double r = platform::roundHalfEven(v);
    if (!std::isfinite(r) || std::fabs(r) > kSuurinKoordinaatti) return std::nullopt;
    return static_cast<std::int32_t>(r);
}

// The two pieces of a line split at a capital "A", or nothing.
std::optional<QStringList> kaksiOsaa(const QString& rivi) {
    QStringList osat;
    try {
        osat = Pilko_teksti(rivi, QStringLiteral("A"));
    } catch (const LiianMontaOsaa&) {
        // Too many pieces counts the same as a wrong number of pieces, so callers see one kind of
        // failure.
        return std::nullopt;
    }
    if (osat.size() != 2) return std::nullopt;
    return osat;
}

void varoita(const QString& polku) {
    platform::msgBox(
        QStringLiteral("Ikkunan muototiedostoa ei löydy tai sitä ei voi lukea:") + Rivinvaihto +
            polku + Rivinvaihto + Rivinvaihto + QStringLiteral("Ikkuna näytetään ilman muotoilua."),
        QStringLiteral("Varoitus"), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
}

} // namespace

std::optional<Muotopisteet> Tulkitse_muotopisteet(const QStringList& rivit) {
    if (rivit.size() <= 1) return std::nullopt;
    const auto koko = kaksiOsaa(rivit[0]);
    if (!koko) return std::nullopt;
    Muotopisteet muoto;
    // The width keeps its fraction here; only its rounded value is tested below, and
    // Skaalaa_muotopisteet rounds it again before dividing.
    muoto.leveys = platform::Val((*koko)[0]);
    const auto korkeus = kokonaisluku(platform::Val((*koko)[1]));
    const auto leveys = kokonaisluku(muoto.leveys);
    // A size below one pixel cannot be scaled from.
    if (!korkeus || !leveys || *korkeus < 1 || *leveys < 1) return std::nullopt;
    muoto.korkeus = *korkeus;
    for (qsizetype i = 1; i < rivit.size(); ++i) {
        const auto osat = kaksiOsaa(rivit[i]);
        // A line that does not split in two is passed over, but a number out of range rejects the
        // whole file.
        if (!osat) continue;
        const auto x = kokonaisluku(platform::Val((*osat)[0]));
        const auto y = kokonaisluku(platform::Val((*osat)[1]));
        if (!x || !y) return std::nullopt;
        // Tested before the append, so a file with exactly the maximum number of points is still
        // accepted.
        if (muoto.pisteet.size() >= kMuotopisteitäEnintään) return std::nullopt;
        muoto.pisteet.append(QPoint(*x, *y));
    }
    // Fewer than three points make no area; such a mask would hide the window.
    if (muoto.pisteet.size() < 3) return std::nullopt;
    return muoto;
}

std::optional<QPolygon> Skaalaa_muotopisteet(const Muotopisteet& muoto, QSize ikkunan_koko) {
    // Rounded as in the parser's check, so a width accepted there cannot become a zero divisor
    // here.
    const double leveys = platform::roundHalfEven(muoto.leveys);
    if (leveys < 1 || muoto.korkeus < 1) return std::nullopt;
    QPolygon tulos;
    tulos.reserve(muoto.pisteet.size());
    for (const QPoint& p : muoto.pisteet) {
        // The product is formed in double, so large coordinates cannot overflow an int. Point 50
        // of reference width 200 lands at 75 in a window 300 wide.
        const auto x = kokonaisluku(static_cast<double>(p.x()) * ikkunan_koko.width() / leveys);
        const auto y = kokonaisluku(static_cast<double>(p.y()) * ikkunan_koko.height() /
                                    static_cast<double>(muoto.korkeus));
        if (!x || !y) return std::nullopt;
        tulos.append(QPoint(*x, *y));
    }
    return tulos;
}

QPolygon Rajaa_muotopisteet(const QPolygon& pisteet, QSize ikkunan_koko) {
    // The longer side is the margin on all four sides: a 300 by 200 window gives a box from -300
    // to 600 across and -300 to 500 down.
    const double reuna = std::max(ikkunan_koko.width(), ikkunan_koko.height());
    const double vasen = -reuna, ylä = -reuna;
    const double oikea = ikkunan_koko.width() + reuna, ala = ikkunan_koko.height() + reuna;
    const QRect laatikko{QPoint(int(vasen), int(ylä)), QPoint(int(oikea), int(ala))};
    if (laatikko.contains(pisteet.boundingRect())) return pisteet;

    // One half-plane at a time: the parts outside are replaced by pieces of
    // the box's edge, which changes no winding number inside the box.
    std::vector<QPointF> p(pisteet.begin(), pisteet.end());
    auto leikkaa = [&p](auto sisällä, auto risteys) {
        std::vector<QPointF> tulos;
        tulos.reserve(p.size() + 4);
        for (std::size_t i = 0; i < p.size(); ++i) {
            // The point before the first is the last one, which closes the polygon. When a pass
            // has left no points the loop does not run, so the remainder is never taken by zero.
            const QPointF& a = p[(i + p.size() - 1) % p.size()];
            const QPointF& b = p[i];
            if (sisällä(b)) {
                // An edge coming in adds its crossing before its end point, and an edge going out
                // adds the crossing alone; this keeps the corners in order.
                if (!sisällä(a)) tulos.push_back(risteys(a, b));
                tulos.push_back(b);
            } else if (sisällä(a)) {
                tulos.push_back(risteys(a, b));
            }
        }
        p = std::move(tulos);
    };
    // Called only for an edge with one end on each side of the line, so the divisor is not zero.
    // From (0, 0) to (1200, 400), the line x = 600 is crossed at y = 200.
    auto pystyyn = [](double x) {
        return [x](const QPointF& a, const QPointF& b) {
            return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()));
        };
    };
    auto vaakaan = [](double y) {
        return [y](const QPointF& a, const QPointF& b) {
            return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
        };
    };
    // Each pass works on the points left by the one before.
    leikkaa([=](const QPointF& q) { return q.x() >= vasen; }, pystyyn(vasen));
    leikkaa([=](const QPointF& q) { return q.x() <= oikea; }, pystyyn(oikea));
    leikkaa([=](const QPointF& q) { return q.y() >= ylä; }, vaakaan(ylä));
    leikkaa([=](const QPointF& q) { return q.y() <= ala; }, vaakaan(ala));
    QPolygon tulos;
    tulos.reserve(qsizetype(p.size()));
    for (const QPointF& q : p)
        tulos.append(QPoint(int(std::lround(q.x())), int(std::lround(q.y()))));
    return tulos;
}

std::int32_t Muotoile_ikkuna(QWidget* ikkuna, const QString& nimi, const QString& polku) {
    (void)nimi;
    if (!ikkuna) return 0;
    // A missing shape leaves the window rectangular rather than ending the
    // program: the window works without it.
    QString tiedosto = polku;
    if (!Tiedosto_olemassa(tiedosto, 1) ||
        !QFileInfo(platform::resolveCase(platform::normalizePath(tiedosto))).isReadable()) {
        varoita(polku);
        return 0;
    }
    const QStringList rivit = Lue_ohjelmatiedosto(false, polku, QString());
    const auto muoto = Tulkitse_muotopisteet(rivit);
    if (!muoto) return 0;
    const auto pisteet = Skaalaa_muotopisteet(*muoto, ikkuna->frameGeometry().size());
    // The suffix is compared with case, and only after the file has been read, so a missing ".inv"
    // file still gives the warning.
    if (!pisteet || polku.endsWith(QStringLiteral(".inv"))) return 0;
    // Points far outside the window would make a region of huge size that
    // takes seconds to build; only the window's part of it matters.
    ikkuna->setMask(
        QRegion(Rajaa_muotopisteet(*pisteet, ikkuna->frameGeometry().size()), Qt::WindingFill));
    // Draws the window in its new shape at once instead of waiting for the event loop.
    ikkuna->repaint();
    return 1;
}

} // namespace startup
