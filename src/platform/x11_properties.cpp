/*
 * Reads X window properties for the platform layer. The word and text readers both go through
 * ReadRaw, which fetches the property with XGetWindowProperty, takes ownership of the returned
 * buffer at once and rejects a failed call or a type other than the one asked for.
 * ReadWordsProperty then demands format 32 and ReadTextProperty format 8, converting Latin-1
 * STRING data to UTF-8. WM_CLASS goes through XGetClassHint instead. Each buffer Xlib returns is
 * held by an XMemory, so it is released on every path.
 */
#include "platform/x11_properties.h"

#include "platform/x11_connection.h"

#include <memory>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace tovel::platform {

namespace {

using XMemory = std::unique_ptr<unsigned char, XFreeDeleter>;

// The property's data with the format and item count XGetWindowProperty reported; count is in
// items of that format, not in bytes.
struct RawProperty {
    XMemory data;
    int format = 0;
    unsigned long count = 0;
};

// Reads up to 1 MiB of the property, which every property used here fits.
std::optional<RawProperty> ReadRaw(Display* display, Window window, Atom property, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // The length argument counts 32-bit units, so 256 * 1024 asks for at most 1 MiB; anything
    // beyond that is not read.
    const int status = XGetWindowProperty(display, window, property, 0, 256 * 1024, False, type, &actualType, &format,
                                          &count, &remaining, &data);
    // Wrapped before the checks, so the buffer is freed even when the call fails or the type does
    // not match.
    RawProperty raw{XMemory(data), format, count};
    if (status != Success || actualType != type || raw.data == nullptr) return std::nullopt;
    return raw;
}

// Each byte from 0x80 up becomes two UTF-8 bytes: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 =
// 0xA9.
std::string Latin1ToUtf8(const unsigned char* text, unsigned long length) {
    std::string out;
    for (unsigned long i = 0; i < length; ++i) {
        const unsigned char c = text[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

std::optional<std::vector<unsigned long>> ReadWordsProperty(Display* display, Window window, Atom property, Atom type) {
    auto raw = ReadRaw(display, window, property, type);
    if (!raw || raw->format != 32) return std::nullopt;
    // Xlib hands format-32 data out as an array of long, whatever long's size.
    const auto* words = reinterpret_cast<const unsigned long*>(raw->data.get());
    return std::vector<unsigned long>(words, words + raw->count);
}

std::optional<std::string> ReadTextProperty(Display* display, Window window, Atom property, Atom type) {
    auto raw = ReadRaw(display, window, property, type);
    if (!raw || raw->format != 8) return std::nullopt;
    // Other 8-bit types, such as UTF8_STRING, are returned byte for byte.
    if (type == XA_STRING) return Latin1ToUtf8(raw->data.get(), raw->count);
    return std::string(reinterpret_cast<const char*>(raw->data.get()), raw->count);
}

WindowClassNames ReadWindowClassNames(Display* display, Window window) {
    XClassHint hint{nullptr, nullptr};
    if (XGetClassHint(display, window, &hint) == 0) return {};
    // Both strings are owned from here, so they are released on return, whichever of them is null.
    const XMemory name(reinterpret_cast<unsigned char*>(hint.res_name));
    const XMemory cls(reinterpret_cast<unsigned char*>(hint.res_class));
    return {hint.res_name != nullptr ? std::string(hint.res_name) : std::string(),
            hint.res_class != nullptr ? std::string(hint.res_class) : std::string()};
}

}  // namespace tovel::platform
