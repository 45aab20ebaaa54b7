#pragma once

namespace tovel::bench {

// Every allocation through operator new in this binary since it started, so
// that a benchmark can report how many one call of what it measures makes.
long long AllocationCount();

}  // namespace tovel::bench
