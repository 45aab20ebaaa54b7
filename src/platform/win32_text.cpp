#include "platform/win32_text.h"

#include <climits>

#include <windows.h>

namespace tovel::platform {

// Longer texts than this are no window title or class name; the limit also
// keeps the length in the int that the conversion functions take.
namespace {
constexpr std::size_t kMaxChars = INT_MAX / 4;
}

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty() || text.size() > kMaxChars) return {};
    const int length = static_cast<int>(text.size());
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, out.data(), bytes, nullptr, nullptr);
    return out;
}

std::wstring WideFromUtf8(std::string_view text) {
    if (text.empty() || text.size() > kMaxChars) return {};
    const int length = static_cast<int>(text.size());
    const int chars = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    if (chars <= 0) return {};
    std::wstring out(static_cast<std::size_t>(chars), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, out.data(), chars);
    return out;
}

}  // namespace tovel::platform
