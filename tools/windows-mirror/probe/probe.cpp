// tovel-mirror-probe: what a Windows program sees of Chrome-class windows,
// for the mirror's live test. It finds windows the way the assistant does
// (visible top-level windows of class Chrome_WidgetWin_1 and their page
// child), reads the page child's pixels from the screen and resizes a window
// so that its page child gets a given size.
//
//   tovel-mirror-probe find             one JSON line per Chrome-class window
//   tovel-mirror-probe capture FILE     the first one's page pixels: u32 width,
//                                       u32 height, then BGRX rows top first
//   tovel-mirror-probe resize-page W H  resizes the first one's frame so that
//                                       its page child is W x H
//   tovel-mirror-probe cover X Y W H    another program's window over that part
//                                       of the screen, kept on top without
//                                       taking the focus, until it is ended;
//                                       prints "ready", then "enter X Y" each
//                                       time the pointer comes in and
//                                       "press BUTTON X Y" for each press
#include "../win32.h"

#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../win32_handles.h"
#include "platform/bitmap.h"
#include "platform/win32_desktop.h"

namespace {

struct ChromeWindow {
  HWND frame;
  HWND page;  // null when it has no page child
};

std::string utf8(const std::wstring& text) {
  if (text.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring className(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

std::wstring title(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string jsonRect(const RECT& r) {
  // Appended piece by piece: GCC 12 misreads "[" + std::string as an overlap.
  std::string out = "[";
  for (const LONG v : {r.left, r.top, r.right, r.bottom}) out += std::to_string(v) + ",";
  out.back() = ']';
  return out;
}

HWND pageChild(HWND frame) {
  HWND found = nullptr;
  EnumChildWindows(
      frame,
      [](HWND child, LPARAM into) -> BOOL {
        if (className(child).find(L"Chrome_RenderWidgetHostHWND") == std::wstring::npos) return TRUE;
        *reinterpret_cast<HWND*>(into) = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Top of the z-order first, as EnumWindows lists them.
std::vector<ChromeWindow> chromeWindows() {
  std::vector<HWND> frames;
  EnumWindows(
      [](HWND window, LPARAM into) -> BOOL {
        if (IsWindowVisible(window) && className(window).find(L"Chrome_WidgetWin_1") != std::wstring::npos)
          reinterpret_cast<std::vector<HWND>*>(into)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&frames));
  std::vector<ChromeWindow> out;
  for (HWND frame : frames) out.push_back({frame, pageChild(frame)});
  return out;
}

int find() {
  for (const ChromeWindow& w : chromeWindows()) {
    RECT frame;
    GetWindowRect(w.frame, &frame);
    std::string line = "{\"hwnd\":" + std::to_string(reinterpret_cast<std::uintptr_t>(w.frame)) +
                       ",\"class\":" + jsonString(utf8(className(w.frame))) +
                       ",\"title\":" + jsonString(utf8(title(w.frame))) + ",\"window\":" + jsonRect(frame) +
                       ",\"page\":";
    if (w.page) {
      RECT page, client;
      GetWindowRect(w.page, &page);
      GetClientRect(w.page, &client);
      line += "{\"class\":" + jsonString(utf8(className(w.page))) + ",\"rect\":" + jsonRect(page) +
              ",\"client\":[" + std::to_string(client.right) + "," + std::to_string(client.bottom) + "]}";
    } else {
      line += "null";
    }
    std::printf("%s}\n", line.c_str());
  }
  return 0;
}

std::optional<ChromeWindow> firstWithPage() {
  for (const ChromeWindow& w : chromeWindows())
    if (w.page) return w;
  std::fprintf(stderr, "tovel-mirror-probe: no Chrome-class window with a page child\n");
  return std::nullopt;
}

// What the assistant captures: the page's rectangle of the screen through
// its own desktop, written as u32 width, u32 height, then the pixels (blue,
// green, red, unused), rows top first.
int capture(const char* path) {
  auto w = firstWithPage();
  auto desktop = tovel::platform::Win32Desktop::Open();
  if (!w || !desktop) return 1;
  RECT page;
  GetWindowRect(w->page, &page);
  tovel::platform::Bitmap shot;
  if (!desktop->CaptureScreen({page.left, page.top, page.right - 1, page.bottom - 1}, shot)) return 1;
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> out(std::fopen(path, "wb"), &std::fclose);
  if (!out) return 1;
  const std::uint32_t size[2] = {static_cast<std::uint32_t>(shot.width), static_cast<std::uint32_t>(shot.height)};
  std::fwrite(size, sizeof size, 1, out.get());
  std::fwrite(shot.pixels.data(), sizeof shot.pixels[0], shot.pixels.size(), out.get());
  return std::ferror(out.get()) ? 1 : 0;
}

// The assistant's own way to give the page a size: the frame grows by what
// the page lacks, keeping its place and its z-order.
int resizePage(int width, int height) {
  auto w = firstWithPage();
  if (!w) return 1;
  RECT frame, page;
  GetWindowRect(w->frame, &frame);
  GetWindowRect(w->page, &page);
  const int newWidth = (frame.right - frame.left) - (page.right - page.left) + width;
  const int newHeight = (frame.bottom - frame.top) - (page.bottom - page.top) + height;
  return SetWindowPos(w->frame, nullptr, 0, 0, newWidth, newHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER) ? 0 : 1;
}

// Reports what the pointer does to the cover, one flushed line each, so a
// test reads it while the cover lives.
LRESULT CALLBACK coverProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Whether the pointer is inside is the window's own: its user data.
  const bool inside = GetWindowLongPtrW(window, GWLP_USERDATA) != 0;
  const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
  switch (message) {
    case WM_MOUSEMOVE:
      if (!inside) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 1);
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
        TrackMouseEvent(&track);
        std::printf("enter %d %d\n", x, y);
        std::fflush(stdout);
      }
      return 0;
    case WM_MOUSELEAVE:
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      std::printf("press %d %d %d\n", message == WM_LBUTTONDOWN ? 1 : 3, x, y);
      std::fflush(stdout);
      return 0;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

int cover(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return 2;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = coverProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
  windowClass.lpszClassName = L"TovelProbeCover";
  if (!RegisterClassW(&windowClass)) return 1;
  HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, L"TovelProbeCover", L"cover",
                                WS_POPUP, x, y, width, height, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (!window) return 1;
  ShowWindow(window, SW_SHOWNOACTIVATE);
  UpdateWindow(window);
  std::printf("ready %llu\n", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
  std::fflush(stdout);
  mirror::RunMessageLoop();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) SetProcessDPIAware();
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "find" && argc == 2) return find();
  if (command == "capture" && argc == 3) return capture(argv[2]);
  if (command == "resize-page" && argc == 4) return resizePage(std::atoi(argv[2]), std::atoi(argv[3]));
  if (command == "cover" && argc == 6)
    return cover(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
  std::fprintf(stderr, "usage: tovel-mirror-probe find | capture FILE | resize-page W H | cover X Y W H\n");
  return 2;
}
