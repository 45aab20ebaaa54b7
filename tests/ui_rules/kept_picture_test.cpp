#include "ui_rules/kept_picture.h"

#include <gtest/gtest.h>

#include "ui_rules/fake_hint_source.h"

namespace tovel::ui {
namespace {

using test_support::Filled;
using test_support::Line;

// What a window converts, numbered, so that a kept picture shows as an old
// number and a fresh conversion as a new one.
struct Conversions {
    int made = 0;
    int operator()() { return ++made; }
};

// The window converts the picture a paint shows once per picture the model
// has measured: repaints of the same picture take the kept one; another
// table, another element, or a plan the model has not measured convert again.
TEST(KeptPicture, ConvertsOnlyWhenThePictureShownIsAnotherOne) {
    test_support::FakeHintSource source;
    source.table = Filled(200, 150, image::MakeColour(0, 0x80, 0));
    source.area = {100, 200, 299, 349};
    source.elements[2] = Filled(20, 10, image::MakeColour(0, 0, 0xC0));
    DisplayModel model{source};
    KeptPicture<int> kept;
    Conversions convert;
    const auto shown = [&] { return kept.For(model, model.Plan(), [&] { return convert(); }); };

    model.SetScreenFlags(Line({}));
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(shown(), 1) << "painted again";
    model.SetScreenFlags(Line({}));
    EXPECT_EQ(shown(), 1) << "a reading of the same table";

    source.table.WritePixel(10, 10, image::MakeColour(0xFF, 0, 0));
    model.SetScreenFlags(Line({}));
    EXPECT_EQ(shown(), 2) << "one pixel of the table changed";

    model.SetScreenFlags(Line({2}));
    EXPECT_EQ(shown(), 3) << "an element instead of the table";
    EXPECT_EQ(shown(), 3);
    model.SetScreenFlags(Line({}));
    EXPECT_EQ(shown(), 4) << "back to the table";

    // A plan the model has not measured (another picture than the one it
    // saw) converts every time, and what it made is not taken for the table.
    PaintPlan element = model.Plan();
    element.picture = Picture::kElement;
    element.elementSlot = 2;
    EXPECT_EQ(kept.For(model, element, [&] { return convert(); }), 5);
    EXPECT_EQ(kept.For(model, element, [&] { return convert(); }), 6);
    EXPECT_EQ(shown(), 7);
    EXPECT_EQ(shown(), 7);
}

}  // namespace
}  // namespace tovel::ui
