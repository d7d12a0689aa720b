// The bar skins the build made: every caption button of every skin shows its
// sign, a glyph that stands out from the button's own face, pressed or not.
#include "common/testing.h"
#include "media/muistikuva.h"
#include "media/ui/kuvapalvelu.h"
#include "menu/palkkimalli.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

QString kuvakansio() {
    return QStringLiteral(OPSARO_INSTALL_DIR "/Kuvat/");
}

// The pixels of the button's middle (clear of its rim) that differ from the
// middle's usual brightness by at least a third of the scale.
int merkin_pikselit(const QImage& kuva, const QRect& pala) {
    const QRect keski = pala.adjusted(5, 14, -4, -13);
    std::vector<int> valot;
    for (int y = keski.top(); y <= keski.bottom(); ++y)
        for (int x = keski.left(); x <= keski.right(); ++x)
            valot.push_back(qGray(kuva.pixel(x, y)));
    if (valot.empty()) return 0;
    std::vector<int> järjestys = valot;
    std::nth_element(järjestys.begin(), järjestys.begin() + järjestys.size() / 2, järjestys.end());
    const int pinta = järjestys[järjestys.size() / 2];
    return int(std::count_if(valot.begin(), valot.end(),
                             [pinta](int v) { return std::abs(v - pinta) >= 85; }));
}

} // namespace

TEST(Palkkikuvat, EverySkinsCaptionButtonsShowTheirSign) {
    const QStringList paketit =
        QDir(kuvakansio()).entryList({QStringLiteral("*.PPZ")}, QDir::Files);
    if (paketit.isEmpty()) GTEST_SKIP() << "the demo installation has not been built";
    testing_support::FakeMessages viestit;
    const auto& op = menu::Otsikkopalat;
    const struct {
        const char* nimi;
        const menu::Kuvapala& pala;
    } napit[] = {{"about", op.Tietoja},     {"about, pressed", op.Tietoja_painettu},
                 {"minimise", op.Pienennä}, {"minimise, pressed", op.Pienennä_painettu},
                 {"close", op.Sulje},       {"close, pressed", op.Sulje_painettu}};
    for (const QString& paketti : paketit) {
        SCOPED_TRACE(paketti.toStdString());
        media::cMemoryPic kuva;
        media::Näytä_kuva(&kuva, kuvakansio() + paketti, 0, QStringLiteral("captionbar.jpg"),
                          media::Laji_jpg);
        ASSERT_EQ(QSize(kuva.Width(), kuva.Height()), QSize(121, 40));
        for (const auto& n : napit)
            EXPECT_GE(merkin_pikselit(kuva.hdc(), n.pala.alue()), 8) << n.nimi;
    }
    EXPECT_TRUE(viestit.shown.empty());
}
