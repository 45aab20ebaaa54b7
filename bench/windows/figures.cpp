// tovel-figures.exe: the Windows build's speed figures, for a build that has
// no Google Benchmark (it is not packaged for mingw). Each figure is the
// median of timed batches, printed beside a floor run in the same process,
// so that what matters is the ratio, not the machine:
//   Capture/win32         an 840 x 700 area of the screen through Win32Desktop
//   Capture/memcpy_floor  a plain copy of as many bytes
//   ScanTable/table       one whole table scan of a committed frame
// Usage: tovel-figures [FRAME.png]   (capture needs a desktop: Wine's on $DISPLAY)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../frame_desktop.h"
#include "platform/png_file.h"
#include "platform/win32_desktop.h"
#include "screen/game_screen.h"

namespace {

using namespace tovel;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 840;
constexpr int kHeight = 700;
constexpr std::size_t kBytes = static_cast<std::size_t>(kWidth) * kHeight * 4;

// Median microseconds a call over 15 batches, each long enough (about 60 ms)
// that the clock's grain does not count.
double MedianMicroseconds(const std::function<void()>& call) {
    int perBatch = 1;
    for (;;) {
        const auto start = Clock::now();
        for (int i = 0; i < perBatch; ++i) call();
        if (Clock::now() - start >= std::chrono::milliseconds(60) || perBatch >= (1 << 20)) break;
        perBatch *= 2;
    }
    std::vector<double> batches;
    for (int b = 0; b < 15; ++b) {
        const auto start = Clock::now();
        for (int i = 0; i < perBatch; ++i) call();
        batches.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() / perBatch);
    }
    std::nth_element(batches.begin(), batches.begin() + 7, batches.end());
    return batches[7];
}

void Print(const char* name, double microseconds, double floor) {
    std::printf("%-22s %10.1f us  %6.2f x the floor\n", name, microseconds, microseconds / floor);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string framePath = argc > 1 ? argv[1] : "tests/fixtures/frames/09-table-buttons.png";
    std::vector<std::uint32_t> from(kBytes / 4, 0x00123456u);
    std::vector<std::uint32_t> to(kBytes / 4);
    const double floor = MedianMicroseconds([&] {
        std::memcpy(to.data(), from.data(), kBytes);
        std::atomic_signal_fence(std::memory_order_seq_cst);
    });
    Print("Capture/memcpy_floor", floor, floor);

    if (auto desktop = platform::Win32Desktop::Open()) {
        platform::Bitmap shot;
        const Rect area{100, 100, 100 + kWidth - 1, 100 + kHeight - 1};
        bool captured = true;
        const double capture = MedianMicroseconds([&] { captured = desktop->CaptureScreen(area, shot) && captured; });
        if (captured) Print("Capture/win32", capture, floor);
        else std::printf("Capture/win32: the capture failed\n");
    } else {
        std::printf("Capture/win32: no interactive desktop\n");
    }

    platform::Bitmap frame;
    std::string error;
    if (!platform::ReadPngFile(framePath, frame, &error)) {
        std::printf("ScanTable/table: %s\n", error.c_str());
        return 1;
    }
    bench::FrameDesktop scene(frame);
    screen::GameScreen reader(scene.desktop, scene.reading, scene.counters, scene.conflicts);
    for (int call = 0; call < 6 && !reader.FindGameArea(); ++call) {
    }
    if (reader.ScreenNumber() != screen::screen_id::kCardTable) {
        std::printf("ScanTable/table: the frame does not read as the card table\n");
        return 1;
    }
    const double scan = MedianMicroseconds([&] { (void)reader.ScanTable(); });
    Print("ScanTable/table", scan, floor);
    return 0;
}
