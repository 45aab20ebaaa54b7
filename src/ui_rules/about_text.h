/*
 * Fixed strings for the About box: its title, product line, ownership and licence lines, the user
 * guide caption, a warranty disclaimer and a note on names.
 */
#pragma once

// The About box's texts, the same in both windows.
namespace tovel::ui {

inline constexpr char kAboutTitle[] = "About Canasta Tovel";
inline constexpr char kAboutProduct[] = "Canasta Tovel 4.6 - Web version";
// Two lines, split by the newline inside the string.
inline constexpr char kAboutOwnership[] =
    "Copyright (C) 2026 the Canasta Tovel developers.\nFree software under the MIT licence.";
inline constexpr char kAboutGuideCaption[] = "User guide";
inline constexpr char kAboutLegalWarning[] =
    "This program comes with no warranty of any kind. The licence (LICENSE, "
    "beside the program) gives the terms on which it may be used, copied and shared.";
inline constexpr char kAboutTrademark[] =
    "Canasta Tovel is a name of its developers. Other names of games, sites and "
    "products mentioned belong to their owners and are used only to describe "
    "what this program works with.";

}  // namespace tovel::ui
