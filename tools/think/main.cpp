// tovel-think: replays one table reading (JSON on standard input) through the
// engine and prints what it would do (JSON on standard output).
#include <iostream>
#include <iterator>
#include <string>

#include "think_replay.h"
#include "think_request.h"

int main() {
    const std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    const auto parsed = tovel::tools::ParseThinkRequest(text);
    if (const auto* error = std::get_if<tovel::tools::RequestError>(&parsed)) {
        std::cerr << "tovel-think: " << error->message << '\n';
        return 2;
    }
    std::cout << tovel::tools::ReplayThink(std::get<tovel::tools::ThinkRequest>(parsed)).dump() << '\n';
    return 0;
}
