/*
 * Turns the play cycle's facts into a notice, and a notice into its text. ChooseNotice checks the
 * facts from the window inward, so a missing window outranks a missing page. An offered element
 * silences the lobby and outside-page notices; OffersAnElement supplies that fact from a reading.
 */
#include "play/notice.h"

#include "screen/game_screen.h"

namespace tovel::play {

Notice ChooseNotice(const NoticeFacts& facts) {
    // Without a window, the only question left is whether a browser runs where this desktop cannot
    // see it.
    if (!facts.gameWindowKnown) return facts.browserOutOfReach ? Notice::kBrowserOutOfReach : Notice::kNoGame;
    if (!facts.gameAreaKnown) return Notice::kFindingPage;
    // An offered element gives the hint display something to show, whatever screen is read.
    if (facts.elementOffered) return Notice::kNone;
    if (facts.screenNumber == screen::screen_id::kLobby) return Notice::kOpenTable;
    if (facts.screenNumber == screen::screen_id::kOutsidePage) return Notice::kOutsidePage;
    return Notice::kNone;
}

bool OffersAnElement(const engine::StatusLine& reading) {
    // The slots the hint display can picture or point into; the later ones
    // are markers, never pressed.
    constexpr std::size_t kLastShown = 13;
    // Slots 0 through 13, fourteen in all; any one of them set is enough.
    for (std::size_t k = 0; k <= kLastShown; ++k) {
        if (reading.Has(k)) return true;
    }
    return false;
}

std::string_view NoticeText(Notice notice) {
    switch (notice) {
        case Notice::kNone: return {};
        case Notice::kNoGame:
            return "No game in sight. Open the game's lobby in Chromium; the assistant finds the window by itself.";
        case Notice::kBrowserOutOfReach:
            return "Chromium runs as a Wayland window, which the assistant cannot see. Start it with "
                   "--ozone-platform=x11 (see the user guide).";
        case Notice::kFindingPage:
            return "Looking for the game page. Start a visit from the game's lobby: the assistant learns there "
                   "where the site draws its pages. After a table opened directly, it waits here between games "
                   "until you press the page's button.";
        case Notice::kOpenTable:
            return "The lobby. Open a table to play; the assistant plays once the cards are dealt.";
        case Notice::kOutsidePage:
            return "A page outside the game. Go back to the game's lobby.";
    }
    // Reached only for a value outside the enumeration.
    return {};
}

}  // namespace tovel::play
