#pragma once

#include "ui_rules/page_opener.h"

namespace tovel::ui {

// The real one, through QDesktopServices.
class DesktopPageOpener final : public PageOpener {
public:
    void Open(const std::string& address) override;
};

}  // namespace tovel::ui
