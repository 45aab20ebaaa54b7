#pragma once

#include <filesystem>
#include <string>

#include "ui/menu_model.h"
#include "ui/page_opener.h"

namespace tovel::ui {

inline constexpr char kWebsiteAddress[] = "https://canasta-tovel.example.org/";
inline constexpr char kFeatureRequestAddress[] = "https://canasta-tovel.example.org/feature-request";
inline constexpr char kContactAddress[] = "https://canasta-tovel.example.org/contact-support.php";
inline constexpr char kSupportEmail[] = "support@canasta-tovel.example.org";

// Where the page commands lead.
struct PageTargets {
    std::string gameAddress;  // from the settings
    std::string websiteAddress = kWebsiteAddress;
    std::string featureRequestAddress = kFeatureRequestAddress;
    std::filesystem::path userGuide;  // the instructions file; absolute
};

// Opens the page `command` stands for and answers true; answers false,
// opening nothing, for commands that are not page commands and for a
// target that is empty or not a usable address.
bool OpenPageFor(Command command, const PageTargets& targets, PageOpener& opener);

}  // namespace tovel::ui
