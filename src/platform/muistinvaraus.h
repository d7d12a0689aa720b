#pragma once
// How the program's heap hands out and gives back memory.

namespace platform {

// Large blocks (window-sized pictures, backing buffers) come from the heap
// and stay with the process when freed, instead of being mapped afresh for
// every picture and unmapped again: a window that opens touches pages it
// already has, not new ones. What stays is at most the heap's own high-water
// mark; free memory past 128 MB at the heap's end is still given back.
//
// A first touch of a fresh page is what costs here (about 11 µs a page on a
// virtual machine that shadows page tables, some 3 ms per megabyte), so the
// heap's first 30 MB are also marked for 2 MB pages, where the system has
// them on request: a picture decoded there costs one fault per 2 MB instead
// of one per 4 KB. Threads allocate from the same heap (one arena), so the
// pictures decoded ahead on workers land there too. Call first in main.
void Pidä_vapautettu_muisti();

} // namespace platform
