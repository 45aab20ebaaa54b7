#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tovel::tools {

// The first captured card-table frame whose truth shows both a hand and melds,
// so that every field of a reading has something in it; chosen by what the
// frames show, not by name, as captures are renumbered when retaken. Empty
// when there is none.
inline std::string RichTableFrame() {
    namespace fs = std::filesystem;
    std::vector<fs::path> truths;
    for (const auto& entry : fs::directory_iterator(TOVEL_FIXTURE_DIR)) {
        if (entry.path().extension() == ".json") truths.push_back(entry.path());
    }
    std::sort(truths.begin(), truths.end());
    for (const fs::path& path : truths) {
        std::ifstream file(path);
        const nlohmann::json frame = nlohmann::json::parse(file, nullptr, false);
        if (!frame.is_object() || frame.value("screen", 0) != 5 || !frame.contains("truth")) continue;
        const nlohmann::json& truth = frame["truth"];
        const fs::path png = fs::path(path).replace_extension(".png");
        if (!truth.value("hand", nlohmann::json::array()).empty() &&
            !truth.value("meldRanks", nlohmann::json::array()).empty() && fs::exists(png)) {
            return png.string();
        }
    }
    return {};
}

}  // namespace tovel::tools
