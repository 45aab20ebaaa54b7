#pragma once

namespace tovel::app {

// Sets the C library's heap up for a program that sits beside a game for
// hours with a few megabytes of live data: memory freed at the top of the
// heap goes back to the system, large blocks get pages of their own, and all
// threads share one heap. Left to itself, glibc raises its thresholds after
// the first large free and keeps a heap per thread, and the window would
// carry a megabyte or more of free memory it never uses again. Call first
// thing in main, before any thread starts. Does nothing where the C library
// is not glibc.
void TuneHeapForLongRuns();

}  // namespace tovel::app
