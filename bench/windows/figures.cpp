// tovel-figures.exe: the Windows build's speed figures, for a build that has
// no Google Benchmark (it is not packaged for mingw). Each figure is timed
// in wall time (the median of batches) and in the thread's processor time,
// and printed beside a floor run in the same process, so that what matters
// is the ratio, not the machine. The rows are those of
// tovel-bench on Linux, with the same frame and the same floors:
//   Capture/memcpy_floor        a plain copy of an 840 x 700 capture's bytes
//   Capture/win32               an 840 x 700 area of the screen through Win32Desktop
//   ScanTable/frame_copy_floor  one copy of the frame's pixels
//   ScanTable/table             one whole table scan of the frame
//   FindGameArea/cold           per identification call of a new reader,
//                               which finds the table's gear in its third
//                               search region, as the heartbeat pays it
// Usage: tovel-figures [FRAME.png]   (capture needs a desktop: Wine's on $DISPLAY)
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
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

// Processor time of this thread so far, in microseconds. Under Wine it
// moves in steps of 10 ms, so it is read only around whole runs of batches.
double ThreadCpuMicroseconds() {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
    const auto ticks = [](const FILETIME& t) {
        return static_cast<double>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) / 10.0;  // 100 ns ticks
}

// Microseconds a unit of work: the median over 15 batches of wall time,
// each batch long enough (about 60 ms) that the clock's grain does not
// count; and the thread's processor time over all of them, which on a
// machine shared with builds charges others' work to nobody (as tovel-bench
// does on Linux). `call` returns how many units it did, at least one.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

Timing Measure(const std::function<int()>& call) {
    const auto batch = [&](int calls, long long& units) {
        units = 0;
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i) units += call();
        return Clock::now() - start;
    };
    int perBatch = 1;
    long long units = 0;
    while (batch(perBatch, units) < std::chrono::milliseconds(60) && perBatch < (1 << 20)) perBatch *= 2;
    std::vector<double> batches;
    long long allUnits = 0;
    const double cpuStart = ThreadCpuMicroseconds();
    for (int b = 0; b < 15; ++b) {
        const auto elapsed = batch(perBatch, units);
        allUnits += units;
        batches.push_back(std::chrono::duration<double, std::micro>(elapsed).count() / static_cast<double>(units));
    }
    const double cpu = (ThreadCpuMicroseconds() - cpuStart) / static_cast<double>(allUnits);
    std::nth_element(batches.begin(), batches.begin() + 7, batches.end());
    return {batches[7], cpu};
}

// As tovel-bench's floor: copies of the frame's pixels into a buffer of
// their own.
Timing FrameCopyFloor(const platform::Bitmap& frame) {
    std::vector<std::uint32_t> to(frame.pixels.size());
    const std::size_t bytes = frame.pixels.size() * sizeof(std::uint32_t);
    return Measure([&] {
        std::memcpy(to.data(), frame.pixels.data(), bytes);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        return 1;
    });
}

void Print(const char* name, Timing t, Timing floor) {
    std::printf("%-26s %8.1f us wall %8.1f us cpu   %6.2f x the floor wall  %6.2f x cpu\n", name, t.wall, t.cpu,
                t.wall / floor.wall, t.cpu / floor.cpu);
}

void PrintCapture() {
    std::vector<std::uint32_t> from(kBytes / 4, 0x00123456u);
    std::vector<std::uint32_t> to(kBytes / 4);
    const Timing floor = Measure([&] {
        std::memcpy(to.data(), from.data(), kBytes);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        return 1;
    });
    Print("Capture/memcpy_floor", floor, floor);
    auto desktop = platform::Win32Desktop::Open();
    if (!desktop) {
        std::printf("Capture/win32: no interactive desktop\n");
        return;
    }
    platform::Bitmap shot;
    const Rect area{100, 100, 100 + kWidth - 1, 100 + kHeight - 1};
    bool captured = true;
    const Timing capture = Measure([&] {
        captured = desktop->CaptureScreen(area, shot) && captured;
        return 1;
    });
    if (captured) Print("Capture/win32", capture, floor);
    else std::printf("Capture/win32: the capture failed\n");
}

// Screen reading on the frame, each against one copy of its pixels taken
// just before it, as on Linux.
int PrintReading(const platform::Bitmap& frame) {
    bench::FrameDesktop scene(frame);
    screen::GameScreen reader(scene.desktop, scene.reading, scene.counters, scene.conflicts);
    for (int call = 0; call < 6 && !reader.FindGameArea(); ++call) {
    }
    if (reader.ScreenNumber() != screen::screen_id::kCardTable) {
        std::printf("ScanTable/table: the frame does not read as the card table\n");
        return 1;
    }
    Timing floor = FrameCopyFloor(frame);
    Print("ScanTable/frame_copy_floor", floor, floor);
    const Timing scan = Measure([&] {
        (void)reader.ScanTable();
        return 1;
    });
    Print("ScanTable/table", scan, floor);

    floor = FrameCopyFloor(frame);
    bool found = true;
    const Timing identify = Measure([&] {
        screen::GameScreen cold(scene.desktop, scene.reading, scene.counters, scene.conflicts);
        int calls = 0;
        bool identified = false;
        while (calls < 6 && !identified) {
            identified = cold.FindGameArea();
            ++calls;
        }
        found = found && identified;
        return calls;
    });
    if (!found) {
        std::printf("FindGameArea/cold: a new reader did not find the table\n");
        return 1;
    }
    Print("FindGameArea/cold", identify, floor);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string framePath = argc > 1 ? argv[1] : "tests/fixtures/frames/09-table-buttons.png";
    PrintCapture();
    platform::Bitmap frame;
    std::string error;
    if (!platform::ReadPngFile(framePath, frame, &error)) {
        std::printf("ScanTable/table: %s\n", error.c_str());
        return 1;
    }
    std::printf("frame %s, %d x %d\n", framePath.c_str(), frame.width, frame.height);
    return PrintReading(frame);
}
