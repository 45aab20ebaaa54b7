#include "ui_rules/user_guide_path.h"

#include <system_error>

namespace tovel::ui {

std::filesystem::path UserGuidePath(const std::filesystem::path& programFolder,
                                    const std::filesystem::path& sourceDocs) {
    constexpr const char* kGuide = "user-guide.md";
    for (const std::filesystem::path& folder :
         {programFolder.empty() ? std::filesystem::path() : programFolder / ".." / "share" / "doc" / "canasta-tovel",
          sourceDocs}) {
        if (folder.empty()) continue;
        std::error_code error;
        const std::filesystem::path guide = std::filesystem::weakly_canonical(folder / kGuide, error);
        if (!error && std::filesystem::is_regular_file(guide, error)) return guide;
    }
    return {};
}

}  // namespace tovel::ui
