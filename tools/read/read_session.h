#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/table_reading.h"
#include "platform/bitmap.h"
#include "platform/desktop.h"
#include "screen/game_screen.h"

namespace tovel::tools {

// One reader looking at a desktop, read after read, keeping what it learnt
// (the browser's page area, where the lobby showed its home icon, the last
// hit) as the assistant does between heartbeats.
class ReadSession {
public:
    ReadSession(platform::Desktop& desktop, bool naturalCanasta);

    // Identification as the reader runs it, call after call, until a screen
    // is found or every search region has had its turn; then one scan.
    // Returns the reading as tovel-read prints it, empty (screen 0, no
    // cards) when no screen is identified. With `watchMilliseconds`,
    // identification first runs every 500 ms for that long, as the
    // assistant's heartbeat does, which lets it reset the browser's zoom.
    // Auto-play stays off, as while the assistant monitors: the reader may
    // size an app-mode window's page to 824 × 588.
    nlohmann::ordered_json Read(std::uint32_t watchMilliseconds = 0);

private:
    class ConflictNotice final : public screen::ConflictReporter {
    public:
        void ReportConflict() override;
    };

    platform::Desktop& desktop_;
    engine::TableReading reading_;
    engine::ClickCounters counters_;
    ConflictNotice conflicts_;
    screen::GameScreen screen_;
};

// Saved frames read in turn as the game window's captures: the window at the
// origin and, for each frame, of that frame's size, taken as an app-mode
// browser window whose page is already 824 × 588. One reading per frame; a
// frame in which no screen is identified reads as empty.
std::vector<nlohmann::ordered_json> ReadFrames(const std::vector<platform::Bitmap>& frames, bool naturalCanasta);

}  // namespace tovel::tools
