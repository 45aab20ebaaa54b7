#include "ui/page_commands.h"

namespace tovel::ui {
namespace {

bool OpenAddress(const std::string& address, PageOpener& opener) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    // Only web pages: an address from the settings file must not start
    // some other program through a scheme handler.
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https") || url.host().isEmpty())
        return false;
    opener.Open(url);
    return true;
}

bool OpenFile(const std::filesystem::path& file, PageOpener& opener) {
    if (file.empty() || !file.is_absolute()) return false;
    opener.Open(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    return true;
}

}  // namespace

bool OpenPageFor(Command command, const PageTargets& targets, PageOpener& opener) {
    switch (command) {
        case Command::WebCanasta: return OpenAddress(targets.gameAddress, opener);
        case Command::Website: return OpenAddress(targets.websiteAddress, opener);
        case Command::FeatureRequest: return OpenAddress(targets.featureRequestAddress, opener);
        case Command::Instructions: return OpenFile(targets.userGuide, opener);
        default: return false;
    }
}

}  // namespace tovel::ui
