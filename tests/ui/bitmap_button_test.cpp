/*
 * Tests CBitmapBtn, a button that paints one of four pictures given to LoadBitmaps (normal, hover,
 * pressed, disabled), by grabbing what it paints and reading one pixel. Each picture is one solid
 * colour, so the pixel at kInside tells which picture is shown. Mouse events go through
 * QApplication::sendEvent, which delivers them at once, so each check sees the state right after
 * its event. The fixture sizes the button to the pictures before loading them.
 */
#include "ui/bitmap_button.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

namespace tovel::ui {
namespace {

// Four distinct opaque colours, one per picture, so any two states can be told apart by a single
// pixel.
constexpr QRgb kNormal = 0xFF2060A0;
constexpr QRgb kHover = 0xFF40A0E0;
constexpr QRgb kPressed = 0xFF103050;
constexpr QRgb kDisabled = 0xFF808080;
constexpr QSize kSize(10, 6);
// kInside lies within the 10 by 6 button; kOutside, at x 30, lies beyond its right edge.
constexpr QPoint kInside(4, 3);
constexpr QPoint kOutside(30, 3);

QPixmap Solid(QRgb colour) {
    QPixmap pixmap(kSize);
    pixmap.fill(QColor::fromRgb(colour));
    return pixmap;
}

ButtonPictures Pictures() {
    // Brace order gives normal, hover, pressed and disabled, the order the tests below expect.
    return {Solid(kNormal), Solid(kHover), Solid(kPressed), Solid(kDisabled)};
}

// The colour the button shows, read from what it paints.
QRgb Shown(CBitmapBtn& button) { return button.grab().toImage().pixel(kInside); }

// The global position is mapped from the local one. held is the set of buttons down after the
// event, and changed is the one that went down or up, which press and release events need.
void Mouse(CBitmapBtn& button, QEvent::Type type, QPoint pos, Qt::MouseButtons held,
           Qt::MouseButton changed = Qt::NoButton) {
    QMouseEvent event(type, QPointF(pos), button.mapToGlobal(QPointF(pos)), changed, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&button, &event);
}

class BitmapButtonTest : public testing::Test {
protected:
    BitmapButtonTest() {
        button.resize(kSize);
        button.LoadBitmaps(Pictures());
    }
    void Move(QPoint pos, Qt::MouseButtons held = Qt::NoButton) {
        Mouse(button, QEvent::MouseMove, pos, held);
    }
    // A press is always made at kInside, with the left button both changed and held.
    void Press() { Mouse(button, QEvent::MouseButtonPress, kInside, Qt::LeftButton, Qt::LeftButton); }
    void Release(QPoint pos) {
        // After a release no button is held, and the changed button is the left one.
        Mouse(button, QEvent::MouseButtonRelease, pos, Qt::NoButton, Qt::LeftButton);
    }

    CBitmapBtn button;
};

TEST_F(BitmapButtonTest, HoverFollowsTheMouse) {
    EXPECT_EQ(Shown(button), kNormal);
    Move(kInside);
    EXPECT_TRUE(button.IsHovered());
    EXPECT_EQ(Shown(button), kHover);
    Move(kOutside);
    EXPECT_FALSE(button.IsHovered());
    EXPECT_EQ(Shown(button), kNormal);
    Move(kInside);
    // A Leave event alone, with no move outside, must drop the hover look.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(Shown(button), kNormal);
}

TEST_F(BitmapButtonTest, PressingWhileHoveredShowsPressedAndClicksOnRelease) {
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    Move(kInside);
    Press();
    EXPECT_EQ(Shown(button), kPressed);
    Release(kInside);
    EXPECT_EQ(clicked.count(), 1);
    // The release happens inside, so the button is still under the mouse and shows hover again.
    EXPECT_EQ(Shown(button), kHover);
}

TEST_F(BitmapButtonTest, LeavingWhileHeldClearsHoverAndReturningShowsOnlyPressed) {
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    Move(kInside);
    Press();
    // The move carries the held left button, as a drag does.
    Move(kOutside, Qt::LeftButton);
    EXPECT_FALSE(button.IsHovered());
    EXPECT_EQ(Shown(button), kNormal);
    // Still held: the button keeps the mouse and shows pressed on return,
    // but a drag does not bring the hover look back.
    Move(kInside, Qt::LeftButton);
    EXPECT_FALSE(button.IsHovered());
    EXPECT_EQ(Shown(button), kPressed);
    Move(kOutside, Qt::LeftButton);
    Release(kOutside);
    // Releasing outside emits no clicked signal and returns the button to its normal picture.
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(Shown(button), kNormal);
}

// A button already hovered keeps its hover picture after being disabled, so hover is checked
// before the enabled state when the picture is chosen.
TEST_F(BitmapButtonTest, HoverIsTestedBeforeDisabled) {
    button.setEnabled(false);
    EXPECT_EQ(Shown(button), kDisabled);
    button.setEnabled(true);
    Move(kInside);
    button.setEnabled(false);
    EXPECT_TRUE(button.IsHovered());
    EXPECT_EQ(Shown(button), kHover);
}

TEST_F(BitmapButtonTest, NewPicturesClearHoverUntilTheMouseMovesAgain) {
    Move(kInside);
    const QRgb stop = 0xFFC02020;
    // Loading new pictures clears hover even though the mouse has not left; only the next move
    // brings it back.
    button.LoadBitmaps({Solid(stop), Solid(0xFFE04040), Solid(0xFF601010), Solid(kDisabled)});
    EXPECT_FALSE(button.IsHovered());
    EXPECT_EQ(Shown(button), stop);
    Move(kInside);
    EXPECT_EQ(Shown(button), 0xFFE04040);
}

TEST(BitmapButton, DefaultButtonStartsHovered) {
    for (const bool isDefault : {false, true}) {
        CBitmapBtn button;
        button.resize(kSize);
        button.LoadBitmaps(Pictures());
        button.setDefault(isDefault);
        // Polishing is forced before the checks, and at that point the test expects a default
        // button to be hovered and a plain one not.
        button.ensurePolished();
        EXPECT_EQ(button.IsHovered(), isDefault) << "default " << isDefault;
        EXPECT_EQ(Shown(button), isDefault ? kHover : kNormal) << "default " << isDefault;
    }
}

TEST(BitmapButton, HandCursorAndNoKeyboardFocus) {
    CBitmapBtn button;
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
}

TEST(BitmapButton, PicturesAreCopiedNotStretched) {
    CBitmapBtn button;
    button.resize(20, 12);
    button.LoadBitmaps(Pictures());
    const QImage shown = button.grab().toImage();
    // The 10 by 6 pictures are drawn in a 20 by 12 button: pixel (9, 5) is in the picture's last
    // column and row and (15, 10) lies past it, so the picture keeps its own size from the
    // top-left corner.
    EXPECT_EQ(shown.pixel(9, 5), kNormal);
    EXPECT_NE(shown.pixel(15, 10), kNormal);
}

}  // namespace
}  // namespace tovel::ui
