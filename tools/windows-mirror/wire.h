// The messages between the mirror window and its relay on the Linux side,
// over one TCP connection: an 8-byte header (kind, payload length, both
// little-endian 32-bit) and the payload. The relay's side of the same format
// is relay/wire.mjs; the two must change together.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace mirror::wire {

enum class Kind : std::uint32_t {
  // relay -> window
  Frame = 1,  // u32 sequence, u32 width, u32 height, then the pixels: PageFrame::bgrx
  Title = 2,  // the window title, UTF-8
  // window -> relay
  Hello = 101,  // u64 HWND, u64 X11 window id (0 when unknown)
  Size = 102,   // i32 width, i32 height of the page area
  Drawn = 103,  // u32 sequence of the frame just put on screen
  Mouse = 104,  // MouseReport
  Key = 105,    // KeyReport
};

constexpr std::size_t kHeaderSize = 8;
// A frame of 4096 x 4096 pixels and its header; anything larger is a broken
// stream, not a message.
constexpr std::uint32_t kMaxPayload = 12 + 4096u * 4096u * 4u;

enum class MouseAction : std::uint8_t { Move = 0, Press = 1, Release = 2, Wheel = 3 };
enum class MouseButton : std::uint8_t { None = 0, Left = 1, Right = 2, Middle = 3 };
// Held buttons and modifiers use the browser's own bit values, so the relay
// passes them on unchanged.
enum HeldButton : std::uint16_t { kHeldLeft = 1, kHeldRight = 2, kHeldMiddle = 4 };
enum Modifier : std::uint32_t { kAlt = 1, kCtrl = 2, kMeta = 4, kShift = 8 };

struct MouseReport {
  MouseAction action = MouseAction::Move;
  MouseButton button = MouseButton::None;
  std::uint16_t held = 0;  // HeldButton bits after this event
  std::int32_t x = 0, y = 0;  // page pixels
  std::uint32_t modifiers = 0;
  std::uint32_t clicks = 0;  // 1 for a press, 2 for the second of a double click
  std::int32_t wheel = 0;  // WHEEL_DELTA units, positive away from the user
};

enum class KeyAction : std::uint8_t { Down = 0, Up = 1, Char = 2 };

struct KeyReport {
  KeyAction action = KeyAction::Down;
  std::uint32_t virtualKey = 0;  // Windows virtual-key code; for Char the UTF-16 unit
  std::uint32_t scanCode = 0;    // with 0x100 set for extended keys
  std::uint32_t modifiers = 0;
};

// Appends little-endian values to a payload.
class Writer {
 public:
  explicit Writer(Kind kind) : kind_(kind) {}
  Writer& u8(std::uint8_t v) { bytes_.push_back(v); return *this; }
  Writer& u16(std::uint16_t v) { return le(v, 2); }
  Writer& u32(std::uint32_t v) { return le(v, 4); }
  Writer& i32(std::int32_t v) { return le(static_cast<std::uint32_t>(v), 4); }
  Writer& u64(std::uint64_t v) { return le(v, 8); }
  // The whole message, header first.
  std::vector<std::uint8_t> message() const {
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderSize + bytes_.size());
    append(out, static_cast<std::uint32_t>(kind_));
    append(out, static_cast<std::uint32_t>(bytes_.size()));
    out.insert(out.end(), bytes_.begin(), bytes_.end());
    return out;
  }

 private:
  Writer& le(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  static void append(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  Kind kind_;
  std::vector<std::uint8_t> bytes_;
};

inline std::uint32_t readU32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

inline std::vector<std::uint8_t> encode(const MouseReport& m) {
  return Writer(Kind::Mouse)
      .u8(static_cast<std::uint8_t>(m.action)).u8(static_cast<std::uint8_t>(m.button)).u16(m.held)
      .i32(m.x).i32(m.y).u32(m.modifiers).u32(m.clicks).i32(m.wheel)
      .message();
}

inline std::vector<std::uint8_t> encode(const KeyReport& k) {
  return Writer(Kind::Key)
      .u8(static_cast<std::uint8_t>(k.action)).u8(0).u16(0)
      .u32(k.virtualKey).u32(k.scanCode).u32(k.modifiers)
      .message();
}

}  // namespace mirror::wire
