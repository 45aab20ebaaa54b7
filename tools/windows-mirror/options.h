// The mirror window's command line: tovel-mirror --port N [--size WxH]
#pragma once

#include "win32.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mirror {

struct Options {
  std::uint16_t port = 0;      // the relay's port on 127.0.0.1
  SIZE pageSize{824, 588};     // the page area's first client size
};

// The options, or empty with `error` saying what is wrong.
std::optional<Options> parseOptions(const std::vector<std::wstring>& args, std::string& error);

}  // namespace mirror
