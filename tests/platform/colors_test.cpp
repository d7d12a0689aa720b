// Luminance and contrast as the readable-colour rule weighs them: the sRGB
// formula for every channel value, and the contrast ratios it gives.
#include "platform/colors.h"

#include <QPainter>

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

namespace {

// The kept shades are those the picture has under the area now: a picture
// painted over, another picture, or another area is sampled afresh, and the
// same area of the same picture gives what sampling it gives.
TEST(Värit, KeptShadesFollowThePictureAndTheArea) {
    QImage kuva(200, 100, QImage::Format_RGB32);
    kuva.fill(Qt::white);
    QPainter(&kuva).fillRect(QRect(100, 0, 100, 100), Qt::black);
    platform::Alueen_sävymuisti muisti;
    const QRect vasen(10, 10, 60, 40), oikea(120, 10, 60, 40);
    EXPECT_EQ(muisti.sävyt(kuva, vasen), platform::Alueen_sävyt(kuva, vasen));
    EXPECT_EQ(muisti.sävyt(kuva, oikea), platform::Alueen_sävyt(kuva, oikea));
    EXPECT_EQ(muisti.sävyt(kuva, vasen).front(), QColor(Qt::white));
    // The same picture painted dark where the left area lies.
    QPainter(&kuva).fillRect(QRect(0, 0, 100, 100), QColor(20, 20, 20));
    EXPECT_EQ(muisti.sävyt(kuva, vasen).front(), QColor(20, 20, 20));
    // Another picture of the same size and contents under the same area.
    QImage toinen(200, 100, QImage::Format_RGB32);
    toinen.fill(Qt::blue);
    EXPECT_EQ(muisti.sävyt(toinen, vasen), platform::Alueen_sävyt(toinen, vasen));
}

} // namespace
