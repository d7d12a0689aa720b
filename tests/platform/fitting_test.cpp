#include "platform/fitting.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <set>

namespace {

// What counting down a size at a time finds.
int countedDown(int largest, int smallest, const std::function<bool(int)>& fits) {
    int size = largest;
    while (size > smallest && !fits(size))
        --size;
    return size;
}

TEST(LargestFittingSize, FindsWhatCountingDownFindsAskingEachSizeOnce) {
    struct Range {
        int largest;
        int smallest;
    };
    for (const Range r : {Range{48, 8}, Range{35, 6}, Range{40, 9}, Range{9, 8}, Range{8, 8},
                          Range{5, 9}, Range{100, 1}}) {
        // Every place where fitting begins: above the range, at each size, and nowhere.
        for (int limit = r.largest + 1; limit >= r.smallest - 1; --limit) {
            SCOPED_TRACE(testing::Message()
                         << r.largest << ".." << r.smallest << " fits up to " << limit);
            std::multiset<int> asked;
            const auto fits = [&](int size) {
                asked.insert(size);
                return size <= limit;
            };
            const int expected =
                countedDown(r.largest, r.smallest, [limit](int size) { return size <= limit; });
            EXPECT_EQ(platform::largestFittingSize(r.largest, r.smallest, fits), expected);
            for (const int size : asked) {
                EXPECT_EQ(asked.count(size), 1u) << size;
                EXPECT_LE(size, r.largest);
                EXPECT_GT(size, r.smallest) << "the floor is not measured";
            }
            // Halving: at most one more than the bits of the range's length.
            int bound = 1;
            for (int n = r.largest - r.smallest; n > 0; n /= 2)
                ++bound;
            EXPECT_LE(int(asked.size()), bound);
        }
    }
}

// The measures the exercises fit their texts with: the width of a text in a
// font at a size, and the height of a line. Each is found as counting down
// finds it, for every width or height a place may have.
TEST(LargestFittingSize, AgreesWithCountingDownOnTheProgramsFonts) {
    struct Measure {
        const char* family;
        bool bold;
        const char* text;
        bool height;
    };
    for (const Measure m : {Measure{"Arial", true, "99.", false},
                            Measure{"Times New Roman", false, "Nebensatz", false},
                            Measure{"MS Sans Serif", false, "ÄÅy", true}}) {
        const auto measured = [&m](int size) {
            QFont f(QString::fromUtf8(m.family));
            f.setPointSize(size);
            f.setBold(m.bold);
            const QFontMetrics metrics(f);
            return m.height ? metrics.height()
                            : metrics.horizontalAdvance(QString::fromUtf8(m.text));
        };
        const int widest = measured(48);
        ASSERT_GT(widest, measured(8)) << m.family;
        for (int room = 0; room <= widest + 1; ++room) {
            const auto fits = [&](int size) { return measured(size) <= room; };
            ASSERT_EQ(platform::largestFittingSize(48, 8, fits), countedDown(48, 8, fits))
                << m.family << " in " << room << " pixels";
        }
    }
}

} // namespace
