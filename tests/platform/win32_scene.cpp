// The Win32 desktop's scene: plain windows of this test process, owned by a
// thread of their own that runs a message loop, as a browser's windows are
// owned by another program that answers its messages while the test waits.
#include <windows.h>
#include <windowsx.h>

#include <functional>
#include <future>
#include <map>
#include <set>
#include <thread>

#include "desktop_contract.h"
#include "eventually.h"
#include "platform/win32_desktop.h"
#include "platform/win32_handles.h"
#include "platform/win32_text.h"
#include "platform/win32_window_id.h"

namespace tovel::platform::testing {
namespace {

constexpr UINT kInvoke = WM_APP + 1;
constexpr wchar_t kControlClass[] = L"TovelSceneControl";

// What one scene window knows of itself, kept by its scene and reached
// from the window procedure through GWLP_USERDATA.
struct WindowState {
    std::uint32_t colour = 0;
    GdiObject<HBRUSH> brush;
    std::vector<ReceivedInput> received;
};

COLORREF ColourRef(std::uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

bool KeyOf(WPARAM virtualKey, Key& key) {
    switch (virtualKey) {
        case VK_SHIFT: key = Key::Shift; return true;
        case VK_CONTROL: key = Key::Control; return true;
        case '0': key = Key::Digit0; return true;
        default: return false;
    }
}

void RecordButton(WindowState& state, UINT message, WPARAM flags, LPARAM where) {
    const bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
    const MouseButton button = message == WM_LBUTTONDOWN || message == WM_LBUTTONUP ? MouseButton::Left : MouseButton::Right;
    state.received.push_back({down ? ReceivedInput::Kind::ButtonDown : ReceivedInput::Kind::ButtonUp, button, Key::Shift,
                              {GET_X_LPARAM(where), GET_Y_LPARAM(where)}, (flags & MK_SHIFT) != 0});
}

LRESULT CALLBACK SceneWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* state = reinterpret_cast<WindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (state == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(window, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, state->brush.get());
            return 1;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            RecordButton(*state, message, wParam, lParam);
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP: {
            Key key{};
            // Held keys repeat; only the first press counts.
            const bool repeat = message == WM_KEYDOWN && (lParam & (1 << 30)) != 0;
            if (KeyOf(wParam, key) && !repeat)
                state->received.push_back({message == WM_KEYDOWN ? ReceivedInput::Kind::KeyDown : ReceivedInput::Kind::KeyUp,
                                           MouseButton::Left, key, {}, false});
            return 0;
        }
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kInvoke) {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The thread that owns the scene's windows and dispatches their messages.
// Work for it is handed over with SendMessage to a message-only window, so
// the caller waits until it is done.
class WindowThread {
public:
    WindowThread() {
        std::promise<HWND> ready;
        auto control = ready.get_future();
        thread_ = std::thread([this, &ready] { Run(ready); });
        control_ = control.get();
    }
    ~WindowThread() {
        if (control_ != nullptr) Invoke([this] { DestroyWindow(control_); PostQuitMessage(0); });
        thread_.join();
    }
    WindowThread(const WindowThread&) = delete;
    WindowThread& operator=(const WindowThread&) = delete;

    bool Started() const { return control_ != nullptr; }
    void Invoke(const std::function<void()>& work) { SendMessageW(control_, kInvoke, 0, reinterpret_cast<LPARAM>(&work)); }

private:
    static void Run(std::promise<HWND>& ready) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = ControlWindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kControlClass;
        RegisterClassExW(&wc);
        HWND control = CreateWindowExW(0, kControlClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        ready.set_value(control);
        if (control == nullptr) return;
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        UnregisterClassW(kControlClass, wc.hInstance);
    }

    std::thread thread_;
    HWND control_ = nullptr;
};

class Win32Scene final : public DesktopScene {
public:
    Win32Scene() : desktop_(Win32Desktop::Open()) {}
    ~Win32Scene() override {
        if (swapped_) SwapMouseButton(FALSE);
        thread_.Invoke([this] {
            for (auto& [window, state] : states_) {
                if (IsWindow(window) && GetAncestor(window, GA_ROOT) == window) DestroyWindow(window);
            }
            for (const std::wstring& name : classes_) UnregisterClassW(name.c_str(), GetModuleHandleW(nullptr));
        });
    }

    bool Started() const { return desktop_ && thread_.Started(); }

    Desktop& desktop() override { return *desktop_; }

    SceneTraits Traits() const override {
        SceneTraits traits;
        traits.injectedButtonsReadAsDown = true;
        traits.siblingsNewestFirst = false;
        // Wine 8 keeps the swap to its own message translation of X
        // buttons: an injected left press reaches the window as the left
        // button even when the user swapped them. Windows swaps it.
        traits.injectedPressesFollowTheSwap = false;
        return traits;
    }

    WindowId AddWindow(const SceneWindow& wanted) override {
        RECT outer{wanted.client.left, wanted.client.top, wanted.client.right + 1, wanted.client.bottom + 1};
        AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
        const HWND window = Create(wanted.className, wanted.title, WS_OVERLAPPEDWINDOW, outer, nullptr, wanted.colour);
        if (window == nullptr) return kNoWindow;
        thread_.Invoke([&] {
            ShowWindow(window, SW_SHOWNORMAL);
            UpdateWindow(window);
        });
        const WindowId id = IdOf(window);
        const bool shown = Eventually([&] {
            const auto info = desktop_->Describe(id);
            const auto list = desktop_->TopLevelWindows();
            Bitmap shot;
            return info && !list.empty() && list.front().id == id &&
                   desktop_->CaptureScreen({info->client.left, info->client.top, info->client.left, info->client.top}, shot) &&
                   (shot.At(0, 0) == wanted.colour || info->client.left < 0 || info->client.top < 0);
        });
        return shown ? id : kNoWindow;
    }

    WindowId AddChild(WindowId parent, Rect area, std::uint32_t colour, const std::string& className) override {
        const RECT rect{area.left, area.top, area.right + 1, area.bottom + 1};
        const HWND window = Create(className, "", WS_CHILD | WS_VISIBLE, rect, HandleOf(parent), colour);
        if (window == nullptr) return kNoWindow;
        thread_.Invoke([&] { UpdateWindow(window); });
        return IdOf(window);
    }

    // Windows says at once that the window is minimised; under Wine the
    // window manager takes it off the screen a moment later, and a restore
    // asked for before then is undone when it does. So this waits until
    // the window's colour has left the screen too.
    void Minimise(WindowId window) override {
        const auto before = desktop_->Describe(window);
        std::uint32_t colour = 0;
        thread_.Invoke([&] {
            ShowWindow(HandleOf(window), SW_MINIMIZE);
            if (const auto it = states_.find(HandleOf(window)); it != states_.end()) colour = it->second->colour;
        });
        Eventually([&] {
            const auto info = desktop_->Describe(window);
            if (!info || !info->minimised || !before) return false;
            const Point centre{(before->client.left + before->client.right) / 2,
                               (before->client.top + before->client.bottom) / 2};
            Bitmap shot;
            return desktop_->CaptureScreen({centre.x, centre.y, centre.x, centre.y}, shot) && shot.At(0, 0) != colour;
        });
    }

    void Destroy(WindowId window) override {
        thread_.Invoke([&] { DestroyWindow(HandleOf(window)); });
    }

    void SwapButtons(bool swapped) override {
        SwapMouseButton(swapped ? TRUE : FALSE);
        swapped_ = swapped;
    }

    std::vector<ReceivedInput> Received(WindowId window) override {
        std::vector<ReceivedInput> received;
        thread_.Invoke([&] {
            const auto it = states_.find(HandleOf(window));
            if (it != states_.end()) received = it->second->received;
        });
        return received;
    }

private:
    HWND Create(const std::string& className, const std::string& title, DWORD style, const RECT& rect, HWND parent,
                std::uint32_t colour) {
        auto state = std::make_unique<WindowState>();
        state->colour = colour;
        state->brush.reset(CreateSolidBrush(ColourRef(colour)));
        const std::wstring wideClass = WideFromUtf8(className);
        const std::wstring wideTitle = WideFromUtf8(title);
        HWND window = nullptr;
        thread_.Invoke([&] {
            Register(wideClass);
            window = CreateWindowExW(0, wideClass.c_str(), wideTitle.c_str(), style, rect.left, rect.top,
                                     rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                                     GetModuleHandleW(nullptr), state.get());
            if (window != nullptr) states_[window] = std::move(state);
        });
        return window;
    }

    // On the window thread.
    void Register(const std::wstring& name) {
        if (!classes_.insert(name).second) return;
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = SceneWindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = name.c_str();
        RegisterClassExW(&wc);
    }

    std::unique_ptr<Win32Desktop> desktop_;
    WindowThread thread_;
    // Touched on the window thread only.
    std::map<HWND, std::unique_ptr<WindowState>> states_;
    std::set<std::wstring> classes_;
    bool swapped_ = false;
};

std::unique_ptr<DesktopScene> MakeWin32Scene() {
    auto scene = std::make_unique<Win32Scene>();
    if (!scene->Started()) {
        ADD_FAILURE() << "no interactive desktop (is DISPLAY set for Wine?)";
        return nullptr;
    }
    return scene;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Win32, DesktopContract, ::testing::Values(&MakeWin32Scene));

}  // namespace tovel::platform::testing
