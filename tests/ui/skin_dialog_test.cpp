/*
 * Tests CSkinDialog, the skinned window built from SkinPictures. The tests cover its text fields
 * indexed 0 to kSkinFieldCount - 1, the repaint a text write asks for, the background shift while
 * collapsed, the text colours, the auto-play and expanded states, and the text font. All helper
 * pictures are solid colours, so one pixel grabbed from a widget tells which picture it shows.
 * ColouredSkin gives each button set its own base colour, and Set derives that set's four looks by
 * adding 0 to 3 to the base.
 */
#include "ui/skin_dialog.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>

namespace tovel::ui {
namespace {

constexpr QRgb kGrey = 0xFF808080;

QPixmap Solid(QSize size, QRgb colour) {
    QPixmap pixmap(size);
    pixmap.fill(QColor::fromRgb(colour));
    return pixmap;
}

// The four looks differ only in the lowest byte, e.g. Set(kShowHint) yields 0xFF400000 to
// 0xFF400003; the default test below reads the second one as the hover picture.
ButtonPictures Set(QRgb normal) {
    const QSize size(94, 28);
    return {Solid(size, normal), Solid(size, normal + 1), Solid(size, normal + 2),
            Solid(size, normal + 3)};
}

// A skin whose buttons show distinct colours per look set.
constexpr QRgb kAutoPlay = 0xFF100000, kStop = 0xFF200000, kPlayHint = 0xFF300000,
               kShowHint = 0xFF400000, kCollapse = 0xFF500000, kExpand = 0xFF600000;

SkinPictures ColouredSkin(QPixmap background) {
    return {std::move(background), Set(kAutoPlay), Set(kStop),     Set(kPlayHint),
            Set(kShowHint),        Set(kCollapse), Set(kExpand)};
}

// Samples (5, 5), well inside the 94 x 28 pictures, so the colour reveals which look the button
// currently paints.
QRgb Shown(CBitmapBtn& button) { return button.grab().toImage().pixel(5, 5); }

// Records the region of every paint the skin's client area receives.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget& watched) { watched.installEventFilter(this); }
    QRegion painted;
    int paints = 0;

protected:
    // Returning false lets every paint still reach the watched widget; the filter only unites the
    // regions, so a test can compare exactly what was asked to repaint.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }
};

TEST(SkinDialog, SetSkinTextRefusesIndicesOutsideZeroToFive) {
    CSkinDialog skin(SkinPictures{Solid({227, 328}, kGrey)});
    for (int field = 0; field < kSkinFieldCount; ++field) {
        EXPECT_TRUE(skin.SetSkinText(field, QString::number(field), false)) << field;
    }
    // The indices just below and above the valid range, plus a far one: each must be refused and
    // read back as empty text.
    for (const int bad : {-1, 6, 1000}) {
        EXPECT_FALSE(skin.SetSkinText(bad, "x", true)) << bad;
        EXPECT_TRUE(skin.SkinText(bad).isEmpty()) << bad;
    }
    // The refused writes must not have spilled into any valid field.
    for (int field = 0; field < kSkinFieldCount; ++field) {
        EXPECT_EQ(skin.SkinText(field), QString::number(field)) << field;
    }
}

TEST(SkinDialog, SetSkinTextRepaintsOnlyThatFieldsRectangle) {
    CSkinDialog skin(SkinPictures{Solid({227, 328}, kGrey)});
    PaintRecorder recorder(skin.ClientArea());
    skin.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&skin));
    // Lets the paints that showing the window triggers run first, so the reset below leaves only
    // the repaints caused by the calls that follow.
    QTest::qWait(0);
    recorder.painted = QRegion();
    recorder.paints = 0;

    // A refused field and a write without redraw add nothing to the repaint.
    EXPECT_FALSE(skin.SetSkinText(6, "Nothing", true));
    EXPECT_TRUE(skin.SetSkinText(3, "Quiet", false));
    EXPECT_TRUE(skin.SetSkinText(2, "Games: 0", true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.paints > 0; }, 5000));
    // The union of all repainted regions is exactly field 2's rectangle, proving the refused write
    // and the write with redraw false asked for nothing.
    EXPECT_EQ(recorder.painted, QRegion(skin.SkinTextRect(2)));
    EXPECT_EQ(skin.SkinTextRect(2), QRect(9, 190, 102, 13));
}

TEST(SkinDialog, BackgroundStartsAtTheCollapsedOffsetWhileCollapsed) {
    QPixmap background(20, 40);
    background.fill(Qt::red);
    {
        QPainter painter(&background);
        painter.fillRect(0, 30, 20, 10, Qt::blue);
    }
    CSkinDialog skin(SkinPictures{background});
    // Without a menu bar the window takes the background's 20 x 40 size.
    EXPECT_EQ(skin.size(), QSize(20, 40)) << "no menu bar: the client area is the whole window";
    skin.resize(20, 10);
    // With a 10 pixel high window and offset 30, collapsed shows background rows 30 to 39, the
    // blue band; expanded shows rows 0 to 9, which are red.
    skin.SetCollapsedOffset(30);
    EXPECT_EQ(skin.grab().toImage().pixel(10, 5), QColor(Qt::red).rgb());
    skin.ShowExpandedState(false);
    EXPECT_EQ(skin.grab().toImage().pixel(10, 5), QColor(Qt::blue).rgb());
    skin.ShowExpandedState(true);
    EXPECT_EQ(skin.grab().toImage().pixel(10, 5), QColor(Qt::red).rgb());
}

TEST(SkinDialog, TextsAreDrawnInTheirFieldsWhiteOnTheBarBlackOnThePanel) {
    CSkinDialog skin(SkinPictures{Solid({227, 328}, kGrey)});
    for (int field = 0; field < kSkinFieldCount; ++field) skin.SetSkinText(field, "MMMM", false);
    const QImage shown = skin.grab().toImage();
    for (int field = 0; field < kSkinFieldCount; ++field) {
        const QRect box = skin.SkinTextRect(field);
        // Fields 0 and 1 sit on the bar and must contain near-white ink (grey above 0xE0); the
        // others must contain near-black ink (grey below 0x20).
        const bool white = field < 2;
        bool inked = false;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const int grey = qGray(shown.pixel(x, y));
                inked = inked || (white ? grey > 0xE0 : grey < 0x20);
            }
        EXPECT_TRUE(inked) << "field " << field;
    }
    // Nothing leaks out of the field rectangles (the buttons have no pictures).
    QRegion fields;
    for (int field = 0; field < kSkinFieldCount; ++field) fields += skin.SkinTextRect(field);
    int stray = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            stray += !fields.contains(QPoint(x, y)) && shown.pixel(x, y) != kGrey;
    EXPECT_EQ(stray, 0);
}

TEST(SkinDialog, AutoPlayStateSetsLooksAndEnablesHintButtons) {
    struct Case {
        bool expanded, on;
        QRgb autoPlayLook;
        bool playHint, showHint;
    };
    const Case cases[] = {
        {true, false, kAutoPlay, true, true},
        {true, true, kStop, false, false},
        {false, true, kStop, false, false},
        // Collapsed there is no display to hint in.
        {false, false, kAutoPlay, true, false},
    };
    for (const auto& c : cases) {
        CSkinDialog skin(ColouredSkin(Solid({227, 328}, kGrey)));
        skin.ShowExpandedState(c.expanded);
        // Setting the opposite state first makes the final call a real change whatever state the
        // dialog started in.
        skin.ShowAutoPlayState(!c.on);
        skin.ShowAutoPlayState(c.on);
        const std::string name = std::string("expanded ") + (c.expanded ? "1" : "0") + " on " +
                                 (c.on ? "1" : "0");
        EXPECT_EQ(Shown(skin.AutoPlayButton()), c.autoPlayLook) << name;
        EXPECT_EQ(skin.PlayHintButton().isEnabled(), c.playHint) << name;
        EXPECT_EQ(skin.ShowHintButton().isEnabled(), c.showHint) << name;
    }
}

TEST(SkinDialog, StartsExpandedWithShowHintAsTheHoveredDefault) {
    CSkinDialog skin(ColouredSkin(Solid({227, 328}, kGrey)));
    skin.ensurePolished();
    skin.ShowHintButton().ensurePolished();
    EXPECT_TRUE(skin.IsExpanded());
    EXPECT_TRUE(skin.ShowHintButton().isDefault());
    EXPECT_EQ(Shown(skin.ShowHintButton()), kShowHint + 1);  // its hover picture
    EXPECT_EQ(Shown(skin.PlayHintButton()), kPlayHint);
    EXPECT_EQ(Shown(skin.CollapseButton()), kCollapse);
    skin.ShowExpandedState(false);
    EXPECT_FALSE(skin.IsExpanded());
    EXPECT_EQ(Shown(skin.CollapseButton()), kExpand);
}

TEST(SkinDialog, TextFontIsArialMetricThirteenPixels) {
    const QFont font = SkinTextFont();
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_FALSE(font.italic());
    const QString family = QFontInfo(font).family();
    EXPECT_TRUE(family == "Arial" || family == "Liberation Sans") << family.toStdString();
}

}  // namespace
}  // namespace tovel::ui
