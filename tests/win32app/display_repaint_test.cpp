// The Win32 hint panel asks the desktop for a paint only when what it shows
// changes, and a paint draws the snapshot as it is now, whatever picture it
// kept converted from an earlier one.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <initializer_list>

#include "image/colour.h"
#include "ui_rules/fake_hint_source.h"
#include "platform/win32_handles.h"
#include "win32app/tovel_display.h"
#include "window_rig.h"

namespace tovel::win32app::testing {
namespace {

constexpr int kPanelWidth = 212;
constexpr int kPanelHeight = 170;
constexpr int kTableWidth = 200;
constexpr int kTableHeight = 150;

using ui::test_support::Filled;
using ui::test_support::Line;

struct FakeSource : ui::test_support::FakeHintSource {
    FakeSource() {
        table = Filled(kTableWidth, kTableHeight, image::MakeColour(0, 0x80, 0));
        area = {100, 200, 100 + kTableWidth - 1, 200 + kTableHeight - 1};
        click = kNoPoint;
    }
};

// A square of the table, in the picture's own bottom-up rows, and its centre
// on the panel, where the miniature is drawn 1:1 from kTableOrigin.
constexpr int kSquareLeft = 40;
constexpr int kSquareBottom = 40;
constexpr int kSquareSide = 40;
constexpr POINT kSquareOnPanel{ui::kTableOrigin.x + kSquareLeft + kSquareSide / 2,
                               ui::kTableOrigin.y + kTableHeight - 1 - (kSquareBottom + kSquareSide / 2)};

void PaintSquare(image::DibImage& table, image::Colour colour) {
    for (int y = kSquareBottom; y < kSquareBottom + kSquareSide; ++y) {
        for (int x = kSquareLeft; x < kSquareLeft + kSquareSide; ++x) table.WritePixel(x, y, colour);
    }
}

// The panel as a paint draws it, read back at one point.
COLORREF PaintedAt(TovelDisplay& display, POINT at) {
    const HDC screen = GetDC(nullptr);
    platform::MemoryDc dc(screen);
    platform::GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen, kPanelWidth, kPanelHeight));
    ReleaseDC(nullptr, screen);
    platform::SelectedObject select(dc.get(), bitmap.get());
    const RECT client{0, 0, kPanelWidth, kPanelHeight};
    display.PaintInto(dc.get(), client);
    return GetPixel(dc.get(), at.x, at.y);
}

class Win32DisplayTest : public ::testing::Test {
protected:
    Win32DisplayTest() {
        panel_ = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 40, 40, kPanelWidth,
                                 kPanelHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        display.Subclass(panel_);
        Settle();
    }
    ~Win32DisplayTest() override {
        DestroyWindow(panel_);
        PumpMessages();
    }

    // The desktop's own paints of a new window (its first, an exposure
    // once the X server maps it) are done before the test looks.
    void Settle() {
        int quiet = 0;
        for (int look = 0; look < 40 && quiet < 3; ++look) {
            PumpMessages();
            Sleep(50);
            quiet = GetUpdateRect(panel_, nullptr, FALSE) ? 0 : quiet + 1;
        }
    }

    // Whether the panel asked for a paint since the last call; the asked-for
    // paint is then done, as the message loop would.
    bool AskedForPaint() {
        const bool asked = GetUpdateRect(panel_, nullptr, FALSE) != FALSE;
        UpdateWindow(panel_);
        PumpMessages();
        return asked;
    }

    HWND panel_ = nullptr;
    FakeSource source;
    TovelDisplay display{source};
};

TEST_F(Win32DisplayTest, AsksForAPaintOnlyWhenWhatItShowsChanges) {
    ASSERT_NE(panel_, nullptr);
    ASSERT_FALSE(AskedForPaint()) << "shown and painted before the first reading";
    display.SetScreenFlags(Line({}));
    EXPECT_TRUE(AskedForPaint()) << "the first reading";
    display.SetScreenFlags(Line({}));
    EXPECT_FALSE(AskedForPaint()) << "the same reading again";
    PaintSquare(source.table, image::MakeColour(0xFF, 0, 0));
    display.SetScreenFlags(Line({}));
    EXPECT_TRUE(AskedForPaint()) << "the table's pixels changed";
    display.SetHint(engine::ActionList());
    EXPECT_FALSE(AskedForPaint()) << "an empty hint over a panel without arrows";
    display.ShowNotice(play::Notice::kNoGame);
    EXPECT_TRUE(AskedForPaint()) << "a notice";
    display.SetScreenFlags(Line({}));
    EXPECT_FALSE(AskedForPaint()) << "a reading under the notice";
}

// The panel keeps the table converted from paint to paint; a snapshot whose
// pixels changed, or changed back, is drawn as it is now.
TEST_F(Win32DisplayTest, PaintsTheSnapshotAsItIsNowNotAsItWasKept) {
    const COLORREF green = RGB(0, 0x80, 0);
    const COLORREF red = RGB(0xFF, 0, 0);
    display.SetScreenFlags(Line({}));
    EXPECT_EQ(PaintedAt(display, kSquareOnPanel), green);
    EXPECT_EQ(PaintedAt(display, kSquareOnPanel), green) << "painted again from the kept picture";
    PaintSquare(source.table, image::MakeColour(0xFF, 0, 0));
    display.SetScreenFlags(Line({}));
    EXPECT_EQ(PaintedAt(display, kSquareOnPanel), red);
    PaintSquare(source.table, image::MakeColour(0, 0x80, 0));
    display.SetScreenFlags(Line({}));
    EXPECT_EQ(PaintedAt(display, kSquareOnPanel), green) << "back to the first picture";
}

}  // namespace
}  // namespace tovel::win32app::testing
