#pragma once

#include <windows.h>
#include <shellapi.h>

namespace tovel::win32app {

// The notification-area icon that stands for the hidden main window. Its
// clicks come to the owner window as kCallbackMessage, with the icon id in
// wParam and the mouse message in lParam. Removed when it goes.
class TrayIcon {
public:
    static constexpr UINT kCallbackMessage = WM_APP + 25;
    static constexpr UINT kIconId = 1;

    TrayIcon() = default;
    ~TrayIcon() { Remove(); }
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // Fills the record once the owner window exists; nothing is shown yet.
    void Prepare(HWND owner, HICON icon, const wchar_t* tip);
    // False when the desktop would not take the icon.
    bool Add();
    void Remove();
    bool Shown() const { return shown_; }

private:
    NOTIFYICONDATAW data_{};
    bool shown_ = false;
};

}  // namespace tovel::win32app
