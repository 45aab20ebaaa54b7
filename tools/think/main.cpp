// tovel-think: replays one table reading (JSON on standard input) through the
// engine and prints what it would do (JSON on standard output). With --serve
// it keeps one engine and answers one reading per line, one answer per line.
#include <iostream>
#include <iterator>
#include <string>

#include "think_replay.h"
#include "think_request.h"
#include "think_serve.h"

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--serve") return tovel::tools::ServeThinking(std::cin, std::cout);
    if (!mode.empty()) {
        std::cerr << "tovel-think: unknown option " << mode << " (only --serve)\n";
        return 2;
    }
    const std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    const auto parsed = tovel::tools::ParseThinkRequest(text);
    if (const auto* error = std::get_if<tovel::tools::RequestError>(&parsed)) {
        std::cerr << "tovel-think: " << error->message << '\n';
        return 2;
    }
    std::cout << tovel::tools::ReplayThink(std::get<tovel::tools::ThinkRequest>(parsed)).dump() << '\n';
    return 0;
}
