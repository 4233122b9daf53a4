#pragma once
// The desktop host's allocator settings for a game that draws every frame. Mesa's software renderer allocates and
// frees a few megabytes while it draws a frame; with glibc's defaults the free memory at the top of the heap is given
// back to the system at the end of the frame and faulted in again, page by page, in the next one (about a fifth of a
// large scene's frame). Keeping that memory costs about a megabyte of peak memory.
namespace app {

// Sets the allocator to keep up to 64 MB free at the top of the heap, to grow it 4 MB at a time, and to serve
// requests below 32 MB from the heap (glibc's mallopt). Call once at start, before the first frame and before any
// thread starts; it does nothing where the C library is not glibc (the browser build).
void TuneHeapForFrames();

} // namespace app
