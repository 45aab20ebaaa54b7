/*
 * Passes file-name bytes through unchanged both ways, as a Linux name is plain bytes.
 */
#include "settings/utf8_path.h"

namespace tovel::settings {

std::filesystem::path PathFromUtf8(std::string_view utf8) { return std::filesystem::path(std::string(utf8)); }

std::string Utf8FromPath(const std::filesystem::path& path) { return path.native(); }

}  // namespace tovel::settings
