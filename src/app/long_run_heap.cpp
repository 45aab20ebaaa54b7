#include "app/long_run_heap.h"

// Any C library header says which C library this is.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tovel::app {

void TuneHeapForLongRuns() {
#if defined(__GLIBC__)
    // glibc's own defaults, fixed: setting them turns off the raising of
    // both thresholds as large blocks come and go.
    constexpr int kLargeBlock = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    mallopt(M_TRIM_THRESHOLD, kLargeBlock);
    // The engine's worker thinks for moments at a time; a heap of its own
    // would keep its pages between the thoughts.
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace tovel::app
