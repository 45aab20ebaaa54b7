#pragma once

#include <filesystem>
#include <string>

namespace tovel::ui {

// The user guide Help > Instructions opens: beside an installed program
// (<programFolder>/../share/doc/canasta-tovel/user-guide.md) or, for a
// program run from its build tree, in `sourceDocs`. The first that exists,
// made absolute; empty when neither does (the command then opens nothing).
std::filesystem::path UserGuidePath(const std::filesystem::path& programFolder,
                                    const std::filesystem::path& sourceDocs);

// The guide as the Windows program ships it, HTML for the user's browser:
// in <programFolder>/../share/doc/canasta-tovel, where the zip and the
// installer put it, or, run from its build tree, in `buildDocs`. Empty
// when neither has it.
std::filesystem::path UserGuideHtmlPath(const std::filesystem::path& programFolder,
                                        const std::filesystem::path& buildDocs);

// What the window says when the guide cannot be shown; `lookedFor` is the
// path that was tried, empty when none was found.
std::string UserGuideMissingText(const std::filesystem::path& lookedFor);

}  // namespace tovel::ui
