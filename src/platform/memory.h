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

} // namespace platform
