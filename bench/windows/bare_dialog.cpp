// tovel-bare-dialog.exe: the floor that bench/windows/resident-memory sets
// canasta-tovel.exe's memory and processor time against under Wine. The
// least a Win32 program with one dialog costs on the same desktop: a modal
// dialog with no controls, shown until it is closed or the process is told
// to end.
#include <windows.h>

namespace {

constexpr int kBareDialog = 100;

INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_CLOSE:
            EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    return static_cast<int>(DialogBoxParamW(instance, MAKEINTRESOURCEW(kBareDialog), nullptr, DialogProcedure, 0));
}
