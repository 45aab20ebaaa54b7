#pragma once

#include <string>

namespace tovel::ui {

// Opens a web page in the user's default browser. Failures are silent: the
// caller has nothing to do about them. Callers hand it only addresses that
// passed GameAddressProblem (ui_rules/program_options_model.h): http or
// https with a host, nothing that could start another program.
class PageOpener {
public:
    virtual ~PageOpener() = default;
    virtual void Open(const std::string& address) = 0;
};

}  // namespace tovel::ui
