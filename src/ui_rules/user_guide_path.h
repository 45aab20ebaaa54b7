#pragma once

#include <filesystem>

namespace tovel::ui {

// The user guide Help > Instructions opens: beside an installed program
// (<programFolder>/../share/doc/canasta-tovel/user-guide.md) or, for a
// program run from its build tree, in `sourceDocs`. The first that exists,
// made absolute; empty when neither does (the command then opens nothing).
std::filesystem::path UserGuidePath(const std::filesystem::path& programFolder,
                                    const std::filesystem::path& sourceDocs);

}  // namespace tovel::ui
