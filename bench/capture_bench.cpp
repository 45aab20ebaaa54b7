// Screen capture against its floor: one capture of an 840 x 700 area (the
// size of the game window's area) through the X11 desktop, beside a plain
// copy of the same number of bytes. Capture/x11 needs a display ($DISPLAY,
// e.g. from scripts/desktop/start); without one it reports an error and
// measures nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/bitmap.h"
#include "platform/x11_desktop.h"

namespace {

constexpr int kWidth = 840;
constexpr int kHeight = 700;
constexpr std::size_t kBytes = static_cast<std::size_t>(kWidth) * kHeight * 4;

void CaptureX11(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("DISPLAY is not set");
        return;
    }
    auto desktop = tovel::platform::X11Desktop::Open();
    if (!desktop) {
        state.SkipWithError("cannot open the display");
        return;
    }
    if (!desktop->UsesSharedMemoryCapture()) state.SetLabel("XGetImage, no shared memory");
    tovel::platform::Bitmap shot;
    const tovel::Rect area{100, 100, 100 + kWidth - 1, 100 + kHeight - 1};
    for (auto _ : state) {
        if (!desktop->CaptureScreen(area, shot)) {
            state.SkipWithError("capture failed");
            return;
        }
        benchmark::DoNotOptimize(shot.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kBytes));
}
BENCHMARK(CaptureX11)->Name("Capture/x11")->Unit(benchmark::kMicrosecond);

void MemcpyFloor(benchmark::State& state) {
    std::vector<std::uint32_t> from(kBytes / 4, 0x00123456u);
    std::vector<std::uint32_t> to(kBytes / 4);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kBytes));
}
BENCHMARK(MemcpyFloor)->Name("Capture/memcpy_floor")->Unit(benchmark::kMicrosecond);

}  // namespace
