/*
 * Registers the window class that WindowClass unregisters when it goes, and pumps this thread's
 * messages to the window procedures.
 */
#include "win32_handles.h"

#include <stdexcept>
#include <string>

namespace mirror {

WindowClass::WindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, UINT style)
    : instance_(instance), name_(name) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = style;
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  // A null instance makes LoadCursorW load the system's shared arrow cursor.
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.lpszClassName = name;
  if (!RegisterClassExW(&wc)) throw std::runtime_error("RegisterClassExW failed: " + std::to_string(GetLastError()));
}

void RunMessageLoop() {
  MSG message;
  // GetMessageW returns 0 for WM_QUIT and -1 on failure, so testing for a positive result ends the
  // loop in both cases.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace mirror
