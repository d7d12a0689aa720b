#include "platform/muistinvaraus.h"

#include <cstdlib> // names the C library (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void Pidä_vapautettu_muisti() {
#if defined(__GLIBC__)
    // Blocks up to 32 MB (a picture of eight million pixels) from the heap;
    // setting these also stops the library raising and lowering the mapping
    // limit by itself.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
#endif
}

} // namespace platform
