// Owners for the few Win32 resources the window uses.
#pragma once

#include "win32.h"

namespace mirror {

// A registered window class, unregistered when it goes.
class WindowClass {
 public:
  WindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, UINT style);  // throws on failure
  ~WindowClass() { UnregisterClassW(name_, instance_); }
  WindowClass(const WindowClass&) = delete;
  WindowClass& operator=(const WindowClass&) = delete;
  const wchar_t* name() const { return name_; }

 private:
  HINSTANCE instance_;
  const wchar_t* name_;
};

// A window's device context from GetDC, released when it goes.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() { if (dc_) ReleaseDC(window_, dc_); }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// BeginPaint / EndPaint around a WM_PAINT.
class PaintScope {
 public:
  explicit PaintScope(HWND window) : window_(window) { dc_ = BeginPaint(window, &paint_); }
  ~PaintScope() { EndPaint(window_, &paint_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// Dispatches this thread's messages until WM_QUIT.
void RunMessageLoop();

}  // namespace mirror
