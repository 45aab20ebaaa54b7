#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/action_list.h"
#include "geometry/geometry.h"
#include "platform/bitmap.h"
#include "settings/program_paths.h"

namespace tovel::ui {

// Everything a bug report holds, gathered by the caller so that writing
// and showing a report needs no screen reader.
struct BugReportContents {
    platform::Bitmap capture;   // last capture of the game window; may be empty
    std::string readingJson;    // last reading in tovel-read's JSON form
    std::string decisionText;   // the action list and click points as text
    std::string settingsIni;    // the INI values in force
    std::string version;        // the program version
};

struct BugReportResult {
    bool ok = false;
    std::filesystem::path folder;  // the report folder (set once it was created)
    std::string error;             // one line when !ok
};

// File names inside a report folder.
inline constexpr char kCaptureFile[] = "capture.png";
inline constexpr char kReadingFile[] = "reading.json";
inline constexpr char kDecisionFile[] = "decision.txt";
inline constexpr char kSettingsFile[] = "settings.ini";
inline constexpr char kVersionFile[] = "version.txt";
inline constexpr char kNoCaptureFile[] = "no-capture.txt";

// The decision as a report gives it: the action codes in order ("none"
// when the list is empty) and both click points, one item a line.
std::string DecisionText(const engine::ActionList& actions, Point clickPoint, Point shiftClickPoint);

// $XDG_DATA_HOME/canasta-tovel/reports, or $HOME/.local/share/... when
// XDG_DATA_HOME is unset, empty or relative. Empty when neither gives an
// absolute folder.
std::filesystem::path ReportsRoot(const settings::EnvLookup& env);

// "YYYYMMDD-HHMMSS" in UTC: sorts in time order and needs no quoting.
std::string ReportStamp(std::chrono::system_clock::time_point when);

// Creates a new folder <root>/<stamp> (or <stamp>-2, -3, ... when that name
// is taken, so an earlier report is never overwritten) and writes every
// part of `contents` into it; nothing is written outside it. An empty
// capture is recorded as kNoCaptureFile instead of a picture. Any failed
// create or write gives ok == false with the reason.
BugReportResult WriteBugReport(const std::filesystem::path& root, const std::string& stamp,
                               const BugReportContents& contents);

}  // namespace tovel::ui
