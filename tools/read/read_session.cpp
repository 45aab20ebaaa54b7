#include "read_session.h"

#include <iostream>

#include "platform/fake_desktop.h"
#include "reading_json.h"
#include "screen/game_screen.h"

namespace tovel::tools {
namespace {

// A reading tool has nobody to ask; it says what it saw and goes on.
class ConflictNotice final : public screen::ConflictReporter {
public:
    void ReportConflict() override {
        std::cerr << "tovel-read: another tool seems to be resizing the browser window\n";
    }
};

// Six regions take turns; the seventh call would start the cycle again.
constexpr int kIdentificationCalls = 6;
constexpr std::uint32_t kHeartbeatMilliseconds = 500;

}  // namespace

nlohmann::ordered_json ReadOnce(platform::Desktop& desktop, bool naturalCanasta, std::uint32_t watchMilliseconds) {
    engine::TableReading reading;
    engine::ClickCounters counters;
    ConflictNotice conflicts;
    screen::GameScreen screen(desktop, reading, counters, conflicts);
    screen.SetNaturalCanasta(naturalCanasta);
    const std::uint32_t start = desktop.TickCount();
    while (desktop.TickCount() - start < watchMilliseconds) {
        screen.FindGameArea();
        desktop.Sleep(kHeartbeatMilliseconds);
    }
    // From here on like the play cycle while auto-play is on: read, never
    // adjust the browser.
    screen.SetAutoPlayOn(true);
    for (int call = 0; call < kIdentificationCalls && !screen.FindGameArea(); ++call) {
    }
    const engine::StatusLine status = screen.ScanTable();
    const int number = screen.IsGameAreaKnown() ? screen.ScreenNumber() : 0;
    return ReadingToJson(number, screen.GetAnchor(), status, reading);
}

nlohmann::ordered_json ReadFrame(const platform::Bitmap& frame, bool naturalCanasta) {
    platform::FakeDesktop desktop(Size{frame.width, frame.height});
    platform::FakeWindow window;
    window.className = "Chromium";
    window.title = "Canasta";
    window.outer = {0, 0, frame.width - 1, frame.height - 1};
    window.image = frame;
    desktop.AddWindow(window);
    return ReadOnce(desktop, naturalCanasta);
}

}  // namespace tovel::tools
