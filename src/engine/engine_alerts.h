#pragma once

#include <string_view>

namespace tovel::engine {

// How the engine tells the user about a misuse it cannot otherwise report.
// The user interface shows it as a message box; the engine shows nothing itself.
class EngineAlerts {
public:
    virtual ~EngineAlerts() = default;
    virtual void ShowAlert(std::string_view text, std::string_view caption) = 0;
};

// For programs without a user interface (tools, tests that do not care).
class SilentAlerts final : public EngineAlerts {
public:
    void ShowAlert(std::string_view, std::string_view) override {}
};

}  // namespace tovel::engine
