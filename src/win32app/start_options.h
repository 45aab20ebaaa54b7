#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tovel::win32app {

// What canasta-tovel.exe is asked to do by its command line. A window
// program has no console of its own: --trace writes to the standard output
// it was given (a pipe or file) or the console of the program that started
// it; --trace-file writes to a file instead.
struct StartOptions {
    enum class Outcome { Run, Help, Error };
    Outcome outcome = Outcome::Run;
    bool trace = false;
    std::filesystem::path traceFile;  // empty: the standard output
    std::string text;                 // the usage, or what was wrong and the usage
};

// `arguments` without the program's name.
StartOptions ParseStartOptions(const std::vector<std::wstring>& arguments);

}  // namespace tovel::win32app
