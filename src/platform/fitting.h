#pragma once
// The largest font size at which a text fits its place.
#include <functional>

namespace platform {

// The largest whole size from `largest` down to `smallest` at which `fits`
// holds, the one counting down a size at a time would stop at; `smallest`
// when none above it does (it is not asked of), and `largest` when that is
// not above `smallest`. A text grows with its size, so a size fits once a
// larger one does: the range is halved rather than counted down, and each
// size asked of (each a font loaded to measure) is asked once.
int largestFittingSize(int largest, int smallest, const std::function<bool(int size)>& fits);

} // namespace platform
