/*
 * Finds the user guide, trying an installed location beside the program's folder first and a
 * build-tree folder second, and words the message shown when the guide cannot be opened. Both path
 * functions share FirstExisting, which skips empty folders and returns the first candidate that
 * resolves to a regular file.
 */
#include "ui_rules/user_guide_path.h"

#include <initializer_list>
#include <system_error>

#include "settings/utf8_path.h"

namespace tovel::ui {
namespace {

std::filesystem::path FirstExisting(std::initializer_list<std::filesystem::path> folders, const char* name) {
    for (const std::filesystem::path& folder : folders) {
        if (folder.empty()) continue;
        std::error_code error;
        // weakly_canonical makes the path absolute and folds the ".." step. Any filesystem error
        // just moves on to the next folder.
        const std::filesystem::path guide = std::filesystem::weakly_canonical(folder / name, error);
        if (!error && std::filesystem::is_regular_file(guide, error)) return guide;
    }
    return {};
}

}  // namespace

std::filesystem::path UserGuidePath(const std::filesystem::path& programFolder,
                                    const std::filesystem::path& sourceDocs) {
    return FirstExisting(
        {programFolder.empty() ? std::filesystem::path() : programFolder / ".." / "share" / "doc" / "canasta-tovel",
         sourceDocs},
        "user-guide.md");
}

std::filesystem::path UserGuideHtmlPath(const std::filesystem::path& programFolder,
                                        const std::filesystem::path& buildDocs) {
    return FirstExisting(
        {programFolder.empty() ? std::filesystem::path() : programFolder / ".." / "share" / "doc" / "canasta-tovel",
         buildDocs},
        "user-guide.html");
}

std::string UserGuideMissingText(const std::filesystem::path& lookedFor) {
    // An empty path means nothing was found, so the text tells where an installation keeps the
    // guide, written in the platform's own path form.
    if (lookedFor.empty()) {
#ifdef _WIN32
        return "The user guide was not found. Canasta Tovel keeps it in share\\doc\\canasta-tovel\\user-guide.html "
               "beside the bin folder of the program.";
#else
        return "The user guide was not found. An installed Canasta Tovel keeps it in "
               "share/doc/canasta-tovel/user-guide.md beside the folder of the program.";
#endif
    }
    // A non-empty path was found at lookup time but could not be opened afterwards.
    return "The user guide " + settings::Utf8FromPath(lookedFor) + " cannot be read.";
}

}  // namespace tovel::ui
