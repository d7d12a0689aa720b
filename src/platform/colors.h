#pragma once
// Colours as the stored data and the drawing code keep them: 0x00BBGGRR.
#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace platform {

inline QColor colorFromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

inline std::uint32_t bgrFromColor(const QColor& c) {
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

// The linear light of an 8-bit sRGB channel value.
inline double Lineaarinen_kanava(int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

// Relative luminance of an sRGB colour, 0 (black) to 1 (white). The 256
// channel values are worked out once: a label's readable colour weighs many
// shades on every paint.
inline double Luminanssi_rgb(QRgb c) {
    static const std::array<double, 256> lineaarinen = [] {
        std::array<double, 256> t{};
        for (int v = 0; v < 256; ++v)
            t[static_cast<std::size_t>(v)] = Lineaarinen_kanava(v);
        return t;
    }();
    auto osa = [](int v) { return lineaarinen[static_cast<std::size_t>(v)]; };
    return 0.2126 * osa(qRed(c)) + 0.7152 * osa(qGreen(c)) + 0.0722 * osa(qBlue(c));
}
inline double Luminanssi(const QColor& c) {
    return Luminanssi_rgb(qRgb(c.red(), c.green(), c.blue()));
}

// Contrast ratio of two colours, 1 (same) to 21 (black on white).
inline double Kontrasti(const QColor& a, const QColor& b) {
    const double la = Luminanssi(a), lb = Luminanssi(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The smallest contrast a text keeps to be read easily.
inline constexpr double kLuettava_kontrasti = 4.5;

// The text colour as near its own hue as reads on every given background:
// mixed step by step toward white or black until each background gives the
// contrast.
inline QColor Luettava_väri(const QColor& teksti, const std::vector<QColor>& taustat,
                            double vähintään = kLuettava_kontrasti) {
    if (taustat.empty()) return teksti;
    auto heikoin = [&](const QColor& c) {
        double k = 21.0;
        for (const QColor& t : taustat)
            k = std::min(k, Kontrasti(c, t));
        return k;
    };
    if (heikoin(teksti) >= vähintään) return teksti;
    // The nearer of the mixes toward white and toward black that reads.
    for (int askel = 1; askel <= 20; ++askel) {
        const double t = askel / 20.0;
        for (const QColor& kohde : {QColor(Qt::white), QColor(Qt::black)}) {
            auto sekoita = [&](int a, int b) {
                return static_cast<int>(std::lround(a + (b - a) * t));
            };
            const QColor c(sekoita(teksti.red(), kohde.red()),
                           sekoita(teksti.green(), kohde.green()),
                           sekoita(teksti.blue(), kohde.blue()));
            if (heikoin(c) >= vähintään) return c;
        }
    }
    // Backgrounds both dark and light: whichever end reads best on the worst.
    return heikoin(Qt::white) >= heikoin(Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
}

// The readable form of a colour kept as the drawing code keeps it (0x00BBGGRR).
inline std::uint32_t Luettava_bgr(std::uint32_t teksti,
                                  std::initializer_list<std::uint32_t> taustat,
                                  double vähintään = kLuettava_kontrasti) {
    std::vector<QColor> t;
    for (std::uint32_t bgr : taustat)
        t.push_back(colorFromBgr(bgr));
    return bgrFromColor(Luettava_väri(colorFromBgr(teksti), t, vähintään));
}

// The shades of a picture under an area, for a text drawn straight on it:
// its darkest and its lightest, the area first smoothed a little so that a
// stray pixel does not count.
inline std::vector<QColor> Alueen_sävyt(const QImage& kuva, const QRect& alue) {
    const QRect osa = alue.intersected(kuva.rect());
    if (osa.isEmpty()) return {};
    // A 32-bit picture's part is read where it lies rather than copied.
    const QImage lähde = kuva.depth() == 32
                             ? QImage(kuva.constScanLine(osa.y()) + 4 * osa.x(), osa.width(),
                                      osa.height(), kuva.bytesPerLine(), kuva.format())
                             : kuva.copy(osa);
    const QImage pieni = lähde
                             .scaled(std::max(1, osa.width() / 2), std::max(1, osa.height() / 2),
                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    // The pixels read straight from the lines: a colour object per pixel
    // costs more than the rest of the work.
    QRgb tummin = *reinterpret_cast<const QRgb*>(pieni.constScanLine(0)), vaalein = tummin;
    double alin = Luminanssi_rgb(tummin), ylin = alin;
    for (int y = 0; y < pieni.height(); ++y) {
        const auto* rivi = reinterpret_cast<const QRgb*>(pieni.constScanLine(y));
        for (int x = 0; x < pieni.width(); ++x) {
            const double l = Luminanssi_rgb(rivi[x]);
            if (l < alin) alin = l, tummin = rivi[x];
            if (l > ylin) ylin = l, vaalein = rivi[x];
        }
    }
    return {QColor(tummin), QColor(vaalein)};
}

// The shades of areas of one picture, kept: a window that colours its labels
// anew after every click asks again for the same areas of the same picture,
// and sampling one costs more than the click. Another picture, or the picture
// changed (its cache key moves on), is sampled afresh.
class Alueen_sävymuisti {
  public:
    // The reference holds until the next call.
    const std::vector<QColor>& sävyt(const QImage& kuva, const QRect& alue) {
        if (kuva.cacheKey() != kuva_) {
            rivit_.clear();
            kuva_ = kuva.cacheKey();
        }
        for (const auto& [a, s] : rivit_)
            if (a == alue) return s;
        // Areas that keep moving do not pile up.
        if (rivit_.size() >= kEnintään) rivit_.clear();
        rivit_.emplace_back(alue, Alueen_sävyt(kuva, alue));
        return rivit_.back().second;
    }

  private:
    static constexpr std::size_t kEnintään = 256;
    qint64 kuva_ = 0;
    std::vector<std::pair<QRect, std::vector<QColor>>> rivit_;
};

} // namespace platform
