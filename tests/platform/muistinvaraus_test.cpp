// Where the program's large blocks come from once the heap is set up.
#include "platform/muistinvaraus.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The mapping of this process that holds the address: its header line and
// its "VmFlags" line from /proc/self/smaps ("" when not found).
struct Kartta {
    QString otsikko;
    QString liput;
};

Kartta kartta(std::uintptr_t a) {
    QFile f(QStringLiteral("/proc/self/smaps"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    Kartta k;
    bool tämä = false;
    for (const QByteArray& rivi : f.readAll().split('\n')) {
        const int viiva = rivi.indexOf('-');
        const int väli = rivi.indexOf(' ');
        bool alkuOk = false, loppuOk = false;
        const std::uintptr_t alku =
            viiva > 0 ? rivi.left(viiva).toULongLong(&alkuOk, 16) : 0;
        const std::uintptr_t loppu =
            viiva > 0 && väli > viiva ? rivi.mid(viiva + 1, väli - viiva - 1).toULongLong(&loppuOk, 16)
                                      : 0;
        if (alkuOk && loppuOk) {
            tämä = alku <= a && a < loppu;
            if (tämä) k.otsikko = QString::fromLatin1(rivi);
        } else if (tämä && rivi.startsWith("VmFlags:")) {
            k.liput = QString::fromLatin1(rivi.mid(8)).simplified();
        }
    }
    return k;
}

bool suuretSivutPyynnöstä() {
    QFile f(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray tila = f.readAll();
    return tila.contains("[always]") || tila.contains("[madvise]");
}

// A window-sized picture (1280 × 1024 pixels of four bytes) allocated after the
// start comes from the heap, in memory marked for 2 MB pages, and freed it
// stays with the process. Checked in a fresh copy of this program, whose heap
// holds no large free blocks of earlier tests that the picture could reuse.
void kuvalohko_käynnistyksen_jälkeen() {
    platform::Pidä_vapautettu_muisti();
    constexpr std::size_t koko = 1280u * 1024u * 4u;
    auto* kuva = static_cast<char*>(std::malloc(koko));
    if (!kuva) std::_Exit(2);
    std::memset(kuva, 0x5a, koko);
    const auto keskellä = reinterpret_cast<std::uintptr_t>(kuva) + koko / 2;
    const Kartta k = kartta(keskellä);
    // Not a mapping of its own, which a free would unmap.
    if (!k.otsikko.endsWith(QStringLiteral("[heap]"))) {
        std::fprintf(stderr, "not in the heap: %s\n", qPrintable(k.otsikko));
        std::_Exit(3);
    }
    if (suuretSivutPyynnöstä() && !k.liput.split(u' ').contains(QStringLiteral("hg"))) {
        std::fprintf(stderr, "not marked for large pages, flags: %s\n", qPrintable(k.liput));
        std::_Exit(4);
    }
    std::free(kuva);
    if (!kartta(keskellä).otsikko.endsWith(QStringLiteral("[heap]"))) {
        std::fprintf(stderr, "the freed block was given back\n");
        std::_Exit(5);
    }
    std::_Exit(0);
}

TEST(Muistinvaraus, APictureBlockAfterTheStartLiesInTheHeapMarkedForLargePages) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(kuvalohko_käynnistyksen_jälkeen(), ::testing::ExitedWithCode(0), "");
}

} // namespace
