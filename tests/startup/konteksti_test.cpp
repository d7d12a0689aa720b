#include "startup/konteksti.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A part that writes its name into a log as it goes, after its own last step.
struct Kirjaava_osa {
    ~Kirjaava_osa() {
        if (purkaessa) purkaessa();
        loki->push_back(nimi);
    }
    std::vector<std::string>* loki = nullptr;
    std::string nimi;
    std::function<void()> purkaessa;
};

} // namespace

// The parts go one at a time from the latest made: a part's destructor still
// finds every part made before it, finds its own slot empty, and a part it
// makes meanwhile goes too, before the older ones.
TEST(Ohjelmakontekstin_osat, GoTheLatestMadeFirstAndEachStillReachesTheOlderOnes) {
    std::vector<startup::Tehty_osa> tehdyt;
    startup::Osapaikka<Kirjaava_osa> a{tehdyt}, b{tehdyt}, c{tehdyt}, d{tehdyt};
    std::vector<std::string> loki;
    auto tee = [&](startup::Osapaikka<Kirjaava_osa>& paikka, const char* nimi) -> Kirjaava_osa& {
        Kirjaava_osa& osa = paikka.Anna();
        osa.loki = &loki;
        osa.nimi = nimi;
        return osa;
    };
    EXPECT_EQ(c.Tehty(), nullptr);
    tee(c, "c");
    tee(a, "a");
    tee(b, "b").purkaessa = [&] {
        loki.push_back(a.Tehty() && c.Tehty() && !b.Tehty() ? "b sees a and c, not itself"
                                                            : "b misses a part");
        tee(d, "d");
    };
    // A later use gives the part already made.
    EXPECT_EQ(&a.Anna(), a.Tehty());
    EXPECT_EQ(tehdyt.size(), 3u);

    startup::Pura_tehdyt_osat(tehdyt);
    EXPECT_EQ(loki, (std::vector<std::string>{"b sees a and c, not itself", "b", "d", "a", "c"}));
    EXPECT_TRUE(tehdyt.empty());
    for (const auto* paikka : {&a, &b, &c, &d})
        EXPECT_EQ(paikka->Tehty(), nullptr);
}
