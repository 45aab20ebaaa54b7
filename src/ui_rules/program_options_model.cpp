/*
 * Holds the options dialog's rules as plain functions on Settings: loading values with
 * out-of-range ones replaced, which controls are enabled, checks of the sound file and the game
 * address, how the play-time controls affect each other, and dialog units to pixels.
 * GameAddressProblem answers an empty string for an accepted address and a message otherwise;
 * TrimmedAddress gives the form that is checked and opened.
 */
#include "ui_rules/program_options_model.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "settings/sound_file.h"

namespace tovel::ui {

using settings::Settings;

Settings DialogValuesFrom(const Settings& current) {
    Settings values = current;
    // Out-of-range speed falls back to kSpeedFallback, and a play time outside
    // 0..kPlayTimeNeverStop becomes never stop, so the controls get a value they can show.
    if (values.playSpeed < kSpeedMin || values.playSpeed > kSpeedMax) values.playSpeed = kSpeedFallback;
    if (values.playTime < 0 || values.playTime > settings::kPlayTimeNeverStop) values.playTime = settings::kPlayTimeNeverStop;
    return values;
}

Settings DefaultDialogValues() { return Settings{}; }

std::string SpeedCaption(int position) { return "Play Speed        " + std::to_string(position) + "  "; }

Enabling EnablingFor(const Settings& values, bool trayAvailable) {
    return Enabling{.soundControls = values.playSoundOnStart,
                    .playTimeList = values.alwaysPlayAgain,
                    .minimizeToTray = trayAvailable};
}

SoundFileCheck CheckSoundFile(const Settings& values, const std::string& programFolder) {
    // No file named is a problem only when sound on start is ticked; the found file stays empty.
    if (values.soundFile.empty()) return {{}, values.playSoundOnStart ? "No sound file chosen" : ""};
    SoundFileCheck check{settings::FindSoundFile(programFolder, values.soundFile), {}};
    // A missing file counts only when sound plays on start; otherwise the found path is kept
    // without a message.
    if (values.playSoundOnStart && !settings::IsSoundFilePresent(check.file)) check.problem = "Sound file not found";
    return check;
}

namespace {

// The same set as isspace in the C locale, written out so the result does not depend on the
// current locale.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n'; }

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool IsHostName(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
    });
}

bool IsIpv6Literal(std::string_view host) {
    // Brackets around hex digits, ':' and '.', with at least one ':'. "[::1]" passes; "[]" and
    // "[1.2]" do not.
    return host.size() > 2 && host.front() == '[' && host.back() == ']' &&
           std::all_of(host.begin() + 1, host.end() - 1, [](char c) { return IsHex(c) || c == ':' || c == '.'; }) &&
           host.find(':') != std::string_view::npos;
}

bool IsPort(std::string_view port) {
    // At most five digits keeps stoi from overflowing; 0 and 65536 to 99999 are then refused by
    // the range check.
    if (port.empty() || port.size() > 5) return false;
    if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    const int value = std::stoi(std::string(port));
    return value >= 1 && value <= 65535;
}

// Characters that may appear in an address only percent-encoded, and a '%'
// not followed by two hex digits.
bool HasForbiddenCharacter(std::string_view address) {
    for (std::size_t i = 0; i < address.size(); ++i) {
        const auto c = static_cast<unsigned char>(address[i]);
        // Control characters, space and DEL are refused, along with characters that an address may
        // only hold encoded.
        if (c <= 0x20 || c == 0x7f || std::string_view("<>\"{}|\\^`").find(static_cast<char>(c)) != std::string_view::npos)
            return true;
        // A '%' needs two hex digits after it: "%2F" passes, while "%zz" or "%2" at the end fails.
        if (c == '%' && (i + 2 >= address.size() || !IsHex(address[i + 1]) || !IsHex(address[i + 2]))) return true;
    }
    return false;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

std::string TrimmedAddress(const std::string& address) {
    const auto first = std::find_if_not(address.begin(), address.end(), IsBlank);
    // base() points one past the last non-blank. For an all-blank string first lands after last,
    // giving an empty string.
    const auto last = std::find_if_not(address.rbegin(), address.rend(), IsBlank).base();
    return first < last ? std::string(first, last) : std::string();
}

std::string GameAddressProblem(const std::string& typed) {
    const std::string address = TrimmedAddress(typed);
    if (address.empty()) return "Enter the address of the game's page.";
    const std::size_t schemeEnd = address.find("://");
    const std::string scheme = schemeEnd == std::string::npos ? std::string() : Lower(address.substr(0, schemeEnd));
    if (scheme != "http" && scheme != "https") return "The address must start with http:// or https://.";
    if (HasForbiddenCharacter(address)) return "The address holds a blank or a character an address may not have.";
    // schemeEnd is found here, since a missing "://" was refused above.
    const std::string_view rest = std::string_view(address).substr(schemeEnd + 3);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    // The port follows the last ':' that is not inside an IPv6 literal.
    const std::size_t bracket = authority.rfind(']');
    const std::size_t colon = authority.rfind(':');
    std::string_view host = authority;
    // The ':' counts as a port separator only after any ']'. "[::1]:8080" checks port 8080 and
    // host "[::1]", while "[::1]" alone has no port.
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
        if (!IsPort(authority.substr(colon + 1))) return "The port after the host must be a number from 1 to 65535.";
        host = authority.substr(0, colon);
    }
    if (host.empty()) return "The address names no host.";
    if (!IsHostName(host) && !IsIpv6Literal(host)) return "The host may hold only letters, digits, '-' and '.'.";
    return {};
}

Settings AfterAlwaysPlayAgainClicked(Settings values, bool nowTicked) {
    // Unticking play-again resets the play time to never stop; ticking it keeps the old time.
    if (values.alwaysPlayAgain && !nowTicked) values.playTime = settings::kPlayTimeNeverStop;
    values.alwaysPlayAgain = nowTicked;
    return values;
}

Settings AfterPlayTimeChosen(Settings values, int index) {
    values.playTime = index;
    // Choosing a time ticks play-again as well, matching EnablingFor, which enables the list only
    // while play-again is on.
    values.alwaysPlayAgain = true;
    return values;
}

namespace {

// value * numerator / denominator, rounded half away from zero.
int Scale(int value, int numerator, int denominator) {
    // Widened to long long so the product cannot overflow int.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    // Rounds half away from zero: Scale(5, 3, 4) = (15+2)/4 = 4 and Scale(-5, 3, 4) = (-15-2)/4 =
    // -4.
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

DialogRect DialogUnitsToPixels(const DialogRect& units, DialogUnitBase base) {
    // Horizontal units are quarters of base.x and vertical ones eighths of base.y. For example,
    // width 100 with base.x 7 gives 175.
    return DialogRect{Scale(units.x, base.x, 4), Scale(units.y, base.y, 8), Scale(units.width, base.x, 4),
                Scale(units.height, base.y, 8)};
}

}  // namespace tovel::ui
