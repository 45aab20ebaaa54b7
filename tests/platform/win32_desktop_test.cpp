// What only the Win32 desktop has: the scaling of absolute input
// coordinates, and Windows' own window states.
#include "platform/win32_desktop.h"

#include <gtest/gtest.h>

#include <memory>

#include <windows.h>

#include "platform/win32_input.h"
#include "platform/win32_window_id.h"

namespace tovel::platform {
namespace {

// Windows maps an absolute coordinate n back to origin + n * extent / 65536,
// rounded down. Every pixel of common screens must be reachable exactly;
// the usual 65535 / (extent - 1) scaling lands one pixel short on some.
TEST(AbsoluteInputCoordinate, EveryPixelOfTheScreenIsReachedExactly) {
    for (std::int32_t extent : {640, 1024, 1280, 1366, 1920, 2560, 3840, 5120, 7680}) {
        for (std::int32_t x = 0; x < extent; ++x) {
            const std::int64_t n = AbsoluteInputCoordinate(x, 0, extent);
            ASSERT_LE(n, 65535) << extent;
            ASSERT_EQ(n * extent / 65536, x) << "extent " << extent;
        }
    }
}

TEST(AbsoluteInputCoordinate, CountsFromTheOriginAndClampsToTheExtent) {
    const struct {
        std::int32_t position, origin, extent, expected;
    } cases[] = {
        {-1920, -1920, 3840, 0},       // a monitor left of the primary one
        {0, -1920, 3840, 32768},       // the primary monitor starts half way
        {-5000, -1920, 3840, 0},       // beyond the left edge
        {99999, 0, 1280, 65485},       // beyond the right edge: the last pixel
        {2147483647, 0, 1280, 65485},  // no overflow on the way
        {5, 0, 0, 0},                  // no screen at all
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AbsoluteInputCoordinate(c.position, c.origin, c.extent), c.expected)
            << c.position << " from " << c.origin << " over " << c.extent;
    }
}

TEST(InputRecords, NamePhysicalButtonsAndTheKeysWeSend) {
    EXPECT_EQ(ButtonRecord(MouseButton::Left, true).mi.dwFlags, DWORD{MOUSEEVENTF_LEFTDOWN});
    EXPECT_EQ(ButtonRecord(MouseButton::Right, false).mi.dwFlags, DWORD{MOUSEEVENTF_RIGHTUP});
    const INPUT zeroUp = KeyRecord(Key::Digit0, false);
    EXPECT_EQ(zeroUp.type, DWORD{INPUT_KEYBOARD});
    EXPECT_EQ(zeroUp.ki.wVk, '0');
    EXPECT_EQ(zeroUp.ki.dwFlags, DWORD{KEYEVENTF_KEYUP});
    EXPECT_EQ(KeyRecord(Key::Control, true).ki.wVk, VK_CONTROL);
    EXPECT_EQ(KeyRecord(Key::Shift, true).ki.dwFlags, 0u);
}

// A maximised window keeps the screen's size: the request is refused at
// once, and the window stays as it is.
TEST(Win32Desktop, MaximisedWindowRefusesResize) {
    auto desktop = Win32Desktop::Open();
    ASSERT_TRUE(desktop) << "no interactive desktop (is DISPLAY set for Wine?)";
    HWND window = CreateWindowExW(0, L"STATIC", L"maximised", WS_OVERLAPPEDWINDOW, 100, 100, 400, 300, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    const std::unique_ptr<HWND__, decltype(&DestroyWindow)> destroy(window, &DestroyWindow);
    ShowWindow(window, SW_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(window));
    const auto before = desktop->Describe(IdOf(window));
    ASSERT_TRUE(before);
    EXPECT_FALSE(desktop->ResizeWindow(IdOf(window), {350, 250}));
    EXPECT_EQ(desktop->Describe(IdOf(window))->outer, before->outer);
}

}  // namespace
}  // namespace tovel::platform
