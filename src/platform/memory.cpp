#include "platform/memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {

// Blocks under this size come from the heap instead of mappings of their own
// (the allocator's largest such threshold).
constexpr int kMappedFrom = 32 * 1024 * 1024;
// Free memory at the top of the heap is given back only beyond this.
constexpr int kGivenBackBeyond = 128 * 1024 * 1024;

} // namespace

void keepFreedPictureMemory() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
    mallopt(M_TRIM_THRESHOLD, kGivenBackBeyond);
#endif
}

} // namespace platform
