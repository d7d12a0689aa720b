#include "platform/memory.h"

#include <sys/mman.h>

#include <cstdint>

// After a C library header, which tells which library it is.
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {

// A page of memory, or less.
constexpr long long kPage = 4096;
// The size and alignment of a large page.
constexpr long long kLargePage = 2LL * 1024 * 1024;

// The advice to map a block's pages now. A kernel older than it refuses
// it, and the pages are then written one by one.
#ifdef MADV_POPULATE_WRITE
constexpr int kPopulateWrite = MADV_POPULATE_WRITE;
#else
constexpr int kPopulateWrite = 23;
#endif

long long roundedToPages(long long bytes) {
    return (bytes + kPage - 1) / kPage * kPage;
}

} // namespace

void mapPages(void* block, long long bytes) {
    if (!block || bytes <= 0) return;
    // Through a volatile pointer: a compiler may make malloc and a zero fill
    // one calloc, which maps nothing.
    volatile unsigned char* pages = static_cast<unsigned char*>(block);
    for (long long i = 0; i < bytes; i += kPage)
        pages[i] = 1;
    pages[bytes - 1] = 1;
}

void* mapNewBlock(long long bytes) {
    if (bytes <= 0) return nullptr;
    const long long size = roundedToPages(bytes);
    // A block of large pages starts at a large page's boundary: the
    // reservation is that much longer and its ends are given back.
    const long long reserve = size >= kLargePage ? size + kLargePage : size;
    void* reserved = mmap(nullptr, static_cast<size_t>(reserve), PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (reserved == MAP_FAILED) return nullptr;
    auto* start = static_cast<unsigned char*>(reserved);
    if (reserve != size) {
        const auto address = reinterpret_cast<std::uintptr_t>(start);
        const auto aligned = (address + kLargePage - 1) / kLargePage * kLargePage;
        const auto head = static_cast<long long>(aligned - address);
        if (head > 0) munmap(start, static_cast<size_t>(head));
        start += head;
        const long long tail = reserve - head - size;
        if (tail > 0) munmap(start + size, static_cast<size_t>(tail));
#ifdef MADV_HUGEPAGE
        madvise(start, static_cast<size_t>(size), MADV_HUGEPAGE);
#endif
    }
    if (!mapPagesNow(start, size)) mapPages(start, size);
    return start;
}

void freeMappedBlock(void* block, long long bytes) {
    if (block && bytes > 0) munmap(block, static_cast<size_t>(roundedToPages(bytes)));
}

bool mapPagesNow(const void* block, long long bytes) {
    if (!block || bytes <= 0) return false;
    const auto first = reinterpret_cast<std::uintptr_t>(block);
    const auto start = first / kPage * kPage;
    const auto end = first + static_cast<std::uintptr_t>(bytes);
    return madvise(reinterpret_cast<void*>(start), end - start, kPopulateWrite) == 0;
}

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace platform
