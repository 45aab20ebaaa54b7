/*
 * Builds and writes a bug report. DecisionText turns an action list and its click points into
 * readable text. ReportsRoot finds the per-user folder from environment values, and ReportStamp
 * names a report from a UTC time. WriteBugReport checks the root and the stamp, makes a fresh
 * folder under the root, and writes the capture (or a note that there is none) and then each text
 * part. Writing stops at the first failure, which leaves the folder and any files already written;
 * the result carries the folder and a one-line reason.
 */
#include "ui_rules/bug_report.h"

#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/png_file.h"
#include "settings/utf8_path.h"

namespace tovel::ui {
namespace {

#ifndef _WIN32
// Only an absolute value counts. An unset, empty or relative value gives an empty path, which
// callers treat as absent.
std::filesystem::path AbsoluteFrom(const settings::EnvLookup& env, const char* name) {
    const auto value = env(name);
    if (!value || value->empty() || (*value)[0] != '/') return {};
    return *value;
}
#endif

// Truncates any existing file. The stream state after close covers both the write and the close,
// so a failure in either gives the error.
bool WriteText(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (out) return true;
    error = "cannot write " + path.string();
    return false;
}

// Makes a folder that did not exist before, so a report never mixes with
// an earlier one made in the same second.
bool CreateFreshFolder(const std::filesystem::path& root, const std::string& stamp,
                       std::filesystem::path& made, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    if (ec) {
        error = "cannot create " + root.string() + ": " + ec.message();
        return false;
    }
    // create_directory returns false without an error when the name already exists, so the loop
    // moves on to stamp-2, stamp-3 and so on; any real error stops it. For example, with S and S-2
    // taken, the third try makes S-3.
    for (int n = 1; n <= 100; ++n) {
        const auto candidate = root / (n == 1 ? stamp : stamp + "-" + std::to_string(n));
        if (std::filesystem::create_directory(candidate, ec)) {
            made = candidate;
            return true;
        }
        if (ec) {
            error = "cannot create " + candidate.string() + ": " + ec.message();
            return false;
        }
    }
    error = "too many reports named " + stamp;
    return false;
}

}  // namespace

namespace {

std::string PointText(Point p) {
    std::ostringstream text;
    text << '(' << p.x << ", " << p.y << ')';
    // An invalid point is still printed with its raw numbers, marked as unused.
    if (!IsValidPoint(p)) text << ", not used";
    return text.str();
}

// One action as a person would say it; the slot numbers stay beside it for
// whoever reads the code.
std::string ActionWords(std::int32_t code, Point click, Point shift) {
    switch (code) {
        case 1: case 2: case 4: return "press the button of the dialog in the way (slot " + std::to_string(code) + ")";
        case 5: case 6: return "press the button back to the game (slot " + std::to_string(code) + ")";
        case 7: return "press the button offered at the end of the game (slot 7)";
        case 8: return "press Meld (slot 8)";
        case 9: return "press the middle button (slot 9)";
        case 10: return "press Discard (slot 10)";
        case 11: return "draw from the stock (slot 11)";
        case engine::kClickPointAction: {
            // Every click action in the list is described with the same two points.
            std::string words = IsValidPoint(click) ? "click the card at " + PointText(click) : "click nowhere";
            if (IsValidPoint(shift)) words += ", then Shift-click the card at " + PointText(shift);
            return words;
        }
        default: return "press element " + std::to_string(code);
    }
}

}  // namespace

std::string DecisionText(const engine::ActionList& actions, Point clickPoint, Point shiftClickPoint) {
    std::ostringstream text;
    text << "move: ";
    if (actions.empty()) text << "none, nothing to do on this reading";
    for (std::size_t i = 0; i < actions.size(); ++i) {
        text << (i == 0 ? "" : ", then ") << ActionWords(actions[i], clickPoint, shiftClickPoint);
    }
    text << "\nactions:";
    if (actions.empty()) text << " none";
    for (const std::int32_t code : actions) text << ' ' << code;
    text << "\nclick point: " << PointText(clickPoint);
    text << "\nshift click point: " << PointText(shiftClickPoint) << "\n";
    return text.str();
}

std::filesystem::path ReportsRoot(const settings::EnvLookup& env) {
#ifdef _WIN32
    // Reports are big and this machine's own: the local, not the roaming,
    // application data.
    const auto local = env("LOCALAPPDATA");
    if (!local || local->empty()) return {};
    const std::filesystem::path base = settings::PathFromUtf8(*local);
    // A relative LOCALAPPDATA is treated like an unset one.
    if (!base.is_absolute()) return {};
    return base / "canasta-tovel" / "reports";
#else
    auto base = AbsoluteFrom(env, "XDG_DATA_HOME");
    if (base.empty()) {
        const auto home = AbsoluteFrom(env, "HOME");
        if (home.empty()) return {};
        base = home / ".local" / "share";
    }
    return base / "canasta-tovel" / "reports";
#endif
}

std::string ReportStamp(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
#ifdef _WIN32
    // gmtime_s and gmtime_r take the same two arguments in opposite orders.
    gmtime_s(&parts, &t);
#else
    gmtime_r(&t, &parts);
#endif
    char text[32];
    // The format yields 15 characters, well within the 32-byte buffer.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

BugReportResult WriteBugReport(const std::filesystem::path& root, const std::string& stamp,
                               const BugReportContents& contents) {
    BugReportResult result;
    if (root.empty() || !root.is_absolute()) {
        result.error = "no data folder to save the report in";
        return result;
    }
    // The stamp becomes a single path element; a slash or a dot name could place the folder
    // somewhere other than directly under the root.
    if (stamp.empty() || stamp.find('/') != std::string::npos || stamp == "." || stamp == "..") {
        result.error = "invalid report name";
        return result;
    }
    if (!CreateFreshFolder(root, stamp, result.folder, result.error)) return result;
    const auto& dir = result.folder;
    if (contents.capture.Empty()) {
        // The note file takes the capture's place, so the report still shows that no capture was
        // taken.
        if (!WriteText(dir / kNoCaptureFile, "No capture of the game window was taken.\n", result.error))
            return result;
    } else {
        std::string why;
        if (!platform::WritePngFile((dir / kCaptureFile).string(), contents.capture, &why)) {
            result.error = "cannot write " + (dir / kCaptureFile).string() + (why.empty() ? "" : ": " + why);
            return result;
        }
    }
    // The || chain stops at the first failing write. error then holds that file's reason and ok
    // stays false.
    if (!WriteText(dir / kReadingFile, contents.readingJson, result.error) ||
        !WriteText(dir / kDecisionFile, contents.decisionText, result.error) ||
        !WriteText(dir / kSettingsFile, contents.settingsIni, result.error) ||
        !WriteText(dir / kVersionFile, contents.version + "\n", result.error))
        return result;
    result.ok = true;
    return result;
}

}  // namespace tovel::ui
