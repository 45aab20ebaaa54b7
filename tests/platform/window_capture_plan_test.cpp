#include "platform/window_capture_plan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tovel::platform {
namespace {

constexpr WindowId kGame = 1;
constexpr WindowId kCover = 2;
constexpr WindowId kBehind = 3;

struct Case {
    std::string name;
    std::vector<CaptureCandidate> topFirst;
    Rect request;
    std::optional<WindowCapturePiece> expected;
};

// A 100 x 100 screen; the game window's pixels lie at (10..59, 10..49)
// unless a case says otherwise, and the reader asks for one column and row
// more than the window, as it does for a window's snapshot.
const Case kCases[] = {
    {"a small window over the game does not take its place",
     {{kCover, {30, 20, 44, 29}}, {kGame, {10, 10, 59, 49}}}, {10, 10, 60, 50},
     WindowCapturePiece{kGame, {0, 0, 49, 39}, {0, 0}}},
    {"a larger window behind shows only around the game",
     {{kGame, {10, 10, 59, 49}}, {kBehind, {0, 0, 99, 99}}}, {10, 10, 60, 50},
     WindowCapturePiece{kGame, {0, 0, 49, 39}, {0, 0}}},
    {"a window over most of the game shows most of it, and is read",
     {{kCover, {5, 5, 54, 44}}, {kGame, {10, 10, 59, 49}}}, {10, 10, 59, 49},
     WindowCapturePiece{kCover, {5, 5, 49, 39}, {0, 0}}},
    {"of two windows showing as much, the upper one",
     {{kCover, {0, 0, 49, 99}}, {kGame, {50, 0, 99, 99}}}, {0, 0, 99, 99},
     WindowCapturePiece{kCover, {0, 0, 49, 99}, {0, 0}}},
    {"a request inside the window reads from the window's own coordinates",
     {{kGame, {20, 30, 69, 79}}}, {25, 35, 44, 54}, WindowCapturePiece{kGame, {5, 5, 24, 24}, {0, 0}}},
    {"a request reaching off the screen is read where it is on it",
     {{kGame, {0, 0, 59, 49}}}, {-10, -5, 39, 29}, WindowCapturePiece{kGame, {0, 0, 39, 29}, {10, 5}}},
    {"a window reaching off the screen is read only where it is on it",
     {{kGame, {80, 80, 129, 119}}}, {70, 70, 109, 109}, WindowCapturePiece{kGame, {0, 0, 19, 19}, {10, 10}}},
    {"no window under the request", {{kGame, {10, 10, 59, 49}}}, {70, 70, 89, 89}, std::nullopt},
    {"a request wholly off the screen", {{kGame, {10, 10, 59, 49}}}, {100, 0, 120, 20}, std::nullopt},
    {"no window at all", {}, {0, 0, 99, 99}, std::nullopt},
};

TEST(PlanWindowCapture, ChoosesTheWindowThatShowsMostAndTranslatesToItsCoordinates) {
    for (const Case& c : kCases) {
        const auto piece = PlanWindowCapture(c.topFirst, c.request, {100, 100});
        ASSERT_EQ(piece.has_value(), c.expected.has_value()) << c.name;
        if (!piece) continue;
        EXPECT_EQ(piece->window, c.expected->window) << c.name;
        EXPECT_EQ(piece->source, c.expected->source) << c.name;
        EXPECT_EQ(piece->at, c.expected->at) << c.name;
    }
}

}  // namespace
}  // namespace tovel::platform
