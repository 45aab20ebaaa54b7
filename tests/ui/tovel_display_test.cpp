#include "ui/tovel_display.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <array>

#include "image/colour.h"
#include "ui_rules/fake_hint_source.h"

namespace tovel::ui {
namespace {

constexpr QRgb kBackground = 0xFF304050;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF008000;
constexpr QRgb kBlue = 0xFF0000C0;
constexpr int kWidth = 212;
constexpr int kHeight = 170;

using test_support::Filled;
using test_support::Line;
using FakeSource = test_support::FakeHintSource;

// The main window's background: uniform inside the panel's part, another
// colour outside it, so a wrong cut shows.
QImage Background() {
    QImage image(227, 328, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    for (int y = 11; y < 11 + kHeight; ++y) {
        for (int x = 8; x < 8 + kWidth; ++x) image.setPixel(x, y, kBackground);
    }
    return image;
}

// Red only at its corners; the white rest must not cover anything.
QImage Arrow() {
    QImage image(23, 23, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, kRed);
    image.setPixel(22, 22, kRed);
    return image;
}

class TovelDisplayTest : public testing::Test {
protected:
    TovelDisplayTest() : display(source, Background(), Arrow()) { display.resize(kWidth, kHeight); }

    QImage Render() {
        QImage image(kWidth, kHeight, QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        display.render(&image);
        return image;
    }

    static bool ArrowAt(const QImage& image, Point corner) {
        return image.pixel(corner.x, corner.y) == kRed && image.pixel(corner.x + 22, corner.y + 22) == kRed;
    }

    FakeSource source;
    TovelDisplay display;
};

TEST_F(TovelDisplayTest, EmptyFlagsShowTheBackgroundCutAtThePanelsPlace) {
    source.click = {50, 50};
    display.SetHint(engine::ActionList(16));
    const QImage image = Render();
    for (QPoint p : {QPoint(0, 0), QPoint(kWidth - 1, kHeight - 1), QPoint(39, 39)}) {
        EXPECT_EQ(image.pixel(p), kBackground) << p.x() << "," << p.y();
    }
    EXPECT_EQ(display.State().PaintCounter(), 0);
}

TEST_F(TovelDisplayTest, ArrowLandsWhereTheHintStateSaysForPointAndSlotHints) {
    struct Case {
        const char* name;
        engine::StatusLine line;
        engine::ActionList hint;
        Point corner;
    };
    source.area = {100, 100, 939, 699};
    source.click = {400, 300};
    source.elements[3] = Filled(30, 20, image::MakeColour(0, 0, 0xC0));
    source.elements[9] = Filled(30, 20, image::MakeColour(0, 0, 0xC0));
    const Case cases[] = {
        {"point action", Line({}), engine::ActionList(16), {64, 47}},
        {"stock", Line({11}), engine::ActionList(11), {88, 38}},
        {"middle pile picture", Line({9}), engine::ActionList(9), {48, 50}},
        {"dialog picture", Line({3, 9}), engine::ActionList(3), {48, 68}},
    };
    for (const Case& c : cases) {
        display.SetScreenFlags(c.line);
        display.SetHint(c.hint);
        const QImage image = Render();
        EXPECT_TRUE(ArrowAt(image, c.corner)) << c.name;
        // The arrow's white is transparent.
        EXPECT_NE(image.pixel(c.corner.x + 1, c.corner.y + 1), 0xFFFFFFFFu) << c.name;
    }
}

TEST_F(TovelDisplayTest, ElementPictureReplacesTheTableAndKeepsItsWhiteTransparent) {
    source.area = {0, 0, 199, 149};
    source.table = Filled(200, 150, image::MakeColour(0, 0x80, 0));
    source.elements[3] = Filled(30, 20, image::MakeColour(0, 0, 0xC0));
    source.elements[3].WritePixel(0, 19, image::MakeColour(0xFF, 0xFF, 0xFF));  // top-left, stored bottom-up
    display.SetScreenFlags(Line({3, 9}));
    const QImage image = Render();
    EXPECT_EQ(image.pixel(61, 81), kBlue);
    EXPECT_EQ(image.pixel(60, 80), kBackground);
    EXPECT_EQ(image.pixel(5, 10), kBackground) << "no table picture under an element";
}

// Counts pixels of the box with exactly `colour`.
int Count(const QImage& image, QRect box, QRgb colour) {
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) n += image.pixel(x, y) == colour ? 1 : 0;
    }
    return n;
}

TEST_F(TovelDisplayTest, TableMiniatureCarriesTheCardRanks) {
    source.area = {100, 200, 299, 349};  // 200 x 150: drawn 1:1 at (1, 6)
    source.table = Filled(200, 150, image::MakeColour(0, 0x80, 0));
    display.SetScreenFlags(Line({}));
    const QImage bare = Render();
    EXPECT_EQ(bare.pixel(1, 6), kGreen);
    EXPECT_EQ(bare.pixel(200, 155), kGreen);
    EXPECT_EQ(bare.pixel(201, 156), kBackground);

    source.hand.emplace_back('K', 150, 250);     // maps to (51, 56)
    source.discard.emplace_back('7', 250, 300);  // maps to (151, 106)
    const QImage labelled = Render();
    for (QPoint centre : {QPoint(51, 56), QPoint(151, 106)}) {
        const QRect box(centre.x() - 7, centre.y() - 9, 15, 19);
        EXPECT_EQ(Count(bare, box, kGreen), box.width() * box.height());
        EXPECT_GT(Count(labelled, box, 0xFF000000u), 5) << "black rank at " << centre.x();
        EXPECT_GT(Count(labelled, box, 0xFFFFFFFFu), 5) << "white cell at " << centre.x();
    }
    EXPECT_EQ(labelled.pixel(20, 20), kGreen);
}

// Counts the paints a shown display receives.
class PaintCounter final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

// A reading repaints the panel only when it changes what the panel shows:
// the picture's pixels, the ranks written over it, or the plan (picture,
// arrows). The same reading again asks for nothing.
TEST_F(TovelDisplayTest, OnlyAReadingThatChangesWhatIsShownRepaints) {
    source.area = {100, 200, 299, 349};
    source.table = Filled(200, 150, image::MakeColour(0, 0x80, 0));
    source.hand.emplace_back('K', 150, 250);
    PaintCounter counter;
    display.installEventFilter(&counter);
    display.show();
    QCoreApplication::processEvents();
    const auto paintsAfter = [&](const engine::StatusLine& line) {
        counter.paints = 0;
        display.SetScreenFlags(line);
        QCoreApplication::processEvents();
        return counter.paints;
    };
    EXPECT_GT(paintsAfter(Line({})), 0) << "the first reading";
    EXPECT_EQ(paintsAfter(Line({})), 0) << "the same reading again";
    source.table.WritePixel(10, 10, image::MakeColour(0xFF, 0, 0));
    EXPECT_GT(paintsAfter(Line({})), 0) << "one pixel of the table changed";
    EXPECT_EQ(paintsAfter(Line({})), 0);
    source.hand.front().rank = 'Q';
    EXPECT_GT(paintsAfter(Line({})), 0) << "a card's rank changed";
    EXPECT_EQ(paintsAfter(Line({})), 0);
    source.elements[2] = Filled(20, 10, image::MakeColour(0, 0, 0xC0));
    EXPECT_GT(paintsAfter(Line({2})), 0) << "an element's picture instead of the table";
    EXPECT_EQ(paintsAfter(Line({2})), 0);
    display.ShowNotice(play::Notice::kNoGame);
    QCoreApplication::processEvents();
    EXPECT_EQ(paintsAfter(Line({2})), 0) << "readings under a notice";
    display.ShowNotice(play::Notice::kNone);
    QCoreApplication::processEvents();
    EXPECT_GT(paintsAfter(Line({2})), 0) << "the first reading after a notice";
    display.hide();
}

// The panel keeps its converted picture while the arrow blinks over an
// unchanged table; a reading that brings another table, or a switch to an
// element and back, must never leave the old picture on the panel.
TEST_F(TovelDisplayTest, KeptPictureFollowsTheReadings) {
    source.area = {0, 0, 560, 316};
    source.click = {400, 300};
    source.table = Filled(561, 317, image::MakeColour(0, 0x80, 0));
    display.SetScreenFlags(Line({}));
    display.SetHint(engine::ActionList(16));
    EXPECT_EQ(Render().pixel(100, 80), kGreen);
    display.SetScreenFlags(Line({}));  // the arrow blinks, the table stays
    EXPECT_EQ(Render().pixel(100, 80), kGreen);

    source.table = Filled(561, 317, image::MakeColour(0, 0, 0xC0));
    display.SetScreenFlags(Line({}));
    EXPECT_EQ(Render().pixel(100, 80), kBlue) << "a new table";
    EXPECT_EQ(Render().pixel(100, 80), kBlue) << "painted again";

    source.elements[2] = Filled(20, 10, image::MakeColour(0xFF, 0, 0));
    display.SetScreenFlags(Line({2}));
    const Point at = ElementPosition(2);
    EXPECT_EQ(Render().pixel(at.x + 5, at.y + 5), kRed) << "the element";
    source.table = Filled(561, 317, image::MakeColour(0, 0x80, 0));
    display.SetScreenFlags(Line({}));
    EXPECT_EQ(Render().pixel(100, 80), kGreen) << "back to the table, which changed meanwhile";

    display.ShowNotice(play::Notice::kNoGame);
    source.table = Filled(561, 317, image::MakeColour(0, 0, 0xC0));
    display.ShowNotice(play::Notice::kNone);
    display.SetScreenFlags(Line({}));
    EXPECT_EQ(Render().pixel(100, 80), kBlue) << "the first reading after a notice";
}

TEST_F(TovelDisplayTest, LargeTableIsShrunkInto210By160) {
    source.area = {0, 0, 560, 316};
    source.table = Filled(561, 317, image::MakeColour(0, 0x80, 0));
    display.SetScreenFlags(Line({}));
    const QImage image = Render();
    EXPECT_EQ(image.pixel(100, 80), kGreen);
    EXPECT_EQ(image.pixel(209, 164), kGreen);
    EXPECT_EQ(image.pixel(211, 80), kBackground);
    EXPECT_EQ(image.pixel(100, 167), kBackground);
}

TEST_F(TovelDisplayTest, ArrowBlinksWithContinuousHints) {
    source.area = {100, 100, 939, 699};
    source.click = {400, 300};
    display.SetScreenFlags(Line({}));
    display.SetHint(engine::ActionList(16));
    std::vector<bool> shown;
    for (int reading = 0; reading < 9; ++reading) {
        shown.push_back(ArrowAt(Render(), {64, 47}));
        display.SetScreenFlags(Line({}));  // the next reading, with no new hint
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, false, true, false, false}));
    EXPECT_FALSE(display.State().HasMarkers());
}

// Another window moved over the display and away repaints it many times:
// the paints must not shorten the hint or change its phase; the next
// reading does.
TEST_F(TovelDisplayTest, RepaintsChangeNothingOnlyTheNextReadingMovesTheHint) {
    source.area = {100, 100, 939, 699};
    source.click = {400, 300};
    display.SetScreenFlags(Line({11}));
    display.SetHint(engine::ActionList(11));  // the stock: its arrow moves into the miniature
    const HintState::Markers before = display.State().CurrentMarkers();
    for (int paint = 0; paint < 20; ++paint) EXPECT_TRUE(ArrowAt(Render(), {88, 38})) << "paint " << paint;
    EXPECT_EQ(display.State().CurrentMarkers(), before);
    EXPECT_EQ(display.State().PaintCounter(), 0);
    display.SetScreenFlags(Line({11}));
    EXPECT_FALSE(ArrowAt(Render(), {88, 38}));
    EXPECT_EQ(display.State().CurrentMarkers()[0], kStockArrowPoint) << "the move sticks once beaten";
}

TEST_F(TovelDisplayTest, ArrowShowsOnceWithoutContinuousHints) {
    source.alwaysHint = false;
    source.area = {100, 100, 939, 699};
    source.click = {400, 300};
    display.SetScreenFlags(Line({}));
    display.SetHint(engine::ActionList(16));
    EXPECT_TRUE(ArrowAt(Render(), {64, 47}));
    EXPECT_TRUE(ArrowAt(Render(), {64, 47})) << "until the next reading";
    display.SetScreenFlags(Line({}));
    EXPECT_FALSE(ArrowAt(Render(), {64, 47}));
}

// A table that is gone must not stay up with an arrow a person would
// follow: a notice takes the picture, the labels and the arrow away and
// writes itself on the panel until it is taken back.
TEST_F(TovelDisplayTest, NoticeReplacesAGoneTableAndItsArrowUntilTheNextReading) {
    source.area = {100, 200, 299, 349};
    source.table = Filled(200, 150, image::MakeColour(0, 0x80, 0));
    source.hand.emplace_back('K', 150, 250);
    source.click = {150, 250};  // the arrow's corner lands at (39, 44)
    display.SetScreenFlags(Line({}));
    display.SetHint(engine::ActionList(16));
    ASSERT_TRUE(ArrowAt(Render(), {39, 44}));

    display.ShowNotice(play::Notice::kNoGame);
    for (int paint = 0; paint < 3; ++paint) {
        const QImage image = Render();
        EXPECT_FALSE(ArrowAt(image, {39, 44}));
        EXPECT_EQ(Count(image, image.rect(), kGreen), 0) << "no table picture";
        EXPECT_GT(Count(image, image.rect(), kBackground), kWidth * kHeight / 2);
        EXPECT_LT(Count(image, image.rect(), kBackground), kWidth * kHeight) << "the notice is written";
    }
    EXPECT_FALSE(display.toolTip().isEmpty());
    display.SetScreenFlags(Line({}));  // a reading of the lobby, say
    EXPECT_EQ(Count(Render(), QRect(0, 0, kWidth, kHeight), kGreen), 0) << "the notice stays";

    // The game is back: its reading shows, with no arrow left from before.
    display.ShowNotice(play::Notice::kNone);
    display.SetScreenFlags(Line({}));
    const QImage back = Render();
    EXPECT_EQ(back.pixel(20, 20), kGreen);
    EXPECT_FALSE(ArrowAt(back, {39, 44}));
    EXPECT_TRUE(display.toolTip().isEmpty());
}

}  // namespace
}  // namespace tovel::ui
