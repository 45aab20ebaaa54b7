#pragma once

#include <windows.h>

#include <array>

#include "platform/win32_handles.h"

namespace tovel::win32app {

// A push button drawn from four pictures (normal, hover, pressed,
// disabled), with a hand cursor. The dialog hands it WM_DRAWITEM; the
// button's own messages (mouse moves, leaving, focus) come through its
// subclassed window procedure. Which picture shows is the shared rule
// ui::ChooseButtonLook.
class CBitmapBtn {
public:
    CBitmapBtn() = default;
    ~CBitmapBtn();
    CBitmapBtn(const CBitmapBtn&) = delete;
    CBitmapBtn& operator=(const CBitmapBtn&) = delete;

    // Takes over the dialog's control: owner-drawn, no tab stop. A default
    // push button starts out showing its hover picture.
    void Subclass(HWND button);
    // Four bitmap resources of the program, in the order normal, hover,
    // pressed, disabled.
    void LoadBitmaps(int normal, int hover, int pressed, int disabled);
    void DrawItem(const DRAWITEMSTRUCT& item) const;

    HWND Handle() const { return window_; }
    bool Hover() const { return hover_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void SetHover(bool hover);

    HWND window_ = nullptr;
    WNDPROC original_ = nullptr;
    std::array<platform::GdiObject<HBITMAP>, 4> pictures_;
    bool hover_ = false;
    bool tracking_ = false;
};

}  // namespace tovel::win32app
