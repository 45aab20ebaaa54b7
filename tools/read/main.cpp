// tovel-read: what the assistant sees. Reads a saved frame (or the live
// screen) as the game window and prints the screen and table reading as JSON.
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/png_file.h"
#include "platform/open_desktop.h"
#include "read_session.h"

namespace {

int Usage() {
    std::cerr << "usage: tovel-read [--natural] FRAME.png... | tovel-read [--natural] --live [--watch SECONDS] [--each-line]\n";
    return 2;
}

// With `eachLine`, one more reading follows every line on standard input,
// by the same reader, until the input ends: scripts show the page one
// screen after another and ask for a reading each time.
int ReadLive(bool natural, std::uint32_t watchMilliseconds, bool eachLine) {
    std::string why;
    auto desktop = tovel::platform::OpenDesktop(&why);
    if (!desktop) {
        std::cerr << "tovel-read: " << why << '\n';
        return 2;
    }
    tovel::tools::ReadSession session(*desktop, natural);
    std::cout << session.Read(watchMilliseconds).dump() << std::endl;
    for (std::string line; eachLine && std::getline(std::cin, line);) std::cout << session.Read().dump() << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool natural = false;
    bool live = false;
    bool eachLine = false;
    std::uint32_t watchMilliseconds = 0;
    std::vector<std::string> frames;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--natural") natural = true;
        else if (arg == "--live") live = true;
        else if (arg == "--each-line") eachLine = true;
        else if (arg == "--watch" && i + 1 < argc) {
            const int seconds = std::atoi(argv[++i]);
            if (seconds <= 0 || seconds > 3600) return Usage();
            watchMilliseconds = static_cast<std::uint32_t>(seconds) * 1000;
        }
        else if (!arg.empty() && arg[0] != '-') frames.emplace_back(arg);
        else return Usage();
    }
    if (live == !frames.empty() || ((watchMilliseconds > 0 || eachLine) && !live)) return Usage();
    if (live) return ReadLive(natural, watchMilliseconds, eachLine);

    std::vector<tovel::platform::Bitmap> bitmaps(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        std::string error;
        if (!tovel::platform::ReadPngFile(frames[i], bitmaps[i], &error)) {
            std::cerr << "tovel-read: " << error << '\n';
            return 2;
        }
    }
    for (const auto& reading : tovel::tools::ReadFrames(bitmaps, natural)) std::cout << reading.dump() << '\n';
    return 0;
}
