#include "platform/memory.h"
#include "platform/surface_warmer.h"

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// How many pages of [start, start + bytes) are in memory.
long residentPages(const unsigned char* start, long long bytes) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto a = reinterpret_cast<std::uintptr_t>(start) / page * page;
    const auto b = reinterpret_cast<std::uintptr_t>(start) + static_cast<std::uintptr_t>(bytes);
    std::vector<unsigned char> state((b - a + page - 1) / page);
    if (mincore(reinterpret_cast<void*>(a), b - a, state.data()) != 0) return -1;
    long n = 0;
    for (const unsigned char s : state)
        n += s & 1;
    return n;
}

} // namespace

// A block reserved but mostly never written: mapped at once from a point
// inside its first page to its end, every page is in memory, what was
// written is still there and the rest reads as zero; the pages before the
// range are left alone.
TEST(Muisti, PagesMappedNowAreInMemoryWithWhatTheyHeld) {
    const long page = sysconf(_SC_PAGESIZE);
    const long long bytes = 800LL * page;
    void* raw = mmap(nullptr, static_cast<size_t>(bytes), PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(raw, MAP_FAILED);
    auto* block = static_cast<unsigned char*>(raw);
    std::memcpy(block + 3 * page + 5, "Kirsche", 7);
    block[799 * page + 17] = 42;
    const unsigned char* from = block + 10 * page + 100;
    const long long length = bytes - 10 * page - 100;
    ASSERT_LT(residentPages(from, length), 790);

    if (!platform::mapPagesNow(from, length)) {
        munmap(raw, static_cast<size_t>(bytes));
        GTEST_SKIP() << "this kernel cannot map pages ahead";
    }
    EXPECT_EQ(residentPages(from, length), 790);
    EXPECT_EQ(std::memcmp(block + 3 * page + 5, "Kirsche", 7), 0);
    EXPECT_EQ(block[799 * page + 17], 42);
    EXPECT_EQ(block[10 * page], 0);
    EXPECT_EQ(block[bytes - 1], 0);
    EXPECT_LE(residentPages(block, 10 * page), 1);
    EXPECT_FALSE(platform::mapPagesNow(nullptr, bytes));
    EXPECT_FALSE(platform::mapPagesNow(block, 0));
    munmap(raw, static_cast<size_t>(bytes));
}

// A window whose surface was made ready before its show keeps that store
// and draws into it what it draws without; a shown window or a child is
// left alone.
TEST(Muisti, AWindowWhoseSurfaceWasMadeReadyDrawsAsWithout) {
    auto make = [] {
        auto w = std::make_unique<QWidget>();
        w->resize(640, 400);
        auto* label = new QLabel(QStringLiteral("Guten Morgen"), w.get());
        label->move(20, 30);
        return w;
    };
    auto ready = make();
    platform::mapSurfaceAhead(*ready);
    ASSERT_NE(ready->backingStore(), nullptr);
    EXPECT_EQ(ready->backingStore()->size(), QSize(640, 400));
    const QBackingStore* store = ready->backingStore();
    ready->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ready.get()));
    EXPECT_EQ(ready->backingStore(), store);
    EXPECT_EQ(ready->backingStore()->size(), QSize(640, 400));

    auto plain = make();
    plain->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plain.get()));
    EXPECT_EQ(ready->grab().toImage(), plain->grab().toImage());

    // Shown already, or not a window of its own: nothing is made.
    platform::mapSurfaceAhead(*plain);
    EXPECT_EQ(plain->backingStore()->size(), QSize(640, 400));
    QWidget child(plain.get());
    child.resize(50, 50);
    platform::mapSurfaceAhead(child);
    EXPECT_FALSE(child.testAttribute(Qt::WA_NativeWindow));
}

// The pages of a store made ready are mapped on a thread of their own while
// the window goes on: the window's end, a second making ready, a new size or
// a hide right after it wait for that thread (a store freed under it would
// end the program), and the window then draws as one never made ready.
TEST(Muisti, AWindowMadeReadyCanEndChangeOrHideAtOnce) {
    for (int kierros = 0; kierros < 5; ++kierros) {
        auto w = std::make_unique<QWidget>();
        w->resize(1600, 1200);
        platform::mapSurfaceAhead(*w);
        w.reset();
    }
    auto make = [](QSize size) {
        auto w = std::make_unique<QWidget>();
        w->resize(size);
        auto* label = new QLabel(QStringLiteral("Guten Abend"), w.get());
        label->move(20, 30);
        return w;
    };
    const auto toucher = [](QWidget& w) {
        return w.findChild<QObject*>(QStringLiteral("platform_store_toucher"),
                                     Qt::FindDirectChildrenOnly);
    };
    auto ready = make(QSize(1600, 1200));
    platform::mapSurfaceAhead(*ready);
    platform::mapSurfaceAhead(*ready);
    ready->resize(800, 600);
    ready->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ready.get()));
    EXPECT_EQ(ready->backingStore()->size(), QSize(800, 600));
    ready->hide();
    ready->resize(1600, 1200);
    platform::mapSurfaceAhead(*ready);
    ready->show();
    ready->hide();
    ready->resize(640, 400);
    platform::mapSurfaceAhead(*ready);
    ready->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ready.get()));
    QTest::qWait(20);
    EXPECT_EQ(toucher(*ready), nullptr);

    auto plain = make(QSize(640, 400));
    plain->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plain.get()));
    EXPECT_EQ(ready->grab().toImage(), plain->grab().toImage());

    // Made ready before its load and again at its show, at the same size:
    // the second leaves the first's thread to go on, and the window draws
    // what its load put in.
    auto early = std::make_unique<QWidget>();
    early->resize(640, 400);
    platform::mapSurfaceAhead(*early);
    QObject* first = toucher(*early);
    auto* label = new QLabel(QStringLiteral("Guten Abend"), early.get());
    label->move(20, 30);
    platform::mapSurfaceAhead(*early);
    EXPECT_EQ(toucher(*early), first);
    early->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(early.get()));
    QTest::qWait(20);
    EXPECT_EQ(toucher(*early), nullptr);
    EXPECT_EQ(early->grab().toImage(), plain->grab().toImage());
}
