/*
 * Tests GameScreen's table scan on a fake desktop that holds one Chromium window titled "Canasta".
 * The fixture paints reference pictures, card faces and coloured patches onto a felt page and
 * pushes it into that window. Each test then lets the screen find its game area and scan once. It
 * checks what lands in the shared TableReading and ClickCounters, the returned status line, and
 * the screen's own slots and snapshots. NoConflicts makes any reported conflict fail the test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "screen/game_screen.h"
#include "screen_scene.h"

namespace tovel::screen {
namespace {

using namespace testing;

// Colours are given in the 0x00BBGGRR order that Filled and Art convert through Word.
constexpr std::uint32_t kFelt = 0x205020;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Fails the test on any ReportConflict call, so every scan here must also raise no conflict.
class NoConflicts final : public ConflictReporter {
public:
    void ReportConflict() override { ADD_FAILURE() << "no conflict expected"; }
};

// The same rows serve as the 'K' template in the glyph set and as the index painted on hand cards,
// so the painted index matches its template exactly.
const std::vector<std::string> kKingGlyph = {
    "#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#",
};

// A table drawn around the anchor (373, 500) — the gear's centre is at
// (400, 500) — in a Chromium window of 840 × 700 at the screen's origin.
class ScanTableTest : public ::testing::Test {
protected:
    ScanTableTest() {
        // Each id gets its own repeatable noise seeded by the id. Only 988 is at least 900, so
        // only it is 23 wide; the rest are 19 × 19.
        for (std::int32_t id : {199, 190, 187, 184, 198, 157, 177, 988, 193, 188, 200, 178, 180, 194}) {
            references.Add(id, Noise(id >= 900 ? 23 : 19, 19, static_cast<unsigned>(id)));
        }
        // The page matches the window's outer rectangle, whose right and bottom of 839 and 699 are
        // the last pixel of an 840 × 700 image.
        page = Filled(840, 700, kFelt);
        platform::FakeWindow w;
        w.className = "Chromium";
        w.title = "Canasta";
        w.outer = {0, 0, 839, 699};
        window = desktop.AddWindow(w);
        Show();
        // Built last, once every reference image has been added and the window exists.
        screen = std::make_unique<GameScreen>(desktop, reading, counters, conflicts, references.Images(), glyphs);
    }

    // Paints change only the page, so each one must be followed by Show before the screen can see
    // it.
    void Show() { desktop.Window(window)->image = page; }
    void PaintAt(std::int32_t id, Point centre) {
        const auto& picture = references.Picture(id);
        // Centres the picture; a 19 × 19 picture at (400, 500) gets its top-left corner at (391,
        // 491).
        Paint(page, picture, centre.x - picture.width / 2, centre.y - picture.height / 2);
        Show();
    }
    // A white card face whose top-left corner lies at (l, t) of the hand
    // area, with a king's index in its corner.
    void PaintHandCard(std::int32_t l, std::int32_t t) {
        // The hand area's top-left corner is (299, 359) on the page, so (10, 20) puts the card's
        // corner at (309, 379).
        const std::int32_t x = 299 + l;
        const std::int32_t y = 359 + t;
        Paint(page, Filled(40, 60, kWhite), x, y);
        Paint(page, Art(kKingGlyph, 0x000000, kWhite), x + 4, y + 4);
        Show();
    }
    engine::StatusLine ScanUntilFound() {
        for (int i = 0; i < 6; ++i) {
            if (screen->FindGameArea()) return screen->ScanTable();
        }
        ADD_FAILURE() << "game area never found";
        return {};
    }

    platform::FakeDesktop desktop{Size{1280, 1024}};
    TestReferences references;
    std::vector<std::int32_t> glyphs = GlyphSet(2010, {{'K', kKingGlyph}});
    platform::Bitmap page;
    platform::WindowId window = platform::kNoWindow;
    engine::TableReading reading;
    engine::ClickCounters counters;
    NoConflicts conflicts;
    std::unique_ptr<GameScreen> screen;
};

// Each expected point is the card's page corner plus 9 on both axes: (10, 20) gives (309, 379) and
// then (318, 388). The expected order follows the card tops 14, 20, 35, 40, not the painting
// order.
TEST_F(ScanTableTest, HandCardsWithTheirFlagsAndIndexCentres) {
    PaintAt(157, {400, 500});
    PaintHandCard(10, 20);   // upper row
    PaintHandCard(60, 14);   // upper row, raised
    PaintHandCard(110, 35);  // lower row, raised
    PaintHandCard(160, 40);  // lower row
    ScanUntilFound();
    ASSERT_EQ(reading.hand.size(), 4u);
    struct Expected {
        std::int32_t x, y;
        bool selected, upperRow;
    };
    const Expected expected[] = {{368, 382, true, true}, {318, 388, false, true}, {418, 403, true, false},
                                 {468, 408, false, false}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(reading.hand[i].rank, 'K');
        EXPECT_EQ(reading.hand[i].x, expected[i].x) << i;
        EXPECT_EQ(reading.hand[i].y, expected[i].y) << i;
        EXPECT_EQ(reading.hand[i].selected, expected[i].selected) << i;
        EXPECT_EQ(reading.hand[i].upperRow, expected[i].upperRow) << i;
    }
}

// The blank face has no index to read. The second card sits at t = 0 and is dropped although its
// index is readable.
TEST_F(ScanTableTest, CardsWithoutAReadableIndexOrTouchingTheBorderAreDropped) {
    PaintAt(157, {400, 500});
    Paint(page, Filled(40, 60, kWhite), 299 + 10, 359 + 20);  // blank face
    Paint(page, Filled(40, 60, kWhite), 299 + 300, 359);       // touches the top edge
    Paint(page, Art(kKingGlyph, 0x000000, kWhite), 299 + 304, 359 + 4);
    Show();
    ScanUntilFound();
    EXPECT_TRUE(reading.hand.empty());
}

// The sevens row lies 61 pixels below the threes row. A drop point's x is a.x - 18 = 355 whatever
// the marker's x, and its y is the marker's middle row (top + 5) plus 4. The meld card point is
// the centre of the 12 × 14 index, (339, 257).
TEST_F(ScanTableTest, MeldRowsMarkersAndButtons) {
    PaintAt(157, {400, 500});
    PaintHandCard(10, 20);
    const Point a{373, 500};
    // Dark ink in the rows of threes (never reported) and of sevens.
    Paint(page, Filled(20, 4, 0x10100F), a.x - 50, a.y - 324);
    Paint(page, Filled(20, 4, 0x3E3E9F), a.x - 50, a.y - 324 + 61);
    // Three orange markers: only two drop points are kept.
    for (std::int32_t y : {-330, -300, -270}) Paint(page, Filled(30, 10, 0x217AF4), a.x + 20, a.y + y);
    Paint(page, Filled(12, 14, 0xE9E6E3), a.x - 40, a.y - 250);   // a light meld index
    Paint(page, Filled(6, 6, 0x8225DD), a.x + 30, a.y - 200);     // natural canasta marker
    Paint(page, references.Picture(178), a.x + 200, a.y - 9);     // meld button label
    Show();

    const engine::StatusLine line = ScanUntilFound();
    EXPECT_EQ(reading.meldRanks, std::vector<std::int32_t>{7});
    ASSERT_EQ(reading.meldDropPoints.size(), 2u);
    EXPECT_EQ(reading.meldDropPoints[0], (Point{a.x - 18, a.y - 330 + 5 + 4}));
    EXPECT_EQ(reading.meldDropPoints[1], (Point{a.x - 18, a.y - 300 + 5 + 4}));
    EXPECT_EQ(reading.meldCardPoints, std::vector<Point>{(Point{a.x - 40 + 6, a.y - 250 + 7})});
    EXPECT_TRUE(reading.naturalCanastaSeen);
    // Seventeen slots with only slot 8 set, the one whose element snapshot is checked below.
    EXPECT_EQ(line.Text(), "........X........");
    EXPECT_EQ(reading.discardRank, 0) << "no discard index: nothing read";
    EXPECT_TRUE(screen->ElementSnapshot(8).IsValid());
    EXPECT_EQ(screen->TableSnapshot().GetWidth(), 561);
}

// With no hand cards, slot 11 stays unset and the stale discard card survives the scan.
TEST_F(ScanTableTest, EmptyHandReadsNeitherStockNorDiscardCards) {
    PaintAt(157, {400, 500});
    Paint(page, Filled(60, 40, 0xCAD7F9), 373 + 99, 500 - 274);  // a pale stock area
    Show();
    screen->SetNaturalCanasta(true);
    reading.discardCards = {engine::mainType('K', 1, 1)};
    const engine::StatusLine line = ScanUntilFound();
    EXPECT_FALSE(line.Has(11));
    EXPECT_EQ(reading.discardCards.size(), 1u) << "not read, so it keeps what it held";
}

// The anchor here is the sparkle's centre. Slot 7 ends up holding slot 3's point, so the click
// goes where the continue label was searched.
TEST_F(ScanTableTest, EndOfGameScreenCountsTheWinAndClicksWhereItSearched) {
    PaintAt(187, {200, 200});  // sparkle: top-left quarter
    const Point a{200, 200};
    PaintAt(193, {a.x + 18, a.y + 170});  // win marker in slot 15
    PaintAt(188, {a.x + 147, a.y + 165}); // continue label in slot 3's area
    const engine::StatusLine line = ScanUntilFound();
    EXPECT_EQ(screen->ScreenNumber(), 3);
    EXPECT_TRUE(line.Has(7));
    EXPECT_TRUE(line.Has(15));
    EXPECT_TRUE(screen->GameWon());
    EXPECT_EQ(screen->Slots()[7], screen->Slots()[3]);
}

// Off the table only the hand is kept. The discard rank becomes 46, not the 9 set before, and the
// card click count returns to zero.
TEST_F(ScanTableTest, LeavingTheTableKeepsTheHandAndClearsTheRest) {
    PaintAt(199, {600, 100});  // a dialog
    reading.hand = {engine::mainType('Q', 5, 5)};
    reading.discardCards = {engine::mainType('K', 1, 1)};
    reading.meldRanks = {5};
    reading.meldDropPoints = {{1, 1}};
    reading.meldCardPoints = {{2, 2}};
    reading.naturalCanastaSeen = true;
    reading.discardRank = 9;
    screen->SetAutoPlayOn(true);
    counters.cardClickCount = 4;
    ScanUntilFound();
    EXPECT_EQ(reading.hand.size(), 1u);
    EXPECT_TRUE(reading.discardCards.empty());
    EXPECT_TRUE(reading.meldRanks.empty());
    EXPECT_TRUE(reading.meldDropPoints.empty());
    EXPECT_TRUE(reading.meldCardPoints.empty());
    EXPECT_FALSE(reading.naturalCanastaSeen);
    EXPECT_EQ(reading.discardRank, 46);
    EXPECT_EQ(counters.cardClickCount, 0);
}

TEST_F(ScanTableTest, NoGameWindowGivesDotsAndResets) {
    // ScanTable is called directly: with no window there is no game area to find, and it still
    // returns an all-dot line and resets the flag and counter.
    desktop.RemoveWindow(window);
    reading.naturalCanastaSeen = true;
    counters.repeatClickCount = 7;
    EXPECT_EQ(screen->ScanTable().Text(), ".................");
    EXPECT_FALSE(reading.naturalCanastaSeen);
    EXPECT_EQ(counters.repeatClickCount, 0);
}

// The second scan sees a plain felt page, yet it returns the first line unchanged while the left
// button is held.
TEST_F(ScanTableTest, HeldButtonReturnsExactlyThePreviousLine) {
    PaintAt(199, {600, 100});
    PaintAt(200, {600 - 316, 100 + 158});  // the dialog's button in slot 1
    const engine::StatusLine first = ScanUntilFound();
    ASSERT_TRUE(first.Has(1));
    page = Filled(840, 700, kFelt);
    Show();
    desktop.SetPhysicalButton(platform::MouseButton::Left, true);
    EXPECT_EQ(screen->ScanTable(), first);
}

}  // namespace
}  // namespace tovel::screen
