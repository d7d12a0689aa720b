#pragma once
// How the program's heap hands out and gives back memory.

namespace platform {

// Large blocks (window-sized pictures, backing buffers) come from the heap
// and stay with the process when freed, instead of being mapped afresh for
// every picture and unmapped again: a window that opens touches pages it
// already has, not new ones (a first touch costs about 3 ms per megabyte
// here). What stays is at most the heap's own high-water mark; free memory
// past 128 MB at the heap's end is still given back. Call first in main.
void Pidä_vapautettu_muisti();

} // namespace platform
