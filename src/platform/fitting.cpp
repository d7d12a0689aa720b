#include "platform/fitting.h"

namespace platform {

int largestFittingSize(int largest, int smallest, const std::function<bool(int size)>& fits) {
    if (largest <= smallest || fits(largest)) return largest;
    // `fitting` fits, or is the floor; `too_large` does not fit.
    int fitting = smallest;
    int too_large = largest;
    while (too_large - fitting > 1) {
        const int middle = fitting + (too_large - fitting) / 2;
        if (fits(middle))
            fitting = middle;
        else
            too_large = middle;
    }
    return fitting;
}

} // namespace platform
