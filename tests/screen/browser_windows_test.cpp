/*
 * Tests the screen code that picks out the game's browser window, run against a fake desktop whose
 * stacking, minimised state and parent links each test sets up. The filter and class tests call
 * `PassesWindowListFilter` and `IsChromeClass` directly, and the class test also parses the
 * browser table from the Linux platform notes and checks it against `kChromeClassNames` in both
 * directions. The finder tests show how `GameWindowFinder` chooses between the topmost browser and
 * a remembered window, and when it forgets that window. The last test walks nested children
 * through `FindChildWindow`.
 */
#include "screen/browser_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fake_desktop.h"
#include "screen/game_window_finder.h"

namespace tovel::screen {
namespace {

// Fills a `WindowInfo` with id 1, passes the outer rectangle in both rectangle slots and leaves
// the trailing string empty.
platform::WindowInfo Window(std::string className, std::string title, Rect outer, bool visible = true,
                            bool minimised = false) {
    return {1, std::move(className), std::move(title), outer, visible, minimised, outer, ""};
}

TEST(WindowListFilter, KeepsOnlyShownTitledBigEnoughApplicationWindows) {
    const Rect big{0, 0, 999, 799};
    struct Case {
        const char* what;
        platform::WindowInfo window;
        bool listed;
    };
    // Rectangles include their right and bottom edges, so {0, 0, 449, 799} is 450 wide. A window
    // is listed only when it is wider than 450 and higher than 400.
    const Case cases[] = {
        {"browser", Window("Chromium", "Canasta", big), true},
        {"hidden", Window("Chromium", "Canasta", big, false), false},
        {"minimised", Window("Chromium", "Canasta", big, true, true), false},
        {"untitled", Window("Chromium", "", big), false},
        {"store page", Window("Chromium", "Microsoft Store - apps", big), false},
        {"shell class", Window("Shell_TrayWnd", "Taskbar", big), false},
        {"another tool", Window("Qt5QWindowIcon", "Tool", big), false},
        {"exactly 450 wide", Window("Chromium", "Canasta", {0, 0, 449, 799}), false},
        {"451 wide, 401 high", Window("Chromium", "Canasta", {0, 0, 450, 400}), true},
        {"exactly 400 high", Window("Chromium", "Canasta", {0, 0, 999, 399}), false},
    };
    for (const auto& c : cases) EXPECT_EQ(PassesWindowListFilter(c.window), c.listed) << c.what;
}

TEST(BrowserClasses, ChromiumFamiliesOnBothPlatforms) {
    for (const char* name : {"Chromium", "Google-chrome", "Microsoft-edge", "Chrome_WidgetWin_1"}) {
        EXPECT_TRUE(IsChromeClass(name)) << name;
    }
    // "chromium" is rejected although "Chromium" is accepted, so the names are compared with case.
    for (const char* name : {"firefox", "Navigator", "chromium", "IEFrame", "XTerm", ""}) {
        EXPECT_FALSE(IsChromeClass(name)) << name;
    }
}

// The browser classes in the platform notes' table of browsers: every quoted
// name in its "class" column.
std::vector<std::string> DocumentedBrowserClasses() {
    // A missing file or heading leaves the list empty, and the test's size check then fails.
    std::ifstream notes(std::string(TOVEL_SOURCE_DIR) + "/docs/platform-linux.md");
    EXPECT_TRUE(notes) << "docs/platform-linux.md";
    std::string line;
    // Skips everything up to the "## Browsers" heading.
    while (std::getline(notes, line) && line != "## Browsers") {
    }
    // Stops at the first line that starts with '|', which is the table's header row.
    while (std::getline(notes, line) && line.rfind('|', 0) != 0) {
    }
    std::vector<std::string> cells;
    const auto split = [&cells](const std::string& row) {
        cells.clear();
        std::stringstream in(row);
        // The leading '|' yields an empty first cell, so cells[2] is the second column. For
        // example "| Browser | class |" splits into "", " Browser " and " class ".
        for (std::string cell; std::getline(in, cell, '|');) cells.push_back(cell);
    };
    split(line);
    EXPECT_TRUE(cells.size() > 2 && cells[2].find("class") != std::string::npos) << "the table's header: " << line;
    std::vector<std::string> classes;
    // Skips the separator row under the header, which would otherwise be read as data.
    std::getline(notes, line);  // the header's rule
    // The table ends at the first line that does not start with '|'.
    while (std::getline(notes, line) && line.rfind('|', 0) == 0) {
        split(line);
        if (cells.size() < 3) continue;
        const std::string& cell = cells[2];
        // Takes quotes in pairs. Setting open to close makes the next search start after the
        // closing quote, so the cell "Chromium", "Google-chrome" gives two names. An unpaired
        // quote ends the scan of that cell.
        for (std::size_t open = cell.find('"'); open != std::string::npos; open = cell.find('"', open + 1)) {
            const std::size_t close = cell.find('"', open + 1);
            if (close == std::string::npos) break;
            classes.push_back(cell.substr(open + 1, close - open - 1));
            open = close;
        }
    }
    return classes;
}

// The notes tell users which browsers the assistant accepts; they and the
// code must name the same ones, and only those exact names are taken.
TEST(BrowserClasses, TheDocumentedClassesAreTheAcceptedOnes) {
    const std::vector<std::string> documented = DocumentedBrowserClasses();
    ASSERT_GE(documented.size(), 3u) << "no browser table found in docs/platform-linux.md";
    for (const std::string& name : documented) {
        EXPECT_TRUE(IsChromeClass(name)) << name << " is documented but not accepted";
        // A name with a character added must fail, which shows that the match is exact and not a
        // prefix match.
        EXPECT_FALSE(IsChromeClass(name + "x")) << name << "x";
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_FALSE(IsChromeClass(lower)) << lower << ": classes are matched case-sensitively";
    }    for (std::string_view name : kChromeClassNames) {
        // Checks the reverse direction: every name the code accepts must also be listed in the
        // notes.
        EXPECT_TRUE(std::find(documented.begin(), documented.end(), name) != documented.end())
            << name << " is accepted but not documented";
    }
}

// Windows added later lie on top of earlier ones until `Raise` changes the order, and `Add`
// returns the new window's id.
class FinderTest : public ::testing::Test {
protected:
    platform::WindowId Add(std::string cls, std::string title, Rect outer, platform::WindowId parent = platform::kNoWindow) {
        platform::FakeWindow w;
        w.className = std::move(cls);
        w.title = std::move(title);
        w.outer = outer;
        w.parent = parent;
        return desktop.AddWindow(w);
    }
    platform::FakeDesktop desktop{Size{1600, 1200}};
    GameWindowFinder finder{desktop};
};

// The {0, 0} anchor stands for a game area not found yet, so the choice follows the stacking order
// alone. The firefox window is the topmost, but its class is not accepted.
TEST_F(FinderTest, BeforeTheGameIsFoundTheTopmostBrowserIsTaken) {
    const auto lower = Add("Chromium", "Lobby", {0, 0, 899, 799});
    const auto upper = Add("Google-chrome", "News", {300, 200, 1199, 999});
    Add("firefox", "Canasta", {0, 0, 899, 799});  // on top, but never chosen
    EXPECT_EQ(finder.FindGameWindow({0, 0}), upper);
    desktop.Raise(lower);
    EXPECT_EQ(finder.FindGameWindow({0, 0}), lower);
}

// An `ApplicationFrameWindow` alone is not taken. It is taken only once a descendant's title names
// Edge.
TEST_F(FinderTest, EdgeFrameCountsOnlyWithAnEdgeTitledDescendant) {
    const auto frame = Add("ApplicationFrameWindow", "Canasta", {0, 0, 899, 799});
    EXPECT_EQ(finder.FindGameWindow({0, 0}), platform::kNoWindow);
    Add("Windows.UI.Core.CoreWindow", "Canasta - microsoft EDGE", {0, 30, 899, 799}, frame);
    EXPECT_EQ(finder.FindGameWindow({0, 0}), frame);
}

// The anchor (500, 500) lies inside the game browser, and the XTerm window, which spans 500–899 ×
// 500–799, covers that point.
TEST_F(FinderTest, KnownAnchorIsCheckedOnScreenThenRemembered) {
    Add("Chromium", "Another page", {0, 0, 899, 799});
    const auto browser = Add("Chromium", "Canasta", {100, 100, 999, 899});
    const auto cover = Add("XTerm", "shell", {500, 500, 899, 799});  // covers the anchor's point
    EXPECT_EQ(finder.FindGameWindow({500, 500}), platform::kNoWindow) << "game area hidden";
    EXPECT_EQ(finder.RememberedWindow(), platform::kNoWindow);

    desktop.Raise(browser);
    EXPECT_EQ(finder.FindGameWindow({500, 500}), browser);
    EXPECT_EQ(finder.RememberedWindow(), browser);
    desktop.Raise(cover);
    // Once a window is remembered, the covering window no longer matters.
    EXPECT_EQ(finder.FindGameWindow({500, 500}), browser) << "a remembered window is used directly";

    desktop.Window(browser)->minimised = true;
    // With the game browser minimised, the other browser also contains (500, 500), but the XTerm
    // covers that point there too.
    EXPECT_EQ(finder.FindGameWindow({500, 500}), platform::kNoWindow)
        << "the other browser is now first, and its area at the anchor is covered";
    EXPECT_EQ(finder.RememberedWindow(), platform::kNoWindow) << "a minimised window is forgotten";
}

// The search reaches b even though b is a grandchild of top. The lowercase include matches b's
// class with the flag off but not with it on. The excluded "Pa" removes "Page" although it is only
// its prefix.
TEST_F(FinderTest, ChildSearchByClassOrTitleWithIncludesAndExcludes) {
    const auto top = Add("Chromium", "Canasta", {0, 0, 899, 799});
    const auto a = Add("Panel", "", {0, 0, 10, 10}, top);
    const auto b = Add("Chrome_RenderWidgetHostHWND", "Page", {0, 0, 10, 10}, a);
    EXPECT_EQ(FindChildWindow(desktop, top, {"chrome_renderwidget"}, {}, false, MatchField::ClassName), b);
    EXPECT_EQ(FindChildWindow(desktop, top, {"chrome_renderwidget"}, {}, true, MatchField::ClassName),
              platform::kNoWindow);
    EXPECT_EQ(FindChildWindow(desktop, top, {"Page"}, {"Pa"}, true, MatchField::Title), platform::kNoWindow);
    EXPECT_EQ(FindChildWindow(desktop, top, {""}, {}, true, MatchField::Title), b) << "empty titles are skipped";
}

}  // namespace
}  // namespace tovel::screen
