// The word under the mouse on a label and the headphone push button, which
// the hit, dictation and placement windows share, on the demo installation's
// program package.
#include "exercise/ui/sanat_ja_kuvat.h"

#include "platform/cipher.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <gtest/gtest.h>

using namespace exercise::ui;

namespace {

constexpr int twips = 15;

// A label in a fixed font, as the exercise windows make their word labels.
std::unique_ptr<QLabel> nimike(const QString& teksti, bool rivitys, int leveys = 0) {
    auto l = std::make_unique<QLabel>(teksti);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(12);
    l->setFont(f);
    l->setWordWrap(rivitys);
    if (leveys > 0) l->resize(leveys, 10);
    return l;
}

// The x in twips at the middle of word i of a one-line caption.
std::int32_t keskelle(const QLabel& l, const QStringList& sanat, int i) {
    const QFontMetricsF m(l.font());
    const double alku = i == 0 ? 0 : m.horizontalAdvance(sanat.mid(0, i).join(u' ') + u' ');
    const double loppu = m.horizontalAdvance(sanat.mid(0, i + 1).join(u' '));
    return static_cast<std::int32_t>((alku + loppu) / 2 * twips);
}

TEST(Hae_sana_kohdasta, TheWordUnderThePointWithoutOneTrailingMark) {
    const QString teksti = QStringLiteral("Ich gehe heute wirklich?. nach Hause.");
    const QStringList sanat = teksti.split(u' ');
    const struct {
        int sana;
        const char* odotettu;
    } tapaukset[] = {{0, "Ich"}, {1, "gehe"}, {3, "wirklich?"}, {5, "Hause"}};
    for (const auto& t : tapaukset) {
        auto l = nimike(teksti, false);
        std::int16_t indeksi = -7;
        EXPECT_EQ(Hae_sana_kohdasta(keskelle(*l, sanat, t.sana), 100, *l, &indeksi), t.odotettu)
            << t.sana;
        EXPECT_EQ(indeksi, t.sana);
    }
    // Past the last word: nothing, and the index found before is kept.
    auto l = nimike(teksti, false);
    std::int16_t indeksi = 3;
    EXPECT_EQ(Hae_sana_kohdasta((l->sizeHint().width() + 50) * twips, 100, *l, &indeksi),
              QString());
    EXPECT_EQ(indeksi, 3);
    // A caption of one word gives nothing wherever the point is.
    auto yksi = nimike(QStringLiteral("Hause."), false);
    EXPECT_EQ(Hae_sana_kohdasta(30, 30, *yksi), QString());
}

TEST(Hae_sana_kohdasta, OnTheSecondLineOfAWrappedLabel) {
    // The label is as wide as "Ich gehe heute": "nach" begins the second line.
    const QString teksti = QStringLiteral("Ich gehe heute nach Hause.");
    auto l = nimike(teksti, true);
    const QFontMetricsF m(l->font());
    const int leveys = static_cast<int>(m.horizontalAdvance(QStringLiteral("Ich gehe heute ")) + 3);
    l->resize(leveys, 10);
    const int korkeus = l->heightForWidth(leveys);
    ASSERT_GT(korkeus, m.height() * 1.5) << "the caption wraps";
    const std::int32_t ala = korkeus * 3 / 4 * twips;
    std::int16_t indeksi = -1;
    EXPECT_EQ(Hae_sana_kohdasta(2 * twips, ala, *l, &indeksi), QStringLiteral("nach"));
    EXPECT_EQ(indeksi, 3);
    const std::int32_t hause =
        static_cast<std::int32_t>((m.horizontalAdvance(QStringLiteral("nach ")) + 4) * twips);
    EXPECT_EQ(Hae_sana_kohdasta(hause, ala, *l), QStringLiteral("Hause"));
    // The upper half is the first line.
    EXPECT_EQ(Hae_sana_kohdasta(2 * twips, 2 * twips, *l), QStringLiteral("Ich"));
}

TEST(Päivitä_kuulokenappi, PressAndReleaseOfTheLeftButtonOnly) {
    const QString paketti = QStringLiteral(OPSARO_INSTALL_DIR "/Kuvat/Sovellus.QVZ");
    if (!QFileInfo::exists(paketti)) GTEST_SKIP() << "the demo installation has not been built";
    platform::setCipherKey(QByteArray());
    startup::Konteksti().Paketit.Sovelluspaketti = paketti;
    Kuulokenappi nappi;
    nappi.resize(40, 30);
    const float W = 40 * twips;
    const float H = 30 * twips;
    // The right button changes nothing.
    EXPECT_FALSE(Päivitä_kuulokenappi(nappi, 2, 10, 10, 0));
    EXPECT_EQ(nappi.Tag, QStringLiteral("Ylhäällä"));
    // Pressed: the pressed picture.
    EXPECT_FALSE(Päivitä_kuulokenappi(nappi, 1, 10, 10, 0));
    EXPECT_EQ(nappi.Tag, QStringLiteral("Alhaalla"));
    const QImage alhaalla = nappi.Picture();
    ASSERT_FALSE(alhaalla.isNull());
    const struct {
        float x, y;
        bool sisällä;
    } vapautukset[] = {
        {10, 10, true}, {0, 0, true}, {W, H, true}, {W + 15, 10, false}, {10, -1, false}};
    for (const auto& v : vapautukset) {
        Päivitä_kuulokenappi(nappi, 1, 10, 10, 0);
        EXPECT_EQ(Päivitä_kuulokenappi(nappi, 1, v.x, v.y, 2), v.sisällä) << v.x << "," << v.y;
        EXPECT_EQ(nappi.Tag, QStringLiteral("Ylhäällä"));
        EXPECT_FALSE(nappi.Picture().isNull());
        EXPECT_NE(nappi.Picture(), alhaalla) << "the raised picture";
    }
}

} // namespace
