/*
 * Turns a dialog's push button into a picture button by swapping its window procedure for a static
 * one that finds the owning CBitmapBtn through a window property. Subclass must run first.
 * LoadBitmaps fills four pictures indexed by ui::ButtonLook, and DrawItem copies the chosen one
 * when the dialog forwards WM_DRAWITEM. OnMessage keeps the hover flag from mouse moves, leaving
 * and focus loss, and passes everything to the button's original procedure. The destructor puts
 * that procedure back, so a window that outlives the object no longer calls into it.
 */
#include "win32app/bitmap_btn.h"

#include "ui_rules/button_look.h"

namespace tovel::win32app {
namespace {

// Name of the property under which Subclass stores the object's pointer on the button; Procedure
// reads it back and the destructor removes it.
constexpr wchar_t kOwnerProperty[] = L"tovel.button";

}  // namespace

CBitmapBtn::~CBitmapBtn() {
    // Restores only when Subclass ran and the window still exists; the original procedure goes
    // back first, so later messages no longer reach Procedure.
    if (window_ != nullptr && original_ != nullptr && IsWindow(window_)) {
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
        RemovePropW(window_, kOwnerProperty);
    }
}

void CBitmapBtn::Subclass(HWND button) {
    window_ = button;
    const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
    // Read before the style change below, which replaces the push-button type bits with
    // BS_OWNERDRAW.
    if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) hover_ = true;
    SendMessageW(button, BM_SETSTYLE, (style & ~static_cast<LONG_PTR>(BS_TYPEMASK)) | BS_OWNERDRAW, TRUE);
    SetWindowLongPtrW(button, GWL_STYLE, (GetWindowLongPtrW(button, GWL_STYLE) & ~WS_TABSTOP));
    // The property is set before the procedure is swapped, so the first message Procedure receives
    // already finds its owner.
    SetPropW(button, kOwnerProperty, this);
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CBitmapBtn::Procedure)));
}

void CBitmapBtn::LoadBitmaps(int normal, int hover, int pressed, int disabled) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const int ids[] = {normal, hover, pressed, disabled};
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        // DrawItem indexes this array by the ui::ButtonLook value, so the ids must come in the
        // order above; a resource that fails to load leaves a null entry.
        pictures_[i].reset(static_cast<HBITMAP>(
            LoadImageW(instance, MAKEINTRESOURCEW(ids[i]), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    }
    hover_ = false;
    if (GetCapture() == window_) ReleaseCapture();
    if (window_ != nullptr) InvalidateRect(window_, nullptr, FALSE);
}

void CBitmapBtn::DrawItem(const DRAWITEMSTRUCT& item) const {
    const ui::ButtonLook look = ui::ChooseButtonLook(
        {(item.itemState & ODS_SELECTED) != 0, hover_, (item.itemState & ODS_DISABLED) != 0});
    // With no picture for the chosen look nothing is drawn, and WM_ERASEBKGND below skips erasing
    // too.
    const HBITMAP picture = pictures_[static_cast<std::size_t>(look)].get();
    if (picture == nullptr) return;
    platform::MemoryDc source(item.hDC);
    platform::SelectedObject select(source.get(), picture);
    // The picture is not scaled: it is copied pixel for pixel from its top-left corner into the
    // item rectangle's size.
    BitBlt(item.hDC, 0, 0, item.rcItem.right - item.rcItem.left, item.rcItem.bottom - item.rcItem.top, source.get(),
           0, 0, SRCCOPY);
}

void CBitmapBtn::SetHover(bool hover) {
    // Skipping an unchanged state avoids a repaint on every mouse move.
    if (hover_ == hover) return;
    hover_ = hover;
    InvalidateRect(window_, nullptr, FALSE);
}

LRESULT CALLBACK CBitmapBtn::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<CBitmapBtn*>(GetPropW(window, kOwnerProperty));
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    return self->OnMessage(message, wParam, lParam);
}

LRESULT CBitmapBtn::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOUSEMOVE: {
            // The original procedure runs first, so the button's own handling comes before the
            // hover change.
            const LRESULT result = CallWindowProcW(original_, window_, message, wParam, lParam);
            // Leaving is reported once per entry; ask again on each entry.
            if (!tracking_) {
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window_, 0};
                // If tracking can't be requested, tracking_ stays false and the next move asks
                // again.
                tracking_ = TrackMouseEvent(&track) != FALSE;
            }
            SetHover(true);
            return result;
        }
        case WM_MOUSELEAVE:
            tracking_ = false;
            SetHover(false);
            break;
        case WM_KILLFOCUS: {
            const LRESULT result = CallWindowProcW(original_, window_, message, wParam, lParam);
            // Losing the focus clears the hover look as well.
            SetHover(false);
            return result;
        }
        case WM_SETCURSOR:
            // Returning TRUE keeps the default procedure from putting back the arrow cursor.
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        case WM_ERASEBKGND:
            // Erasing is skipped: the owner draw paints the button, and erasing first would flash
            // the background.
            return 0;
        default:
            break;
    }
    return CallWindowProcW(original_, window_, message, wParam, lParam);
}

}  // namespace tovel::win32app
