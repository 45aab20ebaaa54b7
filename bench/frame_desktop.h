#pragma once

#include "engine/table_reading.h"
#include "platform/fake_desktop.h"
#include "screen/game_screen.h"

namespace tovel::bench {

// A conflict notice that shows nothing: the benchmarks measure reading and
// play, not what the user is told.
class NoConflicts final : public screen::ConflictReporter {
public:
    void ReportConflict() override {}
};

// A saved frame as the only browser window of a desktop, at the origin,
// with what a reader of it needs.
struct FrameDesktop {
    explicit FrameDesktop(const platform::Bitmap& frame) : desktop(Size{frame.width, frame.height}) {
        platform::FakeWindow window;
        window.className = "Chromium";
        window.title = "Canasta";
        window.outer = {0, 0, frame.width - 1, frame.height - 1};
        window.image = frame;
        desktop.AddWindow(window);
    }
    platform::FakeDesktop desktop;
    engine::TableReading reading;
    engine::ClickCounters counters;
    NoConflicts conflicts;
};

}  // namespace tovel::bench
