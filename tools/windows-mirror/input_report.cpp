/*
 * Translates Windows mouse and keyboard messages into wire reports. mouseReport takes the action,
 * button and click count from buttonEvent. It then adds the held buttons and Shift and Control
 * from wParam, Alt from the caller, and the point as given. keyReport sorts key messages into
 * down, up and char, and packs the scan code from lParam. Messages outside these sets give no
 * report.
 */
#include "input_report.h"

namespace mirror {
namespace {

// Only the left, right and middle buttons are reported; other wParam flags are dropped.
std::uint16_t heldButtons(WPARAM keys) {
  std::uint16_t held = 0;
  if (keys & MK_LBUTTON) held |= wire::kHeldLeft;
  if (keys & MK_RBUTTON) held |= wire::kHeldRight;
  if (keys & MK_MBUTTON) held |= wire::kHeldMiddle;
  return held;
}

struct ButtonEvent {
  wire::MouseAction action;
  wire::MouseButton button;
  std::uint32_t clicks;
};

std::optional<ButtonEvent> buttonEvent(UINT message) {
  using A = wire::MouseAction;
  using B = wire::MouseButton;
  switch (message) {
    case WM_MOUSEMOVE: return ButtonEvent{A::Move, B::None, 0};
    case WM_LBUTTONDOWN: return ButtonEvent{A::Press, B::Left, 1};
    // A double-click message is reported as a press with clicks 2; its release still arrives as a
    // normal up message with clicks 1.
    case WM_LBUTTONDBLCLK: return ButtonEvent{A::Press, B::Left, 2};
    case WM_LBUTTONUP: return ButtonEvent{A::Release, B::Left, 1};
    case WM_RBUTTONDOWN: return ButtonEvent{A::Press, B::Right, 1};
    case WM_RBUTTONDBLCLK: return ButtonEvent{A::Press, B::Right, 2};
    case WM_RBUTTONUP: return ButtonEvent{A::Release, B::Right, 1};
    case WM_MBUTTONDOWN: return ButtonEvent{A::Press, B::Middle, 1};
    case WM_MBUTTONDBLCLK: return ButtonEvent{A::Press, B::Middle, 2};
    case WM_MBUTTONUP: return ButtonEvent{A::Release, B::Middle, 1};
    default: return std::nullopt;
  }
}

}  // namespace

std::uint32_t modifierBits(bool shift, bool control, bool alt) {
  return (shift ? wire::kShift : 0u) | (control ? wire::kCtrl : 0u) | (alt ? wire::kAlt : 0u);
}

std::optional<wire::MouseReport> mouseReport(UINT message, WPARAM wParam, POINT point, bool altDown) {
  auto event = buttonEvent(message);
  if (!event) return std::nullopt;
  wire::MouseReport report;
  report.action = event->action;
  report.button = event->button;
  report.clicks = event->clicks;
  report.held = heldButtons(wParam);
  report.x = point.x;
  report.y = point.y;
  // The MK_ flags carry no Alt state, so the caller passes it separately.
  report.modifiers = modifierBits(wParam & MK_SHIFT, wParam & MK_CONTROL, altDown);
  return report;
}

std::optional<wire::KeyReport> keyReport(UINT message, WPARAM wParam, LPARAM lParam, std::uint32_t modifiers) {
  wire::KeyReport report;
  switch (message) {
    case WM_KEYDOWN:
    // The SYS variants map to the same actions; any Alt state arrives only through modifiers.
    case WM_SYSKEYDOWN: report.action = wire::KeyAction::Down; break;
    case WM_KEYUP:
    case WM_SYSKEYUP: report.action = wire::KeyAction::Up; break;
    case WM_CHAR:
    case WM_SYSCHAR: report.action = wire::KeyAction::Char; break;
    default: return std::nullopt;
  }
  // For the char messages, wParam holds the character code, which is stored in this same field.
  report.virtualKey = static_cast<std::uint32_t>(wParam);
  const auto bits = static_cast<std::uint32_t>(lParam);
  // Bits 16 to 23 of lParam hold the scan code and bit 24 the extended-key flag, which is folded
  // in as 0x100. For example, scan 0x1D with the flag set gives 0x11D.
  report.scanCode = ((bits >> 16) & 0xFF) | ((bits & (1u << 24)) ? 0x100u : 0u);
  report.modifiers = modifiers;
  return report;
}

}  // namespace mirror
