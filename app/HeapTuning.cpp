#include "app/HeapTuning.h"

#if defined(__GLIBC__) && !defined(__EMSCRIPTEN__)
#include <malloc.h>
#endif

namespace app {
#if defined(__GLIBC__) && !defined(__EMSCRIPTEN__)
namespace {

constexpr int kTrimThreshold = 64 << 20;
constexpr int kTopPad = 4 << 20;
// Setting the trim threshold fixes glibc's mmap threshold too (it otherwise rises with the blocks freed): a renderer's
// buffer of a few megabytes would be mapped and unmapped every frame.
constexpr int kMmapThreshold = 32 << 20;

} // namespace
#endif

void TuneHeapForFrames() {
#if defined(__GLIBC__) && !defined(__EMSCRIPTEN__)
  mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
  mallopt(M_TOP_PAD, kTopPad);
  mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
#endif
}

} // namespace app
