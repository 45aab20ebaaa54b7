// tovel-play: the assistant without its window. Finds the browser showing
// the game, switches auto-play on and plays, printing what it does.
#include <iostream>
#include <string>
#include <vector>

#include "play_options.h"
#include "play_session.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = tovel::tools::ParsePlayOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "tovel-play: " << error << '\n' << tovel::tools::kPlayUsage;
        return 2;
    }
    return tovel::tools::RunPlaySession(argc, argv, *options);
}
