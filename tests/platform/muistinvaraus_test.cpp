// Where the program's large blocks come from once the heap is set up. Built as
// a program of its own without the sanitizers: their allocator stands in for
// the C library's heap that this is about.
#include "platform/muistinvaraus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The mapping of this process that holds the address: its line in
// /proc/self/smaps and its "VmFlags" ("" when not found).
struct Kartta {
    std::string otsikko;
    std::string liput;
};

Kartta kartta(std::uintptr_t a) {
    std::ifstream f("/proc/self/smaps");
    Kartta k;
    bool tämä = false;
    for (std::string rivi; std::getline(f, rivi);) {
        std::uintptr_t alku = 0, loppu = 0;
        char viiva = 0;
        std::istringstream s(rivi);
        if (s >> std::hex >> alku >> viiva >> loppu && viiva == '-' &&
            rivi.find(':') > rivi.find(' ')) {
            tämä = alku <= a && a < loppu;
            if (tämä) k.otsikko = rivi;
        } else if (tämä && rivi.rfind("VmFlags:", 0) == 0) {
            k.liput = rivi.substr(8) + ' ';
        }
    }
    return k;
}

bool päättyy(const std::string& s, const std::string& loppu) {
    return s.size() >= loppu.size() && s.compare(s.size() - loppu.size(), loppu.size(), loppu) == 0;
}

bool suuretSivutPyynnöstä() {
    std::ifstream f("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string tila;
    std::getline(f, tila);
    return tila.find("[always]") != std::string::npos ||
           tila.find("[madvise]") != std::string::npos;
}

// A window-sized picture (1280 × 1024 pixels of four bytes) allocated after the
// start comes from the heap, in memory marked for 2 MB pages, and freed it
// stays with the process. Checked in a fresh copy of this program, whose heap
// holds no large free blocks of earlier tests that the picture could reuse.
[[noreturn]] void kuvalohko_käynnistyksen_jälkeen() {
    platform::Pidä_vapautettu_muisti();
    constexpr std::size_t koko = 1280u * 1024u * 4u;
    auto* kuva = static_cast<char*>(std::malloc(koko));
    if (!kuva) std::_Exit(2);
    std::memset(kuva, 0x5a, koko);
    const auto keskellä = reinterpret_cast<std::uintptr_t>(kuva) + koko / 2;
    const Kartta k = kartta(keskellä);
    // Not a mapping of its own, which a free would unmap.
    if (!päättyy(k.otsikko, "[heap]")) {
        std::fprintf(stderr, "not in the heap: %s\n", k.otsikko.c_str());
        std::_Exit(3);
    }
    if (suuretSivutPyynnöstä() && k.liput.find(" hg ") == std::string::npos) {
        std::fprintf(stderr, "not marked for large pages, flags:%s\n", k.liput.c_str());
        std::_Exit(4);
    }
    std::free(kuva);
    if (!päättyy(kartta(keskellä).otsikko, "[heap]")) {
        std::fprintf(stderr, "the freed block was given back\n");
        std::_Exit(5);
    }
    std::_Exit(0);
}

TEST(Muistinvaraus, APictureBlockAfterTheStartLiesInTheHeapMarkedForLargePages) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator stands in for the C library's heap";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(kuvalohko_käynnistyksen_jälkeen(), ::testing::ExitedWithCode(0), "");
}

} // namespace
