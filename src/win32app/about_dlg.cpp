/*
 * Runs the modal About box. RunModal passes this object as the dialog parameter, and DialogProc
 * stores it in DWLP_USER on WM_INITDIALOG and reads it back for later messages. OnInit fills in
 * the notices and gives two of them a small font, which the destructor deletes.
 */
#include "win32app/about_dlg.h"

#include "platform/win32_text.h"
#include "ui_rules/about_text.h"
#include "win32app/resource_ids.h"

namespace tovel::win32app {

CAboutDlg::~CAboutDlg() {
    // The font must outlive the dialog's controls, which keep using it while the box is shown. It
    // stays null if the dialog never initialised.
    if (smallFont_ != nullptr) DeleteObject(smallFont_);
}

INT_PTR CAboutDlg::RunModal(HWND owner) {
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ABOUT), owner, &CAboutDlg::DialogProc,
                           reinterpret_cast<LPARAM>(this));
}

void CAboutDlg::OnInit(HWND window) {
    SetDlgItemTextW(window, IDC_ABOUT_OWNERSHIP, platform::WideFromUtf8(ui::kAboutOwnership).c_str());
    smallFont_ = CreateFontW(11, 5, 0, 0, 200, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Arial");
    for (const auto& [id, text] : {std::pair{IDC_LEGAL, ui::kAboutLegalWarning}, std::pair{IDC_TRADEMARK, ui::kAboutTrademark}}) {
        // The same font handle is given to both notice controls, so one font serves them both.
        SendDlgItemMessageW(window, id, WM_SETFONT, reinterpret_cast<WPARAM>(smallFont_), FALSE);
        SetDlgItemTextW(window, id, platform::WideFromUtf8(text).c_str());
    }
}

INT_PTR CALLBACK CAboutDlg::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        reinterpret_cast<CAboutDlg*>(lParam)->OnInit(window);
        return TRUE;
    }
    auto* self = reinterpret_cast<CAboutDlg*>(GetWindowLongPtrW(window, DWLP_USER));
    // Messages that arrive before WM_INITDIALOG find no stored object and fall to the default
    // handling. Only commands are handled here.
    if (self == nullptr || message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
            EndDialog(window, LOWORD(wParam));
            return TRUE;
        // The guide opens without closing the box. Without a callback, the button does nothing.
        case IDC_ABOUT_GUIDE:
            if (self->showGuide_) self->showGuide_();
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace tovel::win32app
