#pragma once
// How the process's allocator keeps the memory it is given back.

namespace platform {

// Windows draw into pictures of a megabyte or more (backgrounds, the areas
// under the bars, decoded pictures), made and freed again at every opening
// of a window. Left to itself the allocator hands each such picture fresh
// pages from the system and returns them when it is freed, so every opening
// pays for mapping its pictures' memory page by page again. Kept instead,
// the next window's pictures reuse pages already mapped. Called once, first
// thing in the process; nothing else changes.
void keepFreedPictureMemory();

// Writes a byte on every page of the block, so that each is mapped before
// it is needed.
void mapPages(void* block, long long bytes);

// Grows the calling thread's heap by a block and has a worker map the
// block's pages and free it again, so that it is kept: the pictures this
// thread makes next are written into memory already mapped instead of
// mapping it page by page as they are drawn. Returns at once; for a
// window's thread while it waits for the user.
void warmHeapAhead(long long bytes);

} // namespace platform
