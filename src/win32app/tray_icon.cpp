/*
 * Keeps one notification-area icon record and shows or hides it through the shell. Prepare must
 * fill the record before Add, and shown_ turns a repeated Add or Remove into a no-op.
 */
#include "win32app/tray_icon.h"

#include <cwchar>

namespace tovel::win32app {

void TrayIcon::Prepare(HWND owner, HICON icon, const wchar_t* tip) {
    data_.cbSize = sizeof data_;
    data_.hWnd = owner;
    data_.uID = kIconId;
    data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data_.uCallbackMessage = kCallbackMessage;
    data_.hIcon = icon;
    std::wcsncpy(data_.szTip, tip, sizeof data_.szTip / sizeof data_.szTip[0] - 1);
}

bool TrayIcon::Add() {
    if (shown_) return true;
    // shown_ is set only when the shell accepts the icon, so a refused Add can be retried.
    shown_ = Shell_NotifyIconW(NIM_ADD, &data_) != FALSE;
    return shown_;
}

void TrayIcon::Remove() {
    if (!shown_) return;
    Shell_NotifyIconW(NIM_DELETE, &data_);
    shown_ = false;
}

}  // namespace tovel::win32app
