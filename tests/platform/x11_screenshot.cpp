// Writes what an X display shows to a PNG file, through the same capture
// path the program uses. A helper for looking at a desktop session by eye:
//   x11_screenshot OUT.png [LEFT TOP RIGHT BOTTOM]   (display from $DISPLAY)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/png_file.h"
#include "platform/x11_desktop.h"

int main(int argc, char** argv) {
    using namespace tovel;
    if (argc != 2 && argc != 6) {
        std::fprintf(stderr, "usage: %s OUT.png [LEFT TOP RIGHT BOTTOM]\n", argv[0]);
        return 2;
    }
    auto desktop = platform::X11Desktop::Open();
    if (!desktop) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const Size screen = desktop->ScreenSize();
    Rect area{0, 0, screen.width - 1, screen.height - 1};
    if (argc == 6) area = {std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
    platform::Bitmap shot;
    std::string error;
    if (!desktop->CaptureScreen(area, shot) || !platform::WritePngFile(argv[1], shot, &error)) {
        std::fprintf(stderr, "capture failed %s\n", error.c_str());
        return 1;
    }
    return 0;
}
