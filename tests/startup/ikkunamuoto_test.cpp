// Shaped windows: the point file, its scaling and the window's mask.
#include "startup/ui/ikkunamuoto.h"

#include "builder/builder.h"
#include "common/testing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace startup;
using testing_support::FakeMessages;

namespace {

// Follows a window shape from the lines of a point file to the mask on a real window.
// Tulkitse_muotopisteet reads a reference size and a polygon, Skaalaa_muotopisteet stretches the
// polygon to the window's size, and Rajaa_muotopisteet cuts points lying far outside without
// changing the part inside the window. These three are checked on plain values. Muotoile_ikkuna is
// checked on files in a temporary folder; it returns 0 when it sets no mask, and a fake collects
// the messages it shows.
QPolygon pisteet(std::initializer_list<QPoint> p) {
    return QPolygon(QList<QPoint>(p));
}

// The first line is the reference size, width before the letter and height after it; the lines
// after it are corners in that scale. The empty last line adds no point.
const QStringList kNelikulmio = {"400A300", "0A0", "400A0", "400A300", "0A300", ""};

} // namespace

TEST(Muotopisteet, PointFileLines) {
    // The loop includes its upper bound, so the list holds the reference line and one point more
    // than the limit.
    QStringList liikaa = {"10A10"};
    for (int i = 0; i <= kMuotopisteitäEnintään; ++i)
        liikaa << "1A1";
    // The first line of a row is its reference size, even where the same text comes back later as
    // a point. In the row with remarks, "reuna" and "1A2A3" drop out and three points are left,
    // the fewest that make a shape.
    const struct {
        const char* nimi;
        QStringList rivit;
        std::optional<QPolygon> odotettu; // nothing: no shape
        // The width keeps its fraction while the height is a whole number: "10.5A7.5" gives 10.5
        // and 8. The point "2.5A3.5" becomes (2, 4), as halves go to the even neighbour.
        double leveys = 0;
        int korkeus = 0;
    } tapaukset[] = {
        {"corner points", kNelikulmio, pisteet({{0, 0}, {400, 0}, {400, 300}, {0, 300}}), 400, 300},
        {"blanks around the letter read the same",
         {" 400 A 300", " 0 A 0", "400 A0", "400A 300 ", "0 A 300"},
         pisteet({{0, 0}, {400, 0}, {400, 300}, {0, 300}}),
         400,
         300},
        {"empty lines, remarks and two letters are skipped",
         {"400A300", "", "0A0", "reuna", "400A0", "1A2A3", "400A300", "", ""},
         pisteet({{0, 0}, {400, 0}, {400, 300}}),
         400,
         300},
        {"points are rounded, halves to even",
         {"10.5A7.5", "2.5A3.5", "0.4A0.6", "9A9"},
         pisteet({{2, 4}, {0, 1}, {9, 9}}),
         10.5,
         8},
        {"a lower-case letter is no separator", {"400a300", "0A0", "1A1", "2A2"}, std::nullopt},
        {"a single line", {"400A300"}, std::nullopt},
        {"a reference size of 0", {"0A300", "0A0", "1A1", "2A2"}, std::nullopt},
        {"a reference width below half a pixel", {"0.4A300", "0A0", "1A1", "2A2"}, std::nullopt},
        {"fewer than three points", {"400A300", "0A0", "1A1", ""}, std::nullopt},
        {"a number out of range", {"400A300", "0A0", "1A1", "1E20A2"}, std::nullopt},
        {"more points than a file may hold", liikaa, std::nullopt},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const auto muoto = Tulkitse_muotopisteet(t.rivit);
        // Stops the whole test on a mismatch, so below this line a shape that was read also has an
        // expected one to compare with.
        ASSERT_EQ(muoto.has_value(), t.odotettu.has_value());
        if (!muoto) continue;
        EXPECT_EQ(muoto->pisteet, *t.odotettu);
        EXPECT_DOUBLE_EQ(muoto->leveys, t.leveys);
        EXPECT_EQ(muoto->korkeus, t.korkeus);
    }
}

TEST(Muotopisteet, ScaledToTheWindowSize) {
    const auto muoto = Tulkitse_muotopisteet(kNelikulmio);
    ASSERT_TRUE(muoto);
    // 800 / 400 and 600 / 300 both double the points; the next size, 600 x 450, multiplies them by
    // 1.5, so 400 becomes 600 and 300 becomes 450.
    EXPECT_EQ(Skaalaa_muotopisteet(*muoto, {800, 600}),
              pisteet({{0, 0}, {800, 0}, {800, 600}, {0, 600}}));
    EXPECT_EQ(Skaalaa_muotopisteet(*muoto, {600, 450}),
              pisteet({{0, 0}, {600, 0}, {600, 450}, {0, 450}}));
    // 1 x 6 / 4 = 1.5 rounds to 2, 3 x 6 / 4 = 4.5 to 4; the width 4.4 counts as 4.
    const auto puolikkaat = Tulkitse_muotopisteet({"4.4A4", "1A1", "3A3", "0A0"});
    ASSERT_TRUE(puolikkaat);
    EXPECT_EQ(Skaalaa_muotopisteet(*puolikkaat, {6, 6}), pisteet({{2, 2}, {4, 4}, {0, 0}}));
}

// Cut to the box around the window, a polygon covers the same pixels of the
// window as before, self-crossing and multiply wound ones included.
TEST(Muotopisteet, CutToTheWindowTheShapeStaysTheSameInside) {
    const QSize koko(320, 200);
    // Limits both sides of the comparison to the window, since outside it the cut polygon is free
    // to differ.
    const QRegion ikkunassa(QRect(QPoint(0, 0), koko));
    const struct {
        const char* nimi;
        QPolygon pisteet;
    } tapaukset[] = {
        {"within the box", pisteet({{10, 10}, {300, 20}, {150, 190}})},
        {"a huge rectangle", pisteet({{-900, -800}, {1000, -800}, {1000, 700}, {-900, 700}})},
        {"a diamond whose corners lie far out",
         pisteet({{160, -800}, {960, 0}, {160, 800}, {-640, 0}})},
        {"a band crossing the window at 45 degrees",
         pisteet({{-700, -800}, {-600, -800}, {900, 700}, {800, 700}})},
        {"wound twice around the window", pisteet({{-800, -800},
                                                   {800, -800},
                                                   {800, 800},
                                                   {-800, 800},
                                                   {-800, -800},
                                                   {800, -800},
                                                   {800, 800},
                                                   {-800, 800}})},
        {"a bow tie crossing itself in the window",
         pisteet({{-700, -700}, {900, 900}, {900, -700}, {-700, 900}})},
        {"a notch out of a far rectangle", pisteet({{-900, -900},
                                                    {900, -900},
                                                    {900, 900},
                                                    {100, 900},
                                                    {100, 100},
                                                    {200, 100},
                                                    {200, 900},
                                                    {-900, 900}})},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QPolygon rajattu = Rajaa_muotopisteet(t.pisteet, koko);
        // The box reaches 320 pixels, the window's longer side, past each edge: 320 + 320 = 640 to
        // the right and 200 + 320 = 520 down.
        const QRect laatikko(QPoint(-320, -320), QPoint(640, 520));
        EXPECT_TRUE(laatikko.contains(rajattu.boundingRect())) << "within a few window sizes";
        // The fill rule is part of the check. The rectangle wound twice counts 2 inside, which is
        // filled by the winding rule but would be empty by the odd-even rule.
        EXPECT_EQ(QRegion(rajattu, Qt::WindingFill) & ikkunassa,
                  QRegion(t.pisteet, Qt::WindingFill) & ikkunassa);
    }
}

// Gives each test a fresh folder, an 800 x 600 window without a mask and an empty message list. If
// the folder cannot be made, the assertion in SetUp keeps the test body from running.
class Muotoilu : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ikkuna.setWindowFlags(Qt::FramelessWindowHint);
        ikkuna.resize(800, 600);
    }
    QString tiedosto(const QString& nimi, const QString& teksti) {
        const QString polku = dir.path() + "/" + nimi;
        testing_support::writeDataText(polku, teksti, false);
        return polku;
    }
    QTemporaryDir dir;
    QWidget ikkuna;
    FakeMessages viestit;
};

TEST_F(Muotoilu, TheWindowShowsOnlyTheInsideOfThePolygon) {
    // A triangle: the left half of the window's top edge to its bottom-left corner.
    const QString polku = tiedosto("vdrg.fpd", "400A300\n0A0\n400A0\n0A300\n");
    // At twice the reference size the corners are (0, 0), (800, 0) and (0, 600), so a point is
    // inside while x / 800 + y / 600 is below 1. (10, 580) gives about 0.98 and is kept; (500,
    // 300) gives 1.125 and is cut away.
    EXPECT_NE(Muotoile_ikkuna(&ikkuna, "form", polku), 0);
    const QRegion maski = ikkuna.mask();
    EXPECT_TRUE(maski.contains(QPoint(10, 10)));
    EXPECT_TRUE(maski.contains(QPoint(10, 580)));
    EXPECT_FALSE(maski.contains(QPoint(790, 590)));
    EXPECT_FALSE(maski.contains(QPoint(500, 300)));
    EXPECT_TRUE(viestit.shown.empty());
}

TEST_F(Muotoilu, TheWholeRectangleOnAnyWindowSize) {
    const QString polku = tiedosto("suora.fpd", "400A300\n0A0\n400A0\n400A300\n0A300\n");
    for (const QSize koko : {QSize(800, 600), QSize(600, 450)}) {
        // The same window is shaped twice, so the second pass also shows that the earlier mask is
        // replaced and not combined with the new one.
        ikkuna.resize(koko);
        ASSERT_NE(Muotoile_ikkuna(&ikkuna, "form", polku), 0);
        EXPECT_EQ(ikkuna.mask().boundingRect(), QRect(QPoint(0, 0), koko));
    }
}

// A tiny reference size scales the points tens of thousands of pixels out;
// the mask is still the window's own and is made at once.
TEST_F(Muotoilu, PointsFarOutsideMakeTheMaskQuickly) {
    // With the empty side of a line read as 0, the points are (0, 0), (64, 0) and (0, 640) for a
    // size of 1 x 4. On an 800 x 600 window they land at x = 64 x 800 = 51200 and y = 640 x 600 /
    // 4 = 96000, and the triangle covers the whole window.
    const QString polku = tiedosto("pieni.fpd", "1A4\n0A0\n64A\nA640\n");
    for (const QSize koko : {QSize(320, 200), QSize(800, 600)}) {
        SCOPED_TRACE(koko.width());
        ikkuna.resize(koko);
        QElapsedTimer kello;
        kello.start();
        ASSERT_NE(Muotoile_ikkuna(&ikkuna, "form", polku), 0);
        EXPECT_LT(kello.elapsed(), 1000);
        // Only the part over the window is compared, because the mask may reach beyond its edges.
        EXPECT_EQ(ikkuna.mask() & QRegion(ikkuna.rect()), QRegion(ikkuna.rect()));
    }
}

TEST_F(Muotoilu, NoMaskWithoutAShape) {
    // The .inv file holds a valid shape, so it is the name that rules it out. The number is how
    // many messages the call may show.
    const struct {
        const char* nimi;
        QString polku;
        size_t varoituksia;
    } tapaukset[] = {
        {"a path ending in .inv", tiedosto("muoto.inv", "400A300\n0A0\n400A0\n0A300\n"), 0},
        {"a file of one line", tiedosto("yksi.fpd", "400A300"), 0},
        {"a file without a size", tiedosto("koko.fpd", "leveys\n0A0\n400A0\n0A300\n"), 0},
        // A missing shape leaves the window as it is and only warns.
        {"a missing file", dir.path() + "/puuttuu.fpd", 1},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // The messages of earlier rows would otherwise be counted in this one.
        viestit.shown.clear();
        EXPECT_EQ(Muotoile_ikkuna(&ikkuna, "form", t.polku), 0);
        EXPECT_TRUE(ikkuna.mask().isEmpty());
        ASSERT_EQ(viestit.shown.size(), t.varoituksia);
        if (t.varoituksia) {
            EXPECT_TRUE(viestit.shown[0].text.contains(t.polku));
            EXPECT_EQ(viestit.shown[0].icon, platform::MsgIcon::Exclamation);
        }
    }
}

TEST_F(Muotoilu, TheDemoRuleViewerOutlineShapesItsWindow) {
    const QString demo = QStringLiteral(OPSARO_DEMO_DIR "/");
    // The builder's text writer produces the file, so the outline is read as the writer puts it
    // out and not straight from the demo folder.
    builder::writers().at("text")(
        {demo, dir.path() + "/", QJsonObject{{"source", "vdrg.fpd"}, {"target", "vdrg.fpd"}}});
    // The rule viewer's design size: 8700 x 9600 twips.
    ikkuna.resize(580, 640);
    // At 96 dpi a pixel is 15 twips, which makes 8700 x 9600 twips 580 x 640 pixels; the first
    // point checked below is the centre of that.
    ASSERT_NE(Muotoile_ikkuna(&ikkuna, "form", dir.path() + "/vdrg.fpd"), 0);
    EXPECT_TRUE(ikkuna.mask().contains(QPoint(290, 320)));
    EXPECT_FALSE(ikkuna.mask().contains(QPoint(1, 1))) << "the corners are cut";
}
