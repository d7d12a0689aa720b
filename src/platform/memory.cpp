#include "platform/memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {

// A page of memory, or less.
constexpr long long kPage = 4096;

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

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace platform
