#pragma once

#include <string_view>

#include "engine/status_line.h"

namespace tovel::play {

// What the window tells a person when it has no table to show, and why it
// waits. The status texts are fixed; these say what to do about them.
enum class Notice {
    kNone,               // a game page is read: the hint display shows it
    kNoGame,             // no browser window with the game
    kBrowserOutOfReach,  // a browser runs where this desktop cannot see it
    kFindingPage,        // the browser is found, the game page is not (yet)
    kOpenTable,          // the game's lobby, nothing offered: opening a table is the person's step
    kOutsidePage,        // a page outside the game that offers nothing to press
};

// What the play cycle knows when it picks a notice.
struct NoticeFacts {
    bool gameWindowKnown = false;
    bool gameAreaKnown = false;
    bool browserOutOfReach = false;
    int screenNumber = 0;  // screen_id, meaningful when the area is known
    // The last reading offers something to press or click (a dialog's
    // button, the page's way back to the game): the display shows that.
    bool elementOffered = false;
};

// Whether a reading flags any element the hint display can show.
bool OffersAnElement(const engine::StatusLine& reading);

Notice ChooseNotice(const NoticeFacts& facts);

// A few short sentences for the hint display, its tooltip and the bug
// report; empty for kNone.
std::string_view NoticeText(Notice notice);

}  // namespace tovel::play
