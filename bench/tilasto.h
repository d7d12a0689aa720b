#pragma once
// Figures gathered round by round, summed up as the benchmarks report them.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace penkki {

inline double mediaani(std::vector<double> arvot) {
    if (arvot.empty()) return 0;
    std::sort(arvot.begin(), arvot.end());
    const std::size_t n = arvot.size();
    return n % 2 ? arvot[n / 2] : (arvot[n / 2 - 1] + arvot[n / 2]) / 2;
}

inline double suurin(const std::vector<double>& arvot) {
    return arvot.empty() ? 0 : *std::max_element(arvot.begin(), arvot.end());
}

} // namespace penkki
