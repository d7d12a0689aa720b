#pragma once
// The one direction type of the crossword. The stored layout, the clue list
// and the cursor each code it in numbers of their own; conversions live here.
#include <cstdint>
#include <optional>

namespace crossword {

enum class Sanan_suunta : std::uint8_t {
    Pysty, // downwards
    Vaaka, // rightwards
};

inline Sanan_suunta Toinen_suunta(Sanan_suunta s) {
    return s == Sanan_suunta::Pysty ? Sanan_suunta::Vaaka : Sanan_suunta::Pysty;
}

// The code of a stored layout line: 1 down, 2 across; anything else has no direction.
inline std::optional<Sanan_suunta> Suunta_asettelukoodista(long long koodi) {
    if (koodi == 1) return Sanan_suunta::Pysty;
    if (koodi == 2) return Sanan_suunta::Vaaka;
    return std::nullopt;
}
inline int Asettelukoodi(Sanan_suunta s) {
    return s == Sanan_suunta::Pysty ? 1 : 2;
}

} // namespace crossword
