/*
 * Turns one sound request into the ordered clips to play, each paired with its play flag.
 */
#include "dictionary/sanakirjan_aanet.h"

namespace dictionary {

std::vector<Leikepyyntö> Soitettavat_leikkeet(std::int16_t n,
                                              const std::vector<std::int16_t>& Ääninumerot) {
    if (n != 0) return {{n, 1}};
    // Signed, so an empty vector gives U = -1 and falls through to an empty result instead of
    // wrapping.
    const auto U = static_cast<std::int64_t>(Ääninumerot.size()) - 1;
    if (U == 1) return {{Ääninumerot[1], 1}};
    std::vector<Leikepyyntö> leikkeet;
    for (std::int64_t i = 0; i + 1 <= U && U > 1; ++i) {
        const std::int16_t v = Ääninumerot[static_cast<size_t>(i + 1)];
        if (v != 0) leikkeet.push_back({v, i == U - 1 ? 1 : 0});
    }
    return leikkeet;
}

} // namespace dictionary
