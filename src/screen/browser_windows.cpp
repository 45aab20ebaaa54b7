/*
 * Decides from a window's visibility, title, class and outer size whether it may hold the game,
 * and recognises the browser frame classes the reader handles. Titles and classes are cut to fixed
 * platform buffer lengths before any test, so every platform filters the same text.
 */
#include "screen/browser_windows.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tovel::screen {
namespace {

constexpr std::array<std::string_view, 40> kExcludedClassParts = {
    "ThumbnailClass", "Button", "Shell_TrayWnd", "Progman", "SysListView32", "SHELLDLL_DefView", "SysHeader",
    "CabinetWClass", "Desktop User Picture", "DV2ControlHost", "SideBar", "tooltips_class", "WorkerW",
    "Internet Explorer_Hidden", "ComboLBox", "ThumbnailStackClass", "#32770", "libBRDlg", "TCallMonitorForm",
    "HwndWrapper", "WindowsForms", "ACMON", "YahooTovelMain", "ROCKETDOCK", "wndclass NumLock OSD", "BasicWindow",
    "TStarForm", "RfFloatingBar", "TForm1", "Afx:0000000000400000:0", "CompatWindowDesktop", "StartMenuSearchPane",
    "MagnifierWindow", "SymHTMLDialog", "Windows.UI.Core.CoreWindow", "PokkiSimpleAppClass", "OSKMainClass",
    "CisMainWizard", "OtakuSoftware", "Qt5QWindow"};

// Titles and classes are read into fixed buffers by the platforms that have
// them; the tests see the same truncated text everywhere.
constexpr std::size_t kTitleBuffer = 250;
constexpr std::size_t kClassBuffer = 100;

// Keeps at most buffer - 1 characters, the last slot going to a terminator: a 300-character title
// is tested as its first 249.
std::string_view Truncated(std::string_view text, std::size_t buffer) { return text.substr(0, buffer - 1); }

}  // namespace

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Compares byte by byte after tolower on each byte taken as unsigned char. The part.empty() test
// covers an empty text, where std::search returns the end even for an empty part.
bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    const auto it = std::search(text.begin(), text.end(), part.begin(), part.end(),
                                [&](char a, char b) { return lower(a) == lower(b); });
    return it != text.end() || part.empty();
}

bool PassesWindowListFilter(const platform::WindowInfo& window) {
    const std::string_view title = Truncated(window.title, kTitleBuffer);
    const std::string_view className = Truncated(window.className, kClassBuffer);
    if (!window.visible || window.minimised || title.empty()) return false;
    for (std::string_view part : kExcludedClassParts) {
        if (Contains(className, part)) return false;
    }
    if (Contains(title, "Microsoft Store")) return false;
    // Both limits are strict: a 451 by 400 window is rejected.
    return window.outer.Width() > 450 && window.outer.Height() > 400;
}

bool IsChromeClass(std::string_view className) {
    if (Contains(className, "Chrome_WidgetWin_1")) return true;
    // An X11 class must equal a listed name exactly; a class that merely contains one does not
    // count.
    return std::find(kChromeClassNames.begin(), kChromeClassNames.end(), className) != kChromeClassNames.end();
}

bool IsEdgeApplicationFrame(std::string_view className) { return Contains(className, "ApplicationFrameWindow"); }

}  // namespace tovel::screen
