#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/status_line.h"
#include "engine/table_reading.h"
#include "geometry/geometry.h"
#include "image/dib_image.h"
#include "platform/desktop.h"
#include "recog/text_recog.h"
#include "screen/card_table_reader.h"
#include "screen/anchor.h"
#include "screen/game_window_finder.h"
#include "screen/pixel_reader.h"
#include "screen/slot_table.h"

namespace tovel::screen {

// Told when another tool of the same family is fighting over the browser
// window's size. The user interface shows "Tovel conflict" and ends the
// program; the reader stops adjusting the window either way.
class ConflictReporter {
public:
    virtual ~ConflictReporter() = default;
    virtual void ReportConflict() = 0;
};

// Screens the reader tells apart.
// The game's screens by the numbers their identifying icons give them.
namespace screen_id {
inline constexpr int kNone = 0;           // none identified yet
inline constexpr int kDialog1 = 1;        // dialogs that interrupt play, one button each
inline constexpr int kDialog2 = 2;
inline constexpr int kEndOfGame = 3;
inline constexpr int kDialog4 = 4;
inline constexpr int kCardTable = 5;
inline constexpr int kLobby = 7;          // outside the game, with the home icon
inline constexpr int kOutsidePage = 8;    // outside the game, with a continue or back-to-game button
}  // namespace screen_id

// One look at the game window: which screen shows, where the game area lies,
// which of the screen's elements are offered and, on the card table, what the
// cards and melds are. The table reading and click counters belong to the
// application and are written here once per scan. Used on the
// user-interface thread only.
class GameScreen {
public:
    // `references` and `glyphTable` are the compiled-in ones unless a test
    // hands in its own.
    GameScreen(platform::Desktop& desktop, engine::TableReading& reading, engine::ClickCounters& counters,
               ConflictReporter& conflicts, ReferenceImages references = ReferenceImages(),
               std::span<const std::int32_t> glyphTable = recog::CompiledGlyphTable());
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;
    virtual ~GameScreen() = default;

    // Finds the browser window, takes the window snapshot and identifies the
    // screen; sets the anchor, the screen number and the slot rectangles.
    bool FindGameArea();

    // FindGameArea, then the elements of the identified screen and, on the
    // card table, the cards and melds. 17 dots when the game is not found.
    engine::StatusLine ScanTable();

    // An anchor on the window's top or left edge is no more found than
    // kAnchorUnknown itself.
    bool IsGameAreaKnown() const { return window_ != platform::kNoWindow && anchor_.x != 0 && anchor_.y != 0; }
    bool IsGameWindowKnown() const { return window_ != platform::kNoWindow; }
    bool IsGameInForeground() const;
    void BringGameToForeground();

    platform::WindowId GameWindow() const { return window_; }
    Point GetAnchor() const { return anchor_; }
    int ScreenNumber() const { return screenNumber_; }
    const SlotRects& Slots() const { return slots_; }
    bool IsChromeClassWindow() const { return isChromeClass_; }
    bool GameWindowSettling() const { return settling_; }

    const image::DibImage& ElementSnapshot(std::size_t slot) const { return elementSnapshots_.at(slot); }
    const image::DibImage& TableSnapshot() const { return tableSnapshot_; }
    Rect TableSnapshotArea() const { return tableSnapshotRect_; }
    const engine::StatusLine& LastResult() const { return lastResult_; }

    // Set when the win marker is seen on the end-of-game screen; the play
    // cycle reads and clears it.
    bool GameWon() const { return gameWon_; }
    void ClearGameWon() { gameWon_ = false; }

    // Inputs from the rest of the program.
    void SetAutoPlayOn(bool on) { autoPlayOn_ = on; }
    void SetNaturalCanasta(bool on) { naturalCanasta_ = on; }
    // The stronger play takes the pile whatever the natural-canasta setting,
    // so it needs the top discard card read as well.
    void SetReadDiscardCards(bool on) { readDiscardCards_ = on; }

private:
    bool PrimaryButtonHeld();
    void LoseGameWindow();
    bool Identify(const Rect& region, std::int32_t width);
    void PlaceAnchor(Point anchor, int screen);
    void PrepareBrowser(const platform::WindowInfo& window);
    void AdjustContentSize(const platform::WindowInfo& window);
    bool RequestResize(const platform::WindowInfo& window, Size outer);
    Rect SearchRegion(std::int32_t width, std::int32_t height) const;

    bool DetectSlot(engine::StatusLine& line, std::size_t slot);
    void ReadCardTable(engine::StatusLine& line);
    void LeaveCardTable();
    void DetectScreenSlots(engine::StatusLine& line);
    void FillElementSnapshots(const engine::StatusLine& line);

    platform::Desktop& desktop_;
    PixelReader pixels_;
    recog::TextRecog text_;
    engine::TableReading& reading_;
    engine::ClickCounters& counters_;
    ConflictReporter& conflicts_;
    GameWindowFinder finder_;
    CardTableReader cards_;

    platform::WindowId window_ = platform::kNoWindow;
    Point anchor_ = kAnchorUnknown;
    SlotRects slots_{};
    int screenNumber_ = screen_id::kNone;

    // Identification state kept between calls.
    bool found_ = false;
    Point lastHit_;
    int regionCounter_ = 0;
    std::optional<Size> previousSize_;
    platform::WindowId previousWindow_ = platform::kNoWindow;
    bool settling_ = false;
    bool started_ = false;
    std::uint32_t settleStartTick_ = 0;
    bool homeSeen_ = false;
    Point homePoint_;
    platform::WindowId contentWindow_ = platform::kNoWindow;
    bool isChromeClass_ = false;
    bool adjustedBefore_ = false;
    // The last resize the window manager refused, and of which window as it
    // stood then: asking again for the same would only wait out the refusal
    // once more on every scan (a maximised window, for one).
    struct RefusedResize {
        platform::WindowId window = platform::kNoWindow;
        Rect outer;
        Size asked;
    };
    std::optional<RefusedResize> refusedResize_;

    bool autoPlayOn_ = false;
    bool naturalCanasta_ = false;
    bool readDiscardCards_ = false;
    bool gameWon_ = false;
    engine::StatusLine lastResult_;
    std::array<image::DibImage, kSlotCount> elementSnapshots_;
    image::DibImage tableSnapshot_;
    Rect tableSnapshotRect_;
};

}  // namespace tovel::screen
