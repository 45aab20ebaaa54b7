#include "ui_rules/display_model.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>

#include "image/colour.h"
#include "ui_rules/fake_hint_source.h"

namespace tovel::ui {
namespace {

using test_support::Filled;
using test_support::Line;

// A scan's results as the display reads them; each case changes a part.
struct FakeSource : test_support::FakeHintSource {
    FakeSource() {
        table = Filled(200, 150, image::MakeColour(0, 0x80, 0));
        area = {100, 200, 299, 349};
        hand.emplace_back('K', 150, 250);
        discard.emplace_back('7', 250, 300);
        elements[2] = Filled(20, 10, image::MakeColour(0, 0, 0xC0));
        elements[8] = Filled(20, 10, image::MakeColour(0xC0, 0, 0));
    }
};

const image::Colour kRed = image::MakeColour(0xFF, 0, 0);

class DisplayModelTest : public testing::Test {
protected:
    FakeSource source;
    DisplayModel model{source};
};

TEST_F(DisplayModelTest, TheSameReadingAgainAsksForNoRepaint) {
    EXPECT_TRUE(model.SetScreenFlags(Line({}))) << "the first reading";
    for (int reading = 0; reading < 3; ++reading) EXPECT_FALSE(model.SetScreenFlags(Line({}))) << reading;
    EXPECT_TRUE(model.SetScreenFlags(Line({2}))) << "an element's picture instead of the table";
    EXPECT_FALSE(model.SetScreenFlags(Line({2})));
}

// Between two readings of the same status line, the scan changed one thing
// the panel may draw. What the shown picture or its labels show repaints;
// what the plan does not draw does not.
TEST_F(DisplayModelTest, ARepaintFollowsExactlyWhatTheShownPictureDraws) {
    struct Case {
        const char* name;
        engine::StatusLine line;
        std::function<void(FakeSource&)> change;
        bool repaint;
    };
    const Case cases[] = {
        {"one pixel of the table", Line({}), [](FakeSource& s) { s.table.WritePixel(10, 10, kRed); }, true},
        {"the table's last pixel", Line({}), [](FakeSource& s) { s.table.WritePixel(199, 149, kRed); }, true},
        {"a card's rank", Line({}), [](FakeSource& s) { s.hand.front().rank = 'Q'; }, true},
        {"a card's place", Line({}), [](FakeSource& s) { s.hand.front().x += 1; }, true},
        {"a card drawn", Line({}), [](FakeSource& s) { s.hand.emplace_back('9', 180, 250); }, true},
        {"the discard's rank", Line({}), [](FakeSource& s) { s.discard.front().rank = '8'; }, true},
        {"the table's rectangle", Line({}), [](FakeSource& s) { s.area = {101, 200, 300, 349}; }, true},
        {"the shown element's pixels", Line({2}), [](FakeSource& s) { s.elements[2].WritePixel(0, 0, kRed); }, true},
        {"the table under an element", Line({2}), [](FakeSource& s) { s.table.WritePixel(10, 10, kRed); }, false},
        {"cards under an element", Line({2}), [](FakeSource& s) { s.hand.front().rank = 'Q'; }, false},
        {"another element's pixels", Line({}), [](FakeSource& s) { s.elements[2].WritePixel(0, 0, kRed); }, false},
        {"the click point without a hint", Line({}), [](FakeSource& s) { s.click = {150, 250}; }, false},
    };
    for (const Case& c : cases) {
        FakeSource scene;
        DisplayModel display(scene);
        ASSERT_TRUE(display.SetScreenFlags(c.line)) << c.name;
        ASSERT_FALSE(display.SetScreenFlags(c.line)) << c.name;
        c.change(scene);
        EXPECT_EQ(display.SetScreenFlags(c.line), c.repaint) << c.name;
        EXPECT_FALSE(display.SetScreenFlags(c.line)) << c.name << ", and again";
    }
}

// With continuous hints the arrow shows on every other reading: each of
// those readings repaints, then, once the markers are gone, none does.
TEST_F(DisplayModelTest, AHintRepaintsAtOnceAndAtEveryBlinkUntilItGoes) {
    source.click = {150, 250};
    ASSERT_TRUE(model.SetScreenFlags(Line({})));
    EXPECT_TRUE(model.SetHint(engine::ActionList(engine::kClickPointAction))) << "a new hint";
    EXPECT_FALSE(model.SetHint(engine::ActionList(engine::kClickPointAction))) << "the same hint again";
    int repaints = 0;
    for (int reading = 0; reading < 12; ++reading) {
        const bool arrowBefore = !model.Plan().arrows.empty();
        const bool repaint = model.SetScreenFlags(Line({}));
        EXPECT_EQ(repaint, arrowBefore != !model.Plan().arrows.empty()) << "reading " << reading;
        repaints += repaint ? 1 : 0;
    }
    EXPECT_FALSE(model.State().HasMarkers());
    EXPECT_EQ(repaints, 7) << "shown at the hint, then hidden, shown, ... until the sixth reading clears it";
    EXPECT_FALSE(model.SetHint(engine::ActionList())) << "no hint over a panel without arrows";
}

// A notice replaces the whole panel: readings under it change nothing on
// the panel, and the first reading after it repaints even when it is the
// reading the panel showed before the notice.
TEST_F(DisplayModelTest, ReadingsUnderANoticeWaitForItsEnd) {
    ASSERT_TRUE(model.SetScreenFlags(Line({})));
    model.ShowNotice(play::Notice::kNoGame);
    EXPECT_FALSE(model.Shown().has_value());
    source.table.WritePixel(10, 10, kRed);
    EXPECT_FALSE(model.SetScreenFlags(Line({})));
    EXPECT_FALSE(model.SetHint(engine::ActionList()));
    model.ShowNotice(play::Notice::kNone);
    EXPECT_TRUE(model.SetScreenFlags(Line({})));
    EXPECT_FALSE(model.SetScreenFlags(Line({})));
}

// A hint right after a reading reuses the picture digest of that reading
// only while it shows the same picture: one that swaps the miniature for
// an element's picture measures the element.
TEST_F(DisplayModelTest, AHintThatSwapsThePictureMeasuresTheNewOne) {
    ASSERT_TRUE(model.SetScreenFlags(Line({engine::slot::kMeld})));
    ASSERT_EQ(model.Plan().picture, Picture::kTable);
    const std::uint64_t table = model.Shown()->picture;
    EXPECT_TRUE(model.SetHint(engine::ActionList(engine::slot::kMeld)));
    ASSERT_EQ(model.Plan().picture, Picture::kElement);
    EXPECT_EQ(model.Shown()->plan, model.Plan());
    EXPECT_EQ(model.Shown()->picture, MeasureShown(source, model.Plan()).picture);
    EXPECT_NE(model.Shown()->picture, table);
}

}  // namespace
}  // namespace tovel::ui
