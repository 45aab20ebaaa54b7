#pragma once

#include <filesystem>
#include <string>

#include "engine/action_list.h"
#include "engine/status_line.h"
#include "platform/desktop.h"
#include "play/assistant.h"
#include "play/notice.h"
#include "ui_rules/bug_report.h"

namespace tovel::ui {

// What the window last showed: the reading, the hint and why it waited.
struct ShownState {
    engine::StatusLine status;
    engine::ActionList hint;
    play::Notice notice = play::Notice::kNone;
};

// Everything a report holds, taken when the user asks for one: the game
// window as it is now (the user stopped at the moment to report), the
// last reading and decision, the settings file and the version.
BugReportContents GatherBugReport(platform::Desktop& desktop, play::Assistant& assistant, const ShownState& shown,
                                  const std::filesystem::path& iniFile);

// Skin field 3 while the report is open: where the game area was found,
// "Screen: N:X,Y"; empty before any game screen was identified.
std::string ReportScreenText(int screenNumber, Point anchor);

}  // namespace tovel::ui
