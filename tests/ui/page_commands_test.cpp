/*
 * Tests OpenPageFor, which picks an address from PageTargets for a Command, hands it to a
 * PageOpener and returns whether the command is one it opens. RecordingOpener keeps each URL as
 * text instead of opening it, so each case checks exactly what would have been opened.
 */
#include "ui/page_commands.h"

#include <gtest/gtest.h>

#include <vector>

namespace tovel::ui {
namespace {

class RecordingOpener final : public PageOpener {
public:
    // Stores url.toString, so the test compares text.
    void Open(const QUrl& url) override { opened.push_back(url.toString()); }
    std::vector<QString> opened;
};

TEST(PageCommands, EachPageCommandOpensItsTarget) {
    PageTargets targets;
    targets.gameAddress = "http://games.example.net:8824/games/canasta";
    targets.websiteAddress = "https://site.example.org/";
    targets.featureRequestAddress = "https://site.example.org/request";
    targets.userGuide = "/opt/tovel/docs/user-guide.md";
    const struct {
        Command command;
        bool handled;
        const char* opened;
    } cases[] = {
        {Command::WebCanasta, true, "http://games.example.net:8824/games/canasta"},
        {Command::Website, true, "https://site.example.org/"},
        {Command::FeatureRequest, true, "https://site.example.org/request"},
        {Command::Instructions, true, "file:///opt/tovel/docs/user-guide.md"},
        {Command::About, false, nullptr},
        {Command::ProgramOptions, false, nullptr},
        {Command::SendBugReport, false, nullptr},
        {Command::Restore, false, nullptr},
        {Command::Exit, false, nullptr},
    };
    for (const auto& c : cases) {
        RecordingOpener opener;
        // Commands that are not pages return false and open nothing.
        EXPECT_EQ(OpenPageFor(c.command, targets, opener), c.handled) << static_cast<int>(c.command);
        if (c.opened)
            EXPECT_EQ(opener.opened, std::vector<QString>{c.opened});
        else
            EXPECT_TRUE(opener.opened.empty());
    }
}

// Every case here must return false and open nothing: an empty address, addresses whose scheme is
// not a web one, a relative path, a scheme with no host, and an empty or relative guide path.
TEST(PageCommands, UnusableTargetsOpenNothing) {
    const struct {
        Command command;
        const char* address;
        const char* guide;
    } cases[] = {
        {Command::WebCanasta, "", ""},
        {Command::WebCanasta, "file:///etc/passwd", ""},
        {Command::WebCanasta, "javascript:alert(1)", ""},
        {Command::WebCanasta, "games/canasta", ""},
        {Command::WebCanasta, "http://", ""},
        {Command::Instructions, "", ""},
        {Command::Instructions, "", "docs/user-guide.md"},
    };
    for (const auto& c : cases) {
        PageTargets targets;
        targets.gameAddress = c.address;
        targets.userGuide = c.guide;
        RecordingOpener opener;
        EXPECT_FALSE(OpenPageFor(c.command, targets, opener)) << c.address << c.guide;
        EXPECT_TRUE(opener.opened.empty()) << c.address << c.guide;
    }
}

}  // namespace
}  // namespace tovel::ui
