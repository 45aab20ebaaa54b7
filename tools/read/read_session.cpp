#include "read_session.h"

#include <algorithm>
#include <iostream>

#include "platform/fake_desktop.h"
#include "report/reading_json.h"

namespace tovel::tools {
namespace {

// Six regions take turns; the seventh call would start the cycle again.
constexpr int kIdentificationCalls = 6;
constexpr std::uint32_t kHeartbeatMilliseconds = 500;
constexpr std::int32_t kPageWidth = 824;
constexpr std::int32_t kPageHeight = 588;

}  // namespace

// A reading tool has nobody to ask; it says what it saw and goes on.
void ReadSession::ConflictNotice::ReportConflict() {
    std::cerr << "tovel-read: another tool seems to be resizing the browser window\n";
}

ReadSession::ReadSession(platform::Desktop& desktop, bool naturalCanasta)
    : desktop_(desktop), screen_(desktop, reading_, counters_, conflicts_) {
    screen_.SetNaturalCanasta(naturalCanasta);
}

nlohmann::ordered_json ReadSession::Read(std::uint32_t watchMilliseconds) {
    const std::uint32_t start = desktop_.TickCount();
    while (desktop_.TickCount() - start < watchMilliseconds) {
        screen_.FindGameArea();
        desktop_.Sleep(kHeartbeatMilliseconds);
    }
    for (int call = 0; call < kIdentificationCalls && !screen_.FindGameArea(); ++call) {
    }
    const engine::StatusLine status = screen_.ScanTable();
    // The assistant keeps its last reading while the game is out of sight;
    // a reading tool says only what it sees now.
    if (!screen_.IsGameAreaKnown()) return report::ReadingToJson(0, Point{}, status, engine::TableReading{});
    return report::ReadingToJson(screen_.ScreenNumber(), screen_.GetAnchor(), status, reading_);
}

std::vector<nlohmann::ordered_json> ReadFrames(const std::vector<platform::Bitmap>& frames, bool naturalCanasta) {
    std::vector<nlohmann::ordered_json> readings;
    Size screen;
    for (const platform::Bitmap& frame : frames) {
        screen.width = std::max(screen.width, frame.width);
        screen.height = std::max(screen.height, frame.height);
    }
    platform::FakeDesktop desktop(screen);
    platform::FakeWindow window;
    window.className = "Chromium";
    window.title = "Canasta";
    // The reader then knows the page area, as it does live, and has nothing
    // to resize. Where the page lies does not matter to it.
    window.instanceName = "saved_frame";
    window.client = Rect{0, 0, kPageWidth - 1, kPageHeight - 1};
    const platform::WindowId id = desktop.AddWindow(window);

    ReadSession session(desktop, naturalCanasta);
    for (const platform::Bitmap& frame : frames) {
        // Each frame is the whole window as it was then, of its own size.
        platform::FakeWindow& shown = *desktop.Window(id);
        shown.outer = {0, 0, frame.width - 1, frame.height - 1};
        shown.image = frame;
        readings.push_back(session.Read());
    }
    return readings;
}

}  // namespace tovel::tools
