// The window a Windows program takes for a Chromium browser: a top-level
// window of Chromium's frame class, titled as Chromium titles a page, with
// one child of Chromium's page-area class filling its client area. The page
// area shows the newest frame the relay sent, pixel for pixel, and reports
// its size and every mouse and key event back to the relay.
#pragma once

#include "win32.h"

#include <cstdint>
#include <optional>

#include "page_frame.h"
#include "relay_connection.h"
#include "win32_handles.h"

namespace mirror {

class MirrorWindow {
 public:
  // Creates and shows both windows, the page area `pageSize` client pixels
  // large, and starts the relay's reader. Throws std::runtime_error.
  MirrorWindow(HINSTANCE instance, RelayConnection& relay, SIZE pageSize);
  ~MirrorWindow();
  MirrorWindow(const MirrorWindow&) = delete;
  MirrorWindow& operator=(const MirrorWindow&) = delete;

  // Tells the relay which windows these are. Once, after the constructor.
  bool sendHello();

 private:
  static LRESULT CALLBACK frameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK pageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT onFrame(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT onPage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  void showNewestFrame();
  void paint(HDC dc) const;
  void reportSize(int width, int height);
  void reportMouse(UINT message, WPARAM wParam, POINT point);
  void reportKey(UINT message, WPARAM wParam, LPARAM lParam);

  RelayConnection& relay_;
  WindowClass frameClass_;
  WindowClass pageClass_;
  HWND frame_ = nullptr;
  HWND page_ = nullptr;
  std::optional<PageFrame> shown_;
  SIZE reported_{-1, -1};
};

}  // namespace mirror
