/*
 * Creates the frame and page-area windows and routes each one's messages through a static thunk to
 * onFrame or onPage. The reader thread posts the WM_APP messages to the frame, which then takes
 * the waiting frame or title from the relay on the window thread. The page area paints from
 * shown_, the last frame taken, and reports its size, mouse and key input back. WM_DESTROY clears
 * both handles so nothing touches them afterwards.
 */
#include "mirror_window.h"

#include <stdexcept>
#include <string>

#include "input_report.h"
#include "wire.h"

namespace mirror {
namespace {

// Posted by the relay's reader thread to the frame; WM_APP values stay clear of system messages.
constexpr UINT kFrameArrived = WM_APP + 1;
constexpr UINT kTitleArrived = WM_APP + 2;
constexpr UINT kRelayClosed = WM_APP + 3;
// Used both to turn the page size into an outer size and to create the frame, so the client area
// comes out at the asked size.
constexpr DWORD kFrameStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// The thunks find the object through the pointer stored at creation.
template <LRESULT (MirrorWindow::*Handler)(HWND, UINT, WPARAM, LPARAM)>
LRESULT dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    // lpCreateParams is the `this` passed to CreateWindowExW, kept in the window's user data for
    // every later message.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<MirrorWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Messages sent before WM_NCCREATE, such as the frame's WM_GETMINMAXINFO, find no object yet and
  // get default handling.
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return (self->*Handler)(window, message, wParam, lParam);
}

// High bit set: the key was down when the message being handled was queued, not necessarily now.
bool held(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

}  // namespace

LRESULT CALLBACK MirrorWindow::frameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return dispatch<&MirrorWindow::onFrame>(window, message, wParam, lParam);
}

LRESULT CALLBACK MirrorWindow::pageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return dispatch<&MirrorWindow::onPage>(window, message, wParam, lParam);
}

MirrorWindow::MirrorWindow(HINSTANCE instance, RelayConnection& relay, SIZE pageSize)
    : relay_(relay),
      frameClass_(instance, L"Chrome_WidgetWin_1", &MirrorWindow::frameProcedure, 0),
      pageClass_(instance, L"Chrome_RenderWidgetHostHWND", &MirrorWindow::pageProcedure, CS_DBLCLKS) {
  RECT outer{0, 0, pageSize.cx, pageSize.cy};
  AdjustWindowRectEx(&outer, kFrameStyle, FALSE, 0);
  // onFrame may run during this call, before page_ is set, which is why it checks page_ for null.
  frame_ = CreateWindowExW(0, frameClass_.name(), L"Chromium", kFrameStyle, 0, 0, outer.right - outer.left,
                           outer.bottom - outer.top, nullptr, nullptr, instance, this);
  if (frame_ == nullptr) throw std::runtime_error("CreateWindowExW (frame) failed: " + std::to_string(GetLastError()));
  RECT client;
  GetClientRect(frame_, &client);
  page_ = CreateWindowExW(0, pageClass_.name(), L"", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom,
                          frame_, nullptr, instance, this);
  if (page_ == nullptr) throw std::runtime_error("CreateWindowExW (page) failed: " + std::to_string(GetLastError()));
  // Started only once both windows exist, since the posted messages go to frame_ and their
  // handlers draw into page_.
  relay_.startReading(frame_, {kFrameArrived, kTitleArrived, kRelayClosed});
  ShowWindow(frame_, SW_SHOWNORMAL);
  UpdateWindow(frame_);
  // Keyboard messages go to the focused window, so the page area must hold the focus for onPage to
  // report keys.
  SetFocus(page_);
}

MirrorWindow::~MirrorWindow() {
  if (frame_ != nullptr) DestroyWindow(frame_);
}

bool MirrorWindow::sendHello() {
  // Wine keeps the X11 window it made for a top-level window in this
  // property; the relay hands it on so that X-side tools can find the window.
  const auto x11 = reinterpret_cast<std::uintptr_t>(GetPropW(frame_, L"__wine_x11_whole_window"));
  RECT client;
  GetClientRect(page_, &client);
  reportSize(client.right, client.bottom);
  // Hello carries the frame's handle and the X11 window, 0 when the property is absent, each as a
  // u64.
  return relay_.send(wire::Writer(wire::Kind::Hello)
                         .u64(reinterpret_cast<std::uintptr_t>(frame_))
                         .u64(x11)
                         .message());
}

LRESULT MirrorWindow::onFrame(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      // Resizes the page to the frame's new client size, and its own WM_SIZE then reports it; a
      // minimized frame leaves the page as it was.
      if (page_ != nullptr && wParam != SIZE_MINIMIZED) MoveWindow(page_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_SETFOCUS:
      if (page_ != nullptr) SetFocus(page_);
      return 0;
    case kFrameArrived:
      showNewestFrame();
      return 0;
    case kTitleArrived:
      if (auto title = relay_.takeTitle()) SetWindowTextW(frame_, title->c_str());
      return 0;
    case kRelayClosed:
      DestroyWindow(frame_);
      return 0;
    case WM_DESTROY:
      // Cleared so the destructor does not destroy the window again and later handlers find no
      // page.
      frame_ = nullptr;
      page_ = nullptr;
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT MirrorWindow::onPage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // paint covers every pixel; erasing first would flicker
    case WM_PAINT: {
      PaintScope scope(window);
      paint(scope.get());
      return 0;
    }
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) reportSize(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK:
      // Cast through short so coordinates left of or above the page, possible while captured, stay
      // negative: 0xFFF6 becomes -10.
      reportMouse(message, wParam, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return 0;
    case WM_MOUSEWHEEL: {
      POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      // Wheel messages carry screen coordinates, unlike the other mouse messages.
      ScreenToClient(window, &point);
      wire::MouseReport report;
      report.action = wire::MouseAction::Wheel;
      report.x = point.x;
      report.y = point.y;
      report.wheel = GET_WHEEL_DELTA_WPARAM(wParam);
      report.modifiers = modifierBits(held(VK_SHIFT), held(VK_CONTROL), held(VK_MENU));
      relay_.send(wire::encode(report));
      return 0;
    }
    case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR:
      reportKey(message, wParam, lParam);
      return 0;
    case WM_SYSKEYDOWN: case WM_SYSKEYUP: case WM_SYSCHAR:
      // Alt+F4 and the system menu still work, as in a browser.
      reportKey(message, wParam, lParam);
      return DefWindowProcW(window, message, wParam, lParam);
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

void MirrorWindow::showNewestFrame() {
  auto frame = relay_.takeFrame();
  // Empty when a previous kFrameArrived already took the newest frame; page_ is null once the
  // windows are destroyed.
  if (!frame || page_ == nullptr) return;
  shown_ = std::move(frame);
  // Drawn at once rather than through WM_PAINT: a frame waiting in the queue
  // behind input would show the page late.
  {
    WindowDc dc(page_);
    paint(dc.get());
  }
  // GDI batches calls; flushing makes the drawing reach the window before Drawn tells the relay it
  // is shown.
  GdiFlush();
  relay_.send(wire::Writer(wire::Kind::Drawn).u32(shown_->sequence).message());
}

void MirrorWindow::paint(HDC dc) const {
  RECT client;
  GetClientRect(page_, &client);
  int width = 0, height = 0;
  if (shown_) {
    width = shown_->width;
    height = shown_->height;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // rows top first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, width, height, 0, 0, 0, height, shown_->bgrx.data(), &info, DIB_RGB_COLORS);
  }
  // A page area made larger shows white, as Chromium does, until the page
  // has been drawn at the new size.
  auto* white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  // The right strip spans the full height and the lower one only the frame's width, so they never
  // overlap; an 800x600 frame in an 824x588 client fills {800,0,824,588} and skips the empty lower
  // strip.
  RECT right{width, 0, client.right, client.bottom};
  RECT below{0, height, width, client.bottom};
  if (right.left < right.right) FillRect(dc, &right, white);
  if (below.top < below.bottom) FillRect(dc, &below, white);
}

void MirrorWindow::reportSize(int width, int height) {
  // reported_ starts at -1 by -1, so the first real size always goes out; zero sizes and repeats
  // send nothing.
  if (width <= 0 || height <= 0 || (width == reported_.cx && height == reported_.cy)) return;
  reported_ = SIZE{width, height};
  relay_.send(wire::Writer(wire::Kind::Size).i32(width).i32(height).message());
}

void MirrorWindow::reportMouse(UINT message, WPARAM wParam, POINT point) {
  auto report = mouseReport(message, wParam, point, held(VK_MENU));
  if (!report) return;
  // Held buttons keep reporting to the page when the pointer leaves it, as a
  // browser's drag does.
  if (report->action == wire::MouseAction::Press) SetCapture(page_);
  if (report->action == wire::MouseAction::Release && report->held == 0) ReleaseCapture();
  relay_.send(wire::encode(*report));
}

void MirrorWindow::reportKey(UINT message, WPARAM wParam, LPARAM lParam) {
  auto report = keyReport(message, wParam, lParam, modifierBits(held(VK_SHIFT), held(VK_CONTROL), held(VK_MENU)));
  if (report) relay_.send(wire::encode(*report));
}

}  // namespace mirror
