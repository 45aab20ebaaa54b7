/*
 * Checks which commands hand the game address to a PageOpener and which show the shipped user
 * guide. It also checks that a game address that is not a usable web address opens nothing.
 * RecordingOpener records every address passed to Open, so each test can compare the exact
 * addresses opened.
 */
#include "ui_rules/page_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovel::ui {
namespace {

class RecordingOpener final : public PageOpener {
public:
    void Open(const std::string& address) override { opened.push_back(address); }
    std::vector<std::string> opened;
};

// Only Web Canasta goes to the browser; the help commands show the guide
// the program ships; nothing leads to a web site the program does not have.
TEST(PageCommands, WebCanastaOpensTheGamePageAndTheHelpCommandsShowTheGuide) {
    PageTargets targets;
    targets.gameAddress = "http://games.example.net:8824/games/canasta";
    targets.userGuide = "/opt/tovel/docs/user-guide.md";
    const struct {
        Command command;
        bool opensInBrowser;
        bool showsGuide;
    } cases[] = {
        {Command::WebCanasta, true, false},     {Command::Website, false, true},
        {Command::Instructions, false, true},   {Command::About, false, false},
        {Command::ProgramOptions, false, false}, {Command::SendBugReport, false, false},
        {Command::Restore, false, false},       {Command::Exit, false, false},
    };
    // Each case gets a fresh opener, so the recorded addresses belong to that command alone.
    for (const auto& c : cases) {
        RecordingOpener opener;
        // The return value says whether something was opened. The one address recorded must be
        // gameAddress exactly, unchanged.
        EXPECT_EQ(OpenPageFor(c.command, targets, opener), c.opensInBrowser) << static_cast<int>(c.command);
        EXPECT_EQ(opener.opened, c.opensInBrowser ? std::vector<std::string>{"http://games.example.net:8824/games/canasta"}
                                                  : std::vector<std::string>{})
            << static_cast<int>(c.command);
        EXPECT_EQ(ShowsUserGuide(c.command), c.showsGuide) << static_cast<int>(c.command);
    }
}

TEST(PageCommands, AGameAddressThatIsNoWebPageOpensNothing) {
    // These cover an empty address, file and script schemes, a relative path, a scheme with no
    // host, and ftp. Each must return false and leave the opener untouched.
    for (const char* address : {"", "file:///etc/passwd", "javascript:alert(1)", "games/canasta", "http://",
                                "ftp://games.test/canasta"}) {
        PageTargets targets;
        targets.gameAddress = address;
        RecordingOpener opener;
        EXPECT_FALSE(OpenPageFor(Command::WebCanasta, targets, opener)) << address;
        EXPECT_TRUE(opener.opened.empty()) << address;
    }
}

}  // namespace
}  // namespace tovel::ui
