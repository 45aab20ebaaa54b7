#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/action_list.h"
#include "engine/status_line.h"
#include "geometry/geometry.h"

namespace tovel::ui {

// Where the hint display draws things, in its own client coordinates, and
// the rules that pick what it draws. No widget here, so that every rule can
// be checked without a window.

inline constexpr std::size_t kMarkerCount = 5;
inline constexpr std::size_t kElementCount = engine::StatusLine::kSlots;
// The display sits at this point of the main window's background, so it
// shows the background from here on.
inline constexpr Point kBackgroundOrigin{8, 11};
// The table miniature's top-left corner and its largest size.
inline constexpr Point kTableOrigin{1, 6};
inline constexpr std::int32_t kTableMaxWidth = 210;
inline constexpr std::int32_t kTableMaxHeight = 160;
// The arrow picture is 23 x 23; its top-left corner is this far up and left
// of the marked point.
inline constexpr std::int32_t kArrowOffset = 12;
// Where the arrow goes for the stock and for slot 12: these have no picture
// of their own in the display, so the arrow points into the miniature.
inline constexpr Point kStockArrowPoint{100, 50};
inline constexpr Point kSlot12ArrowPoint{130, 50};
// Markers survive this many paints after a hint; the next paint clears them.
inline constexpr std::int32_t kMarkerPaints = 5;

// Maps a point of the game window into the display. Areas up to 210 x 160
// map 1:1; larger ones shrink, each axis on its own. A rectangle with no
// width or height maps that axis 1:1 instead of dividing by zero.
Point MapWindowPoint(const Rect& area, Point window);

// Size of the miniature for a table snapshot of rectangle `area`.
Size TablePictureSize(const Rect& area);

// The top-left corner of the picture of status slot `slot` (0..16). The
// slots 8 to 12 lie one pixel apart so that a marker names its slot
// unambiguously. Throws std::out_of_range for any other slot.
Point ElementPosition(std::size_t slot);

enum class Picture { kNone, kElement, kTable };

// What one paint shows over the background.
struct PaintPlan {
    Picture picture = Picture::kNone;
    std::size_t elementSlot = 0;   // valid when picture is kElement
    std::vector<Point> arrows;     // top-left corners of the arrows to draw

    bool CardLabels() const { return picture == Picture::kTable; }

    friend bool operator==(const PaintPlan&, const PaintPlan&) = default;
};

// The last reading the display was given; none before the first.
using ShownReading = std::optional<engine::StatusLine>;

// The markers and the blink rhythm of the hint display. SetHint places the
// markers of a new hint; every Paint decides what is shown and advances the
// rhythm: with continuous hints, the arrow shows on every other paint and
// disappears after the sixth paint without a new hint; without them it
// shows once.
class HintState {
public:
    using Markers = std::array<Point, kMarkerCount>;

    HintState();

    // Only the first action counts. Action 16 marks the mapped click point
    // and shift click point (those that are not kNoPoint); 0..15 mark the
    // picture position of that slot; anything else marks nothing.
    void SetHint(const engine::ActionList& actions, Point clickPoint, Point shiftClickPoint, const Rect& area);

    // Takes every marker away, as when the page they point into is gone. The
    // blink rhythm stays, so the same hint given again keeps its beat.
    void ClearMarkers() { markers_.fill(kNoPoint); }

    // What a paint shows now; it changes nothing, so a window moved over the
    // display and away again does not shorten a hint. Without a reading,
    // the background alone.
    PaintPlan Plan(const ShownReading& reading, bool alwaysHint) const;
    // One beat of the blink, at each new reading: what the hint does between
    // two readings (the stock's arrow moving into the miniature, the arrow showing
    // or hiding, markers cleared after their paints). No reading leaves the
    // state untouched.
    void Beat(const ShownReading& reading, bool alwaysHint);
    // A paint followed by its beat, the rhythm of one shown hint.
    PaintPlan Paint(const ShownReading& reading, bool alwaysHint) {
        PaintPlan plan = Plan(reading, alwaysHint);
        Beat(reading, alwaysHint);
        return plan;
    }
    bool HasMarkers() const;

    const Markers& CurrentMarkers() const { return markers_; }
    bool BlinkPhase() const { return blinkPhase_; }
    std::int32_t PaintCounter() const { return paintCounter_; }

private:
    // The picture, and where marker 0 points when the stock or slot 12 move
    // it into the miniature.
    Picture ChoosePicture(const engine::StatusLine& reading, std::size_t& slot, Point& firstMarker) const;

    Markers markers_;
    Markers previous_{};
    bool blinkPhase_ = false;
    std::int32_t paintCounter_ = 0;
};

}  // namespace tovel::ui
