#include "platform/muistinvaraus.h"

#include <cstdint>
#include <cstdlib> // names the C library (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace platform {

void Pidä_vapautettu_muisti() {
#if defined(__GLIBC__)
    // Blocks up to 32 MB (a picture of eight million pixels) from the heap;
    // setting these also stops the library raising and lowering the mapping
    // limit by itself.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    // Worker threads would each get an arena of their own, mapped and
    // touched afresh; the few that decode pictures share the main one.
    mallopt(M_ARENA_MAX, 1);
    // The heap is grown once by a block under the mapping limit and its
    // 2 MB-aligned body marked for large pages; freed, the block stays as the
    // heap's free top (under the trim limit), where the next blocks come from.
    // Only address space is taken here: a page is filled when first used.
    constexpr std::size_t kVaraus = 30u << 20;
    constexpr std::uintptr_t kSuurisivu = 2u << 20;
    if (void* p = std::malloc(kVaraus)) {
        const auto alku = reinterpret_cast<std::uintptr_t>(p);
        const auto runko = (alku + kSuurisivu - 1) & ~(kSuurisivu - 1);
        const auto loppu = (alku + kVaraus) & ~(kSuurisivu - 1);
        if (loppu > runko) madvise(reinterpret_cast<void*>(runko), loppu - runko, MADV_HUGEPAGE);
        std::free(p);
    }
#endif
}

} // namespace platform
