// tovel-capture-window: finds the top-level window whose class contains a
// text (case-insensitive) and whose title contains another, optionally
// resizes it, and writes what the screen shows of its outer rectangle, frame
// included, as a PNG: the same pixels the assistant's capture reads.
//
//   tovel-capture-window --class chromium [--title TEXT] [--resize W H]
//                        [--out FILE.png]
//
// Prints the window's outer rectangle as "left top right bottom" (inclusive,
// screen coordinates). Exit status 1 when no such window or capture fails,
// 2 on bad arguments.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/png_file.h"
#include "platform/open_desktop.h"

namespace {

using tovel::platform::Bitmap;
using tovel::platform::WindowInfo;
using tovel::platform::Desktop;

struct Arguments {
    std::string classText;
    std::string titleText;
    std::optional<tovel::Size> resize;
    std::string out;
};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::optional<Arguments> Parse(int argc, char** argv) {
    Arguments args;
    std::vector<std::string> list(argv + 1, argv + argc);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const bool hasValue = i + 1 < list.size();
        if (list[i] == "--class" && hasValue) {
            args.classText = list[++i];
        } else if (list[i] == "--title" && hasValue) {
            args.titleText = list[++i];
        } else if (list[i] == "--out" && hasValue) {
            args.out = list[++i];
        } else if (list[i] == "--resize" && i + 2 < list.size()) {
            args.resize = tovel::Size{std::atoi(list[i + 1].c_str()), std::atoi(list[i + 2].c_str())};
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    if (args.classText.empty()) return std::nullopt;
    return args;
}

std::optional<WindowInfo> FindWindow(Desktop& desktop, const Arguments& args) {
    for (const WindowInfo& window : desktop.TopLevelWindows()) {
        if (Lower(window.className).find(Lower(args.classText)) == std::string::npos) continue;
        if (window.title.find(args.titleText) == std::string::npos) continue;
        return window;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Arguments> args = Parse(argc, argv);
    if (!args) {
        std::fprintf(stderr, "usage: tovel-capture-window --class TEXT [--title TEXT] [--resize W H] [--out FILE.png]\n");
        return 2;
    }
    std::string why;
    std::unique_ptr<Desktop> desktop = tovel::platform::OpenDesktop(&why);
    if (!desktop) {
        std::fprintf(stderr, "tovel-capture-window: %s\n", why.c_str());
        return 1;
    }
    std::optional<WindowInfo> window = FindWindow(*desktop, *args);
    if (!window) {
        std::fprintf(stderr, "tovel-capture-window: no window of class '%s' titled '%s'\n", args->classText.c_str(), args->titleText.c_str());
        return 1;
    }
    if (args->resize) {
        if (!desktop->ResizeWindow(window->id, *args->resize)) {
            std::fprintf(stderr, "tovel-capture-window: resize refused\n");
            return 1;
        }
        window = desktop->Describe(window->id);
        if (!window) return 1;
    }
    const tovel::Rect& r = window->outer;
    if (!args->out.empty()) {
        Bitmap capture;
        std::string error;
        if (!desktop->CaptureScreen(r, capture) || !tovel::platform::WritePngFile(args->out, capture, &error)) {
            std::fprintf(stderr, "tovel-capture-window: capture failed %s\n", error.c_str());
            return 1;
        }
    }
    std::printf("%d %d %d %d\n", r.left, r.top, r.right, r.bottom);
    return 0;
}
