/*
 * Turns the command line into a StartOptions. A help switch stops the scan at once with the usage
 * text, and the trace switches set the trace flag and the file. The first unknown switch or stray
 * argument ends the scan with an Error whose text names it, followed by the usage.
 */
#include "win32app/start_options.h"

#include "platform/win32_text.h"

namespace tovel::win32app {
namespace {

constexpr char kUsage[] =
    "Usage: canasta-tovel [options]\n"
    "Canasta Tovel: plays Canasta for you in a web game in your browser.\n\n"
    "Options:\n"
    "  -h, --help            Show this help and exit.\n"
    "  --trace               Print each change of the window's texts (\"text N: TEXT\") and of\n"
    "                        auto-play (\"auto-play: on|off\"), one line each, to standard output.\n"
    "  --trace-file FILE     The same lines, into FILE.\n";

StartOptions Failure(const std::string& why) {
    StartOptions options;
    options.outcome = StartOptions::Outcome::Error;
    // A blank line separates the reason from the usage.
    options.text = why + "\n\n" + kUsage;
    return options;
}

}  // namespace

StartOptions ParseStartOptions(const std::vector<std::wstring>& arguments) {
    StartOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& argument = arguments[i];
        // Help wins over anything after it, but an error earlier in the list is reported first;
        // for example, "--bad --help" gives the unknown-option error.
        if (argument == L"-h" || argument == L"--help" || argument == L"/?") {
            options.outcome = StartOptions::Outcome::Help;
            options.text = kUsage;
            return options;
        }
        if (argument == L"--trace") {
            options.trace = true;
        } else if (argument == L"--trace-file") {
            // The file name is the next argument, taken whatever it starts with, and i is advanced
            // past it.
            if (i + 1 >= arguments.size()) return Failure("Missing value after '--trace-file'.");
            options.trace = true;
            options.traceFile = arguments[++i];
        } else if (argument.rfind(L"-", 0) == 0) {
            return Failure("Unknown option '" + platform::Utf8FromWide(argument) + "'.");
        } else {
            return Failure("Unexpected argument '" + platform::Utf8FromWide(argument) + "'.");
        }
    }
    return options;
}

}  // namespace tovel::win32app
