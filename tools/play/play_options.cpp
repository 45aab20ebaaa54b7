/*
 * Turns tovel-play's arguments into PlayOptions. Flags set booleans, and --games, --speed and
 * --wait each take one value checked by Number. The first bad argument sets `error` and returns
 * nullopt. A repeated option overwrites the earlier value.
 */
#include "play_options.h"

#include <charconv>

namespace tovel::tools {
namespace {

// Accepts only text that is entirely a decimal integer within [low, high]. "", "12x", "+5" and
// values beyond int32 all give nullopt. Example: "10" with [1, 10] gives 10; "11" does not.
std::optional<std::int32_t> Number(const std::string& text, std::int32_t low, std::int32_t high) {
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

}  // namespace

std::optional<PlayOptions> ParsePlayOptions(const std::vector<std::string>& args, std::string& error) {
    PlayOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = arg == "--games" || arg == "--speed" || arg == "--wait";
        // Checked before any branch reads args[++i], so that index is always in range.
        if (takesValue && i + 1 >= args.size()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        if (arg == "--natural") {
            options.natural = true;
        } else if (arg == "--play-to-win") {
            options.playToWin = true;
        } else if (arg == "--hint") {
            options.hintOnly = true;
        } else if (arg == "--games") {
            const auto n = Number(args[++i], 1, 1000000);
            // The comma expression stores the message and then returns nullopt.
            if (!n) return error = "--games takes a count of 1 or more", std::nullopt;
            options.games = *n;
        } else if (arg == "--speed") {
            // An invalid value leaves speed empty, but parsing stops here anyway.
            options.speed = Number(args[++i], 1, 10);
            if (!options.speed) return error = "--speed takes 1 (fastest) to 10", std::nullopt;
        } else if (arg == "--wait") {
            const auto n = Number(args[++i], 1, 86400);
            if (!n) return error = "--wait takes 1 to 86400 seconds", std::nullopt;
            options.findTimeoutSeconds = static_cast<std::uint32_t>(*n);
        } else {
            error = "unknown argument: " + arg;
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace tovel::tools
