/*
 * Collects a bug report's parts when the user asks for one, and formats the screen location shown
 * while the report is open. GatherBugReport takes the capture and reading from the assistant's
 * GameScreen, the decision from its engine, the wait reason from ShownState, and the raw bytes of
 * the settings file. Any part that cannot be had is left empty rather than failing the report.
 */
#include "ui_rules/report_gathering.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "report/reading_json.h"
#include "ui_rules/about_text.h"

namespace tovel::ui {

BugReportContents GatherBugReport(platform::Desktop& desktop, play::Assistant& assistant, const ShownState& shown,
                                  const std::filesystem::path& iniFile) {
    BugReportContents contents;
    const screen::GameScreen& screen = assistant.Screen();
    // The capture is taken only when the desktop can describe the game window and the screen marks
    // it as known. A failed capture is cleared, so the report never holds a half-filled image.
    if (const auto window = desktop.Describe(screen.GameWindow()); window && screen.IsGameWindowKnown()) {
        if (!desktop.CaptureScreen(window->outer, contents.capture)) contents.capture = {};
    }
    contents.readingJson =
        report::ReadingToJson(screen.ScreenNumber(), screen.GetAnchor(), shown.status, assistant.Reading()).dump(2);
    contents.decisionText =
        DecisionText(shown.hint, assistant.Engine().ClickPoint(), assistant.Engine().ShiftClickPoint());
    // Why the program waited, when it did: what the window told the person.
    if (shown.notice != play::Notice::kNone) {
        contents.decisionText += "waiting: " + std::string(play::NoticeText(shown.notice)) + "\n";
    }
    // The file is read in binary so it is copied byte for byte. A missing or unreadable file
    // leaves settingsIni empty.
    std::ifstream ini(iniFile, std::ios::binary);
    std::ostringstream text;
    if (ini) text << ini.rdbuf();
    contents.settingsIni = text.str();
    contents.version = std::string(kAboutProduct) + "\n";
    return contents;
}

std::string ReportScreenText(int screenNumber, Point anchor) {
    // Screen number 0 means no game screen has been identified yet, so there is nothing to show.
    if (screenNumber == 0) return {};
    char text[48];
    // For example, screen 3 at (120,45) gives "Screen: 3:120,45". Even three full-width ints with
    // the prefix fit in 48 bytes, and snprintf truncates rather than overflows.
    std::snprintf(text, sizeof text, "Screen: %d:%d,%d", screenNumber, anchor.x, anchor.y);
    return text;
}

}  // namespace tovel::ui
