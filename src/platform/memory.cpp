#include "platform/memory.h"

#include <QThreadPool>

#include <algorithm>
#include <cstdlib>

// After a C library header, which tells which library it is.
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {

// Blocks under this size come from the heap instead of mappings of their own
// (the allocator's largest such threshold).
constexpr int kMappedFrom = 32 * 1024 * 1024;
// A page of memory, or less.
constexpr long long kPage = 4096;
// Free memory at the top of the heap is given back only beyond this.
constexpr int kGivenBackBeyond = 128 * 1024 * 1024;

} // namespace

void keepFreedPictureMemory() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
    mallopt(M_TRIM_THRESHOLD, kGivenBackBeyond);
#endif
}

void mapPages(void* block, long long bytes) {
    if (!block || bytes <= 0) return;
    // Through a volatile pointer: a compiler may make malloc and a zero fill
    // one calloc, which maps nothing.
    volatile unsigned char* pages = static_cast<unsigned char*>(block);
    for (long long i = 0; i < bytes; i += kPage)
        pages[i] = 1;
    pages[bytes - 1] = 1;
}

void warmHeapAhead(long long bytes) {
    // From the heap, not a mapping of its own, so that it is kept once freed.
    bytes = std::min<long long>(bytes, kMappedFrom - kPage);
    if (bytes <= 0) return;
    void* block = std::malloc(std::size_t(bytes));
    if (!block) return;
    QThreadPool::globalInstance()->start([block, bytes] {
        mapPages(block, bytes);
        std::free(block);
    });
}

} // namespace platform
