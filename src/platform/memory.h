#pragma once
// Memory mapped before it is needed.

namespace platform {

// Writes a byte on every page of the block, so that each is mapped before
// it is needed.
void mapPages(void* block, long long bytes);

} // namespace platform
