// The drawing picture box: lines, boxes, text and pictures in its scale,
// kept on its image across hiding, showing and resizing; Cls; bit-block
// copies with their raster operations.
#include "platform/picture_canvas.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace platform;

namespace {

// Fixture with a 100 x 80 pixel canvas on a white background, so any pixel that is not white was
// drawn by the test. Most checks read the canvas's stored image; onScreen renders the widget
// instead, which shows whether painting brings that image back.
class PictureCanvasTest : public ::testing::Test {
  protected:
    QWidget window;
    PictureCanvas* canvas = new PictureCanvas(&window);

    void SetUp() override {
        window.resize(300, 200);
        canvas->setGeometry(10, 10, 100, 80);
        canvas->setBackColor(Qt::white);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // What the box shows on screen, not only what its image holds.
    QColor onScreen(int x, int y) { return canvas->grab().toImage().pixelColor(x, y); }
};

} // namespace

// Each case describes the same box in another unit, and all must land on pixels (20,10) to
// (40,30). In mode 1 a pixel is 15 units: 300 / 15 = 20 and 450 / 15 = 30. Mode 3 takes pixels as
// they are.
TEST_F(PictureCanvasTest, DrawsInTheScaleOfTheBox) {
    struct Case {
        const char* what;
        std::function<void(PictureCanvas&)> scale;
        double x1, y1, x2, y2; // a filled box in the scale unit
    };
    const std::vector<Case> cases = {
        {"twips", [](PictureCanvas& c) { c.ScaleMode = 1; }, 300, 150, 600, 450},
        {"pixels", [](PictureCanvas& c) { c.ScaleMode = 3; }, 20, 10, 40, 30},
        {"its own scale",
         [](PictureCanvas& c) {
             c.ScaleMode = 0;
             // Across, 100 pixels / 10 units, and down, 80 / 8, both give 10 pixels a unit, so the
             // corner (2,1) is pixel (20,10).
             c.setUserScale(10, 8); // 10 units across 100 pixels
         },
         2, 1, 4, 3},
    };
    for (const Case& c : cases) {
        c.scale(*canvas);
        // Without this the box of the previous case would still be on the image, and a case that
        // drew nothing would pass.
        canvas->Cls();
        canvas->Box(c.x1, c.y1, c.x2, c.y2, Qt::red, true);
        const QImage& img = canvas->Image();
        EXPECT_EQ(img.pixelColor(20, 10), QColor(Qt::red)) << c.what;
        EXPECT_EQ(img.pixelColor(40, 30), QColor(Qt::red)) << c.what << ": far corner included";
        EXPECT_EQ(img.pixelColor(19, 10), QColor(Qt::white)) << c.what;
        EXPECT_EQ(img.pixelColor(41, 31), QColor(Qt::white)) << c.what;
        // The current point ends at the box's second corner and is kept in the scale's unit, not
        // in pixels: 600 in the first case, 40 in the second.
        EXPECT_DOUBLE_EQ(canvas->CurrentX, c.x2) << c.what;
        EXPECT_DOUBLE_EQ(canvas->CurrentY, c.y2) << c.what;
    }
}

TEST_F(PictureCanvasTest, OutlinedBoxesTakeTheFillStyle) {
    canvas->ScaleMode = 3;
    canvas->FillColor = Qt::green;
    // Without the last argument only the outline is drawn. FillColor alone has no effect yet,
    // because the initial fill style leaves the inside untouched.
    canvas->Box(10, 10, 30, 30, Qt::black);
    EXPECT_EQ(canvas->Image().pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(canvas->Image().pixelColor(30, 30), QColor(Qt::black));
    EXPECT_EQ(canvas->Image().pixelColor(20, 20), QColor(Qt::white)) << "transparent fill";
    // Style 0 fills the inside with FillColor, while the edge keeps the colour passed to Box, as
    // pixel (30,20) shows.
    canvas->FillStyle = 0;
    canvas->Box(10, 10, 30, 30, Qt::black);
    EXPECT_EQ(canvas->Image().pixelColor(20, 20), QColor(Qt::green));
    EXPECT_EQ(canvas->Image().pixelColor(30, 20), QColor(Qt::black));
}

TEST_F(PictureCanvasTest, LinesUseTheForeColourAndMoveTheCurrentPoint) {
    canvas->ScaleMode = 3;
    canvas->ForeColor = Qt::blue;
    canvas->Line(0, 5, 50, 5);
    // A colour given here overrides ForeColor for this line. Its end also replaces the current
    // point left by the first line, so CurrentY becomes 50 and not 5.
    canvas->Line(5, 0, 5, 50, Qt::red);
    EXPECT_EQ(canvas->Image().pixelColor(30, 5), QColor(Qt::blue));
    EXPECT_EQ(canvas->Image().pixelColor(5, 30), QColor(Qt::red));
    EXPECT_EQ(canvas->Image().pixelColor(30, 6), QColor(Qt::white));
    EXPECT_DOUBLE_EQ(canvas->CurrentY, 50);
}

TEST_F(PictureCanvasTest, PrintedTextStartsAtTheCurrentPointAndMovesIt) {
    canvas->ScaleMode = 1;
    QFont f(QStringLiteral("Arial"));
    // A size in pixels keeps the text's height independent of the screen's resolution.
    f.setPixelSize(14);
    canvas->setFont(f);
    const double h = canvas->TextHeight(QStringLiteral("Ab"));
    const double w = canvas->TextWidth(QStringLiteral("Ab"));
    EXPECT_GT(h, 0);
    EXPECT_GT(canvas->TextWidth(QStringLiteral("AbAb")), w);

    canvas->CurrentX = 150;
    canvas->CurrentY = 300;
    // With false the point stays on the row and moves right by the text's width, so a second Print
    // continues there. The default ends the row: back to 0 across and down by one text height.
    canvas->Print(QStringLiteral("Ab"), false);
    EXPECT_DOUBLE_EQ(canvas->CurrentX, 150 + w);
    EXPECT_DOUBLE_EQ(canvas->CurrentY, 300);
    canvas->Print(QStringLiteral("Ab"));
    EXPECT_DOUBLE_EQ(canvas->CurrentX, 0);
    EXPECT_DOUBLE_EQ(canvas->CurrentY, 300 + h);

    // Ink only inside the text's rows, starting at its left edge.
    const QImage& img = canvas->Image();
    auto inkIn = [&img](QRect r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (img.pixelColor(x, y) != QColor(Qt::white)) return true;
        return false;
    };
    // Scale units are turned into pixel rows at 15 to a pixel, so the text starts at row 300 / 15
    // = 20 and at column 150 / 15 = 10. Column 9, just left of the text, is in none of the checks.
    const int top = 300 / 15, bottom = int((300 + h) / 15);
    EXPECT_TRUE(inkIn(QRect(QPoint(10, top), QPoint(99, bottom))));
    EXPECT_FALSE(inkIn(QRect(QPoint(0, 0), QPoint(99, top - 1))));
    EXPECT_FALSE(inkIn(QRect(QPoint(0, top), QPoint(8, bottom))));
    EXPECT_FALSE(inkIn(QRect(QPoint(0, bottom + 1), QPoint(99, 79))));
}

TEST_F(PictureCanvasTest, OpaqueTextPaintsTheBackColourBehindIt) {
    canvas->ScaleMode = 3;
    canvas->Box(0, 0, 99, 79, Qt::yellow, true);
    // The palette is changed directly because setBackColor erases the image, and the yellow has to
    // stay for the text to be printed over it.
    canvas->setPalette([&] {
        QPalette p = canvas->palette();
        p.setColor(QPalette::Window, Qt::white);
        return p;
    }());
    canvas->FontTransparent = false;
    canvas->CurrentX = 0;
    canvas->CurrentY = 0;
    canvas->Print(QStringLiteral("i"));
    // The corner of the text's cell is not part of the letter, so it shows whether the cell was
    // painted first. In transparent mode the yellow below must remain.
    EXPECT_EQ(canvas->Image().pixelColor(0, 0), QColor(Qt::white));
    canvas->FontTransparent = true;
    canvas->CurrentX = 50;
    canvas->CurrentY = 0;
    canvas->Print(QStringLiteral("i"));
    EXPECT_EQ(canvas->Image().pixelColor(50, 0), QColor(Qt::yellow));
}

TEST_F(PictureCanvasTest, DrawingStaysAcrossHideShowAndResize) {
    canvas->ScaleMode = 3;
    canvas->Box(5, 5, 15, 15, Qt::red, true);
    canvas->Refresh();
    EXPECT_EQ(onScreen(10, 10), QColor(Qt::red));

    canvas->hide();
    canvas->show();
    EXPECT_EQ(onScreen(10, 10), QColor(Qt::red)) << "after hide and show";
    window.hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(onScreen(10, 10), QColor(Qt::red)) << "after the window was hidden";

    // Growing keeps the old pixels and fills the rest with the back colour: (150,120) lies outside
    // the former 100 x 80.
    canvas->resize(200, 150);
    EXPECT_EQ(onScreen(10, 10), QColor(Qt::red)) << "after growing";
    EXPECT_EQ(onScreen(150, 120), QColor(Qt::white)) << "the new part is background";
    // At 50 x 40 the image may lose what lies beyond, but (10,10) is within it and must survive
    // growing back.
    canvas->resize(50, 40);
    canvas->resize(100, 80);
    EXPECT_EQ(onScreen(10, 10), QColor(Qt::red)) << "what still fitted when smaller";
}

TEST_F(PictureCanvasTest, ClsClearsToTheBackgroundAndThePicture) {
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    canvas->setPicture(picture);
    canvas->ScaleMode = 3;
    canvas->Box(0, 0, 99, 79, Qt::red, true);
    canvas->CurrentX = 40;
    // The red box covers both the picture and the area around it, so the two pixels show that Cls
    // paints the back colour and then the 20 x 20 picture at the top left. It also returns the
    // current point to 0.
    canvas->Cls();
    EXPECT_EQ(canvas->Image().pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_EQ(canvas->Image().pixelColor(50, 50), QColor(Qt::white));
    EXPECT_DOUBLE_EQ(canvas->CurrentX, 0);

    canvas->setBackColor(Qt::gray); // a new background erases too
    EXPECT_EQ(canvas->Image().pixelColor(50, 50), QColor(Qt::gray));
    EXPECT_EQ(canvas->Image().pixelColor(10, 10), QColor(Qt::blue));
}

TEST_F(PictureCanvasTest, PicturesArePaintedStretchedOrAtTheirSize) {
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    canvas->ScaleMode = 1;
    // Without a size the picture keeps its 10 x 10 pixels. From 150 / 15 = 10 it fills pixels 10
    // to 19, and 20 is already background: unlike Box, the far edge is not included.
    canvas->PaintPicture(picture, 150, 150);
    // Starts at pixel (40,10) and ends before (80,30), so (79,29) is the last red pixel.
    canvas->PaintPicture(picture, 600, 150, 600, 300); // 40 x 20 pixels
    const QImage& img = canvas->Image();
    EXPECT_EQ(img.pixelColor(19, 19), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(20, 20), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(79, 29), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(80, 29), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(79, 30), QColor(Qt::white));
}

TEST(CopyBits, RasterOperationsCombineSourceAndTarget) {
    struct Case {
        const char* what;
        RasterOp op;
        QRgb source, target, result;
    };
    // Paint joins the bits of both pixels with OR and And keeps the bits they share, which is what
    // makes masks work: 0x123456 OR 0 stays 0x123456, and AND with 0xffffff does too. The opposite
    // masks give plain white and plain black.
    const std::vector<Case> cases = {
        {"copy", RasterOp::Copy, 0xff00ff00, 0xff0000ff, 0xff00ff00},
        {"paint: white mask turns white", RasterOp::Paint, 0xffffffff, 0xff123456, 0xffffffff},
        {"paint: black mask leaves it", RasterOp::Paint, 0xff000000, 0xff123456, 0xff123456},
        {"and: black mask turns black", RasterOp::And, 0xff000000, 0xff123456, 0xff000000},
        {"and: white mask leaves it", RasterOp::And, 0xffffffff, 0xff123456, 0xff123456},
    };
    for (const Case& c : cases) {
        QImage source(4, 4, QImage::Format_RGB32), target(8, 8, QImage::Format_RGB32);
        source.fill(c.source);
        target.fill(c.target);
        // A 4 x 4 rectangle at (2,2) covers pixels 2 to 5, so 1 and 6 are the nearest ones that
        // must keep the target's colour.
        copyBits(target, QRect(2, 2, 4, 4), source, QRect(0, 0, 4, 4), c.op);
        EXPECT_EQ(target.pixel(2, 2), c.result) << c.what;
        EXPECT_EQ(target.pixel(5, 5), c.result) << c.what;
        EXPECT_EQ(target.pixel(1, 1), c.target) << c.what << ": outside the rectangle";
        EXPECT_EQ(target.pixel(6, 6), c.target) << c.what << ": outside the rectangle";
    }
}

TEST(CopyBits, StretchesAndLeavesOutWhatLiesOutsideTheImages) {
    QImage source(2, 2, QImage::Format_RGB32), target(10, 10, QImage::Format_RGB32);
    source.fill(Qt::red);
    source.setPixelColor(1, 1, Qt::blue);
    target.fill(Qt::white);
    // Each source pixel becomes a 4 x 4 block without blending: (3,3) still comes from the red
    // (0,0), and (4,4) is the first pixel from the blue (1,1).
    copyBits(target, QRect(0, 0, 8, 8), source, QRect(0, 0, 2, 2));
    EXPECT_EQ(target.pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(4, 4), QColor(Qt::blue));
    EXPECT_EQ(target.pixelColor(8, 8), QColor(Qt::white));

    target.fill(Qt::white);
    // Both rectangles are 4 x 4, so the scale is 1 and is fixed before clipping. The two pixels
    // that exist on both sides go over one to one, and (9,9) gets the blue (1,1). Stretching the 2
    // x 2 image over the whole rectangle would have put red there.
    copyBits(target, QRect(8, 8, 4, 4), source, QRect(0, 0, 4, 4)); // reaches past both
    EXPECT_EQ(target.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(9, 9), QColor(Qt::blue)) << "not stretched over the missing part";
    QImage empty;
    // Null images on either side must simply be passed over; the test only needs both calls to
    // return.
    copyBits(empty, QRect(0, 0, 4, 4), source, QRect(0, 0, 2, 2)); // nothing to copy into
    copyBits(target, QRect(0, 0, 4, 4), QImage(), QRect(0, 0, 2, 2));
}
