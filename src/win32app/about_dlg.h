#pragma once

#include <windows.h>

#include <functional>

namespace tovel::win32app {

// The About box (template 100): the product line, the ownership notice, the
// legal and trademark notices in a small font, and a button to the user
// guide, which the program ships in place of a web site.
class CAboutDlg {
public:
    explicit CAboutDlg(std::function<void()> showGuide) : showGuide_(std::move(showGuide)) {}
    ~CAboutDlg();
    INT_PTR RunModal(HWND owner);

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit(HWND window);

    std::function<void()> showGuide_;
    HFONT smallFont_ = nullptr;
};

}  // namespace tovel::win32app
