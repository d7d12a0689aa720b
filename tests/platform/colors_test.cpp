// Luminance and contrast as the readable-colour rule weighs them: the sRGB
// formula for every channel value, and the contrast ratios it gives.
#include "platform/colors.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The sRGB luminance written out, without any table.
double suoraan(int r, int g, int b) {
    auto osa = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * osa(r) + 0.7152 * osa(g) + 0.0722 * osa(b);
}

TEST(Värit, LuminanceIsTheSrgbFormulaForEveryChannelValue) {
    // Each channel alone, so a value read from a wrong entry shows.
    for (int v = 0; v < 256; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(platform::Luminanssi(QColor(v, 0, 0)), suoraan(v, 0, 0));
        EXPECT_EQ(platform::Luminanssi(QColor(0, v, 0)), suoraan(0, v, 0));
        EXPECT_EQ(platform::Luminanssi(QColor(0, 0, v)), suoraan(0, 0, v));
        EXPECT_EQ(platform::Luminanssi(QColor(v, 255 - v, v / 2)), suoraan(v, 255 - v, v / 2));
    }
}

TEST(Värit, ContrastRunsFromOneToTwentyOne) {
    struct Tapaus {
        QColor a, b;
        double suhde;
    };
    for (const Tapaus& t : {Tapaus{Qt::black, Qt::white, 21.0}, Tapaus{Qt::white, Qt::black, 21.0},
                            Tapaus{QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77), 1.0},
                            Tapaus{QColor(0x76, 0x76, 0x76), Qt::white, 4.54}}) {
        SCOPED_TRACE(t.a.name().toStdString() + " on " + t.b.name().toStdString());
        EXPECT_NEAR(platform::Kontrasti(t.a, t.b), t.suhde, 0.01);
    }
}

} // namespace
