/*
 * Turns the argument list into Options, reading each option as a name followed by its value;
 * --port is required and --size keeps the default when absent.
 */
#include "options.h"

#include <cwchar>

namespace mirror {
namespace {

// A whole decimal number in [low, high], or empty.
std::optional<long> number(const std::wstring& text, long low, long high) {
  // wcstol on an empty string leaves end at the terminator, which would pass the check below.
  if (text.empty()) return std::nullopt;
  wchar_t* end = nullptr;
  long value = std::wcstol(text.c_str(), &end, 10);
  // Trailing text fails, as in "80a"; an overflowing number comes back as LONG_MAX or LONG_MIN,
  // outside the range.
  if (*end != L'\0' || value < low || value > high) return std::nullopt;
  return value;
}

std::optional<SIZE> size(const std::wstring& text) {
  // "1280x720" splits at the first x; "10x20x30" fails, its height being "20x30".
  auto x = text.find(L'x');
  if (x == std::wstring::npos) return std::nullopt;
  auto width = number(text.substr(0, x), 1, 16384);
  auto height = number(text.substr(x + 1), 1, 16384);
  if (!width || !height) return std::nullopt;
  return SIZE{*width, *height};
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::wstring>& args, std::string& error) {
  Options options;
  bool havePort = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::wstring& name = args[i];
    if (i + 1 >= args.size()) {
      error = "an option without its value";
      return std::nullopt;
    }
    // A repeated option overrides the earlier value.
    const std::wstring& value = args[++i];
    if (name == L"--port") {
      auto port = number(value, 1, 65535);
      if (!port) { error = "--port needs a number from 1 to 65535"; return std::nullopt; }
      options.port = static_cast<std::uint16_t>(*port);
      havePort = true;
    } else if (name == L"--size") {
      auto parsed = size(value);
      if (!parsed) { error = "--size needs WIDTHxHEIGHT"; return std::nullopt; }
      options.pageSize = *parsed;
    } else {
      error = "unknown option";
      return std::nullopt;
    }
  }
  if (!havePort) {
    error = "--port is required";
    return std::nullopt;
  }
  return options;
}

}  // namespace mirror
