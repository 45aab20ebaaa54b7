/*
 * Runs the bug-report dialog modally, keeping the object's pointer in the dialog's DWLP_USER slot
 * so the static procedure can route commands to it. Saving writes the report contents into a
 * folder under the reports root, stamped with the current time. Only a successful save fills
 * saved_ and enables the open and copy buttons. Copying puts that folder path on the clipboard as
 * Unicode text.
 */
#include "win32app/bug_report_dlg.h"

#include <chrono>
#include <cstring>
#include <string>

#include "platform/win32_text.h"
#include "win32app/resource_ids.h"
#include "win32app/shell_pages.h"

namespace tovel::win32app {
namespace {

constexpr wchar_t kIntro[] =
    L"A report holds the last picture of the game window, what was read from it, the move chosen in words, "
    L"your settings and the program version. Save it, then attach the folder's files to your message.";

}  // namespace

// The object is passed as the init parameter and must outlive this call, which returns when
// EndDialog runs.
INT_PTR CBugReportDlg::RunModal(HWND owner) {
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_BUG_REPORT), owner,
                           &CBugReportDlg::DialogProc, reinterpret_cast<LPARAM>(this));
}

void CBugReportDlg::Save(HWND window) {
    const ui::BugReportResult result =
        ui::WriteBugReport(root_, ui::ReportStamp(std::chrono::system_clock::now()), contents_);
    // On failure the error text replaces the result line, while saved_ and the buttons keep what
    // an earlier save gave them.
    if (!result.ok) {
        const std::wstring text = L"The report could not be saved: " + platform::WideFromUtf8(result.error);
        SetDlgItemTextW(window, IDC_REPORT_RESULT, text.c_str());
        return;
    }
    saved_ = result.folder;
    SetDlgItemTextW(window, IDC_REPORT_RESULT, L"The report was saved in this folder:");
    SetDlgItemTextW(window, IDC_REPORT_FOLDER, saved_.wstring().c_str());
    EnableWindow(GetDlgItem(window, IDC_REPORT_OPEN), TRUE);
    EnableWindow(GetDlgItem(window, IDC_REPORT_COPY), TRUE);
}

void CBugReportDlg::CopyPath(HWND window) const {
    const std::wstring path = saved_.wstring();
    // There is nothing to copy before a successful save; if the clipboard can't be opened, the
    // copy is dropped.
    if (path.empty() || !OpenClipboard(window)) return;
    EmptyClipboard();
    // The byte count includes the terminating null: a 10-character path takes 11 wide characters,
    // 22 bytes.
    const std::size_t bytes = (path.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* target = GlobalLock(memory)) {
            std::memcpy(target, path.c_str(), bytes);
            GlobalUnlock(memory);
            // The clipboard owns the memory once it takes it.
            if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

INT_PTR CALLBACK CBugReportDlg::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        SetDlgItemTextW(window, IDC_REPORT_TEXT, kIntro);
        return TRUE;
    }
    auto* self = reinterpret_cast<CBugReportDlg*>(GetWindowLongPtrW(window, DWLP_USER));
    // Messages that arrive before WM_INITDIALOG find no pointer yet and get the default dialog
    // handling.
    if (self == nullptr || message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
        case IDC_REPORT_SAVE: self->Save(window); return TRUE;
        case IDC_REPORT_OPEN: OpenFolder(self->saved_); return TRUE;
        case IDC_REPORT_COPY: self->CopyPath(window); return TRUE;
        case IDOK:
        // Both end with IDCANCEL, so the return value doesn't tell a saved report from a plain
        // close.
        case IDCANCEL: EndDialog(window, IDCANCEL); return TRUE;
        default: return FALSE;
    }
}

}  // namespace tovel::win32app
