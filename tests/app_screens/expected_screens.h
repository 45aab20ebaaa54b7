#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/bitmap.h"
#include "screen_compare.h"

namespace tovel::screens {

// Where the committed pictures are, where a mismatch leaves its evidence,
// and whether this run re-makes the committed pictures instead of checking
// them (TOVEL_UPDATE_SCREENS=1).
struct ScreenFolders {
    std::filesystem::path expected;
    std::filesystem::path output;
    bool update = false;
};

// The folders this build was configured with; TOVEL_SCREENS_OUTPUT, when
// set, moves the output folder.
ScreenFolders ConfiguredFolders();

// Checks `actual` against <expected>/<name>.png. On a mismatch (or with no
// committed picture) writes <output>/<name>.actual.png and, when the sizes
// agree, <output>/<name>.diff.png, and names them in the failure. In update
// mode writes <expected>/<name>.png and succeeds.
::testing::AssertionResult MatchesExpected(const std::string& name, const platform::Bitmap& actual,
                                           const ScreenFolders& folders, const Tolerance& tolerance);

}  // namespace tovel::screens
