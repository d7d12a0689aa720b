#pragma once
// Memory mapped before it is needed, and freed memory given back.

namespace platform {

// Writes a byte on every page of the block, so that each is mapped before
// it is needed.
void mapPages(void* block, long long bytes);

// A new block of memory of `bytes` whose pages are all mapped in one go,
// the large pages the system has where they fit: memory written page by
// page pays a fault for each page, and on some machines that is much of a
// window's opening. Null when the system gives none; freed with
// freeMappedBlock and the same size.
void* mapNewBlock(long long bytes);
void freeMappedBlock(void* block, long long bytes);

// Maps every page of a block already reserved (memory another part made,
// such as a window's backing store) in one go, without writing to it: what
// it holds stays as it is. False when the system cannot; the pages are then
// mapped as they are first written.
bool mapPagesNow(const void* block, long long bytes);

// Gives the memory freed inside the heap back to the system: freed blocks
// between ones still in use, and what the workers' own heaps hold, stay
// mapped otherwise. Safe on any thread; it takes a few milliseconds.
void returnFreedMemory();

} // namespace platform
