#pragma once
// The sounds and pictures of dictionary entries: which clips a request plays
// and in which order, the service that plays them, and which picture an
// entry would show.
#include <cstdint>
#include <optional>
#include <vector>

namespace dictionary {

// One clip of the dictionary's clip file ("_sk") and the flag it is played
// with (1 for the last of a sequence).
struct Leikepyyntö {
    std::int16_t numero = 0;
    std::int32_t lippu = 0;

    bool operator==(const Leikepyyntö&) const = default;
};

// The clips Soita_sanakirjan_äänet plays for n: that clip alone, or for 0
// every non-zero number of Ääninumerot from element 1 on, in order.
std::vector<Leikepyyntö> Soitettavat_leikkeet(std::int16_t n,
                                              const std::vector<std::int16_t>& Ääninumerot);

// The sound service as the dictionary uses it; the window's plays through
// the media subsystem, tests record.
class Sanakirjan_äänipalvelu {
  public:
    virtual ~Sanakirjan_äänipalvelu() = default;
    virtual void Lopeta_äänet() = 0;
    // A clip of the "_sk" clip file.
    virtual void Soita_leike(std::int16_t numero, std::int32_t lippu) = 0;
};

} // namespace dictionary
