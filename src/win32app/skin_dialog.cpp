/*
 * Runs a dialog from a resource template. Its procedure finds the C++ object through DWLP_USER,
 * which is set from the creation parameter at WM_INITDIALOG, and routes each later message first
 * to the derived OnMessage and then to the skin's own handling. That handling paints a background
 * bitmap at a row chosen by the expanded state, then up to six text fields kept in texts_ and
 * placed by the layout object. The owner-drawn picture buttons draw themselves. The auto-play and
 * expanded states swap the button pictures and decide which buttons are enabled.
 */
#include "win32app/skin_dialog.h"

#include <algorithm>

#include "platform/win32_text.h"
#include "win32app/buffer_dc.h"
#include "win32app/resource_ids.h"

namespace tovel::win32app {
namespace {

RECT ToRect(const ui::TextBox& box) { return RECT{box.left, box.top, box.right, box.bottom}; }

}  // namespace

CSkinDialog::CSkinDialog(int templateId, int backgroundId)
    : templateId_(templateId),
      background_(static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(backgroundId),
                                                  IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))) {}

CSkinDialog::~CSkinDialog() {
    // Only a modeless dialog is destroyed here. Clearing DWLP_USER first makes the procedure
    // ignore the messages sent during destruction, when this object is already going away.
    if (modeless_ && window_ != nullptr && IsWindow(window_)) {
        SetWindowLongPtrW(window_, DWLP_USER, 0);
        DestroyWindow(window_);
    }
}

bool CSkinDialog::CreateModeless(HWND owner) {
    // Set before creation so the destructor knows that it owns the window.
    modeless_ = true;
    const HWND created = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId_), owner,
                                            &CSkinDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    if (created == nullptr) return false;
    ShowWindow(created, SW_SHOWNORMAL);
    UpdateWindow(created);
    return true;
}

INT_PTR CSkinDialog::RunModal(HWND owner) {
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId_), owner, &CSkinDialog::DialogProc,
                           reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CSkinDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages that arrive before WM_INITDIALOG find no pointer and return FALSE. WM_INITDIALOG
    // stores the object from lParam and sets window_ before OnInitDialog needs it; returning TRUE
    // lets the system set the initial focus.
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<CSkinDialog*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        self->window_ = window;
        self->OnInitDialog();
        return TRUE;
    }
    auto* self = reinterpret_cast<CSkinDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    if (self == nullptr) return FALSE;
    return self->Dispatch(message, wParam, lParam);
}

INT_PTR CSkinDialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    INT_PTR result = 0;
    // A derived dialog sees each message first; when it answers true, its result is returned and
    // the skin handling below is skipped.
    if (OnMessage(message, wParam, lParam, result)) return result;
    switch (message) {
        case WM_PAINT:
            OnPaint();
            return TRUE;
        // A dialog procedure passes a message's result through DWLP_MSGRESULT; 1 reports the
        // background as erased.
        case WM_ERASEBKGND:
            // The paint covers the whole client area.
            SetWindowLongPtrW(window_, DWLP_MSGRESULT, 1);
            return TRUE;
        case WM_SIZE:
            OnSize(LOWORD(lParam), HIWORD(lParam));
            // FALSE lets the default dialog handling see the size change too.
            return FALSE;
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // Each owner-drawn button sends WM_DRAWITEM to this dialog. The button whose handle
            // matches draws itself, and any other control falls through with FALSE.
            for (CBitmapBtn* button : {&autoPlay_, &playHint_, &showHint_, &collapse_}) {
                if (button->Handle() == item.hwndItem) {
                    button->DrawItem(item);
                    return TRUE;
                }
            }
            return FALSE;
        }
        default:
            return FALSE;
    }
}

bool CSkinDialog::OnMessage(UINT, WPARAM, LPARAM, INT_PTR&) { return false; }

void CSkinDialog::OnInitDialog() {
    // Starts expanded, to match the collapse pictures loaded below.
    expanded_ = true;
    autoPlay_.Subclass(GetDlgItem(window_, IDC_AUTOPLAY));
    playHint_.Subclass(GetDlgItem(window_, IDC_PLAY_HINT));
    showHint_.Subclass(GetDlgItem(window_, IDC_SHOW_HINT));
    collapse_.Subclass(GetDlgItem(window_, IDC_COLLAPSE));
    autoPlay_.LoadBitmaps(IDB_AUTOPLAY_NORMAL, IDB_AUTOPLAY_HOVER, IDB_AUTOPLAY_PRESSED, IDB_AUTOPLAY_DISABLED);
    playHint_.LoadBitmaps(IDB_PLAY_HINT_NORMAL, IDB_PLAY_HINT_HOVER, IDB_PLAY_HINT_PRESSED, IDB_PLAY_HINT_DISABLED);
    showHint_.LoadBitmaps(IDB_SHOW_HINT_NORMAL, IDB_SHOW_HINT_HOVER, IDB_SHOW_HINT_PRESSED, IDB_SHOW_HINT_DISABLED);
    collapse_.LoadBitmaps(IDB_COLLAPSE_NORMAL, IDB_COLLAPSE_HOVER, IDB_COLLAPSE_PRESSED, IDB_COLLAPSE_DISABLED);
    RECT client{};
    GetClientRect(window_, &client);
    // Sizes the layout to the client area here, whatever size messages came before the pointer was
    // stored, so the first paint uses the right boxes.
    OnSize(client.right, client.bottom);
}

bool CSkinDialog::SetSkinText(int field, std::string_view text, bool redraw) {
    // Fields outside 0..kSkinFieldCount-1 are refused before texts_ is indexed.
    if (!ui::IsSkinField(field)) return false;
    texts_[static_cast<std::size_t>(field)] = std::string(text);
    // Before the window exists only the text is kept, and the first paint draws it.
    if (redraw && window_ != nullptr) {
        const RECT box = SkinTextRect(field);
        InvalidateRect(window_, &box, TRUE);
    }
    return true;
}

RECT CSkinDialog::SkinTextRect(int field) const {
    // An unknown field gives an empty rectangle.
    return ui::IsSkinField(field) ? ToRect(layout_.Rect(field)) : RECT{};
}

void CSkinDialog::ShowAutoPlayState(bool on) {
    if (on) {
        autoPlay_.LoadBitmaps(IDB_STOP_NORMAL, IDB_STOP_HOVER, IDB_STOP_PRESSED, IDB_STOP_DISABLED);
    } else {
        autoPlay_.LoadBitmaps(IDB_AUTOPLAY_NORMAL, IDB_AUTOPLAY_HOVER, IDB_AUTOPLAY_PRESSED, IDB_AUTOPLAY_DISABLED);
    }
    // Show Hint is enabled only when auto-play is off and the dialog is expanded; with auto-play
    // off but collapsed, it stays disabled.
    EnableWindow(showHint_.Handle(), !on && expanded_);
    EnableWindow(playHint_.Handle(), !on);
    UpdateWindow(window_);
    InvalidateRect(window_, nullptr, TRUE);
}

void CSkinDialog::ShowExpandedState(bool expanded) {
    expanded_ = expanded;
    if (expanded) {
        collapse_.LoadBitmaps(IDB_COLLAPSE_NORMAL, IDB_COLLAPSE_HOVER, IDB_COLLAPSE_PRESSED, IDB_COLLAPSE_DISABLED);
    } else {
        collapse_.LoadBitmaps(IDB_EXPAND_NORMAL, IDB_EXPAND_HOVER, IDB_EXPAND_PRESSED, IDB_EXPAND_DISABLED);
    }
    UpdateWindow(window_);
    InvalidateRect(window_, nullptr, TRUE);
}

// A negative row count is clamped to zero.
void CSkinDialog::SetCollapsedOffset(int rows) { collapsedOffset_ = std::max(rows, 0); }

void CSkinDialog::OnSize(int width, int height) {
    // Resize answers whether the layout changed. Only then is the whole client repainted, without
    // erasing.
    if (layout_.Resize(Size{width, height})) InvalidateRect(window_, nullptr, FALSE);
}

void CSkinDialog::OnPaint() {
    // The texts are drawn straight over the background; the hint display,
    // which changes often, paints itself off screen.
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window_, &paint);
    RECT client{};
    GetClientRect(window_, &client);
    if (dc != nullptr) PaintInto(dc, client);
    EndPaint(window_, &paint);
}

void CSkinDialog::PaintInto(HDC dc, const RECT& client) {
    // Black shows wherever the background bitmap does not reach.
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (background_) {
        platform::MemoryDc source(dc);
        platform::SelectedObject select(source.get(), background_.get());
        // The source row picks which band of the background shows, from the expanded state and the
        // collapsed offset.
        const int row = ui::BackgroundSourceRow(expanded_, collapsedOffset_);
        BitBlt(dc, 0, 0, client.right, client.bottom, source.get(), 0, row, SRCCOPY);
    }
    // The font is made on the first paint and kept in textFont_ for later paints.
    if (!textFont_) {
        // 10 points at 96 per inch, whatever the screen says: the fields'
        // boxes are fixed in pixels.
        textFont_.reset(CreateFontW(-MulDiv(10, 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH, L"Arial"));
    }
    platform::SelectedObject selectFont(dc, textFont_.get());
    // Transparent mode leaves the background visible between the glyphs.
    SetBkMode(dc, TRANSPARENT);
    for (int field = 0; field < ui::kSkinFieldCount; ++field) {
        const std::string& text = texts_[static_cast<std::size_t>(field)];
        // Empty fields are skipped, so setting a field to empty text hides it.
        if (text.empty()) continue;
        const ui::Rgb colour = ui::SkinFieldColor(field);
        SetTextColor(dc, RGB(colour.red, colour.green, colour.blue));
        RECT box = ToRect(layout_.Rect(field));
        const std::wstring wide = platform::WideFromUtf8(text);
        // DT_SINGLELINE keeps each field on one line within its box.
        DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &box, DT_SINGLELINE);
    }
}

}  // namespace tovel::win32app
