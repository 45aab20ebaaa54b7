#pragma once

#include <QString>
#include <QStringList>

namespace tovel::app {

// What canasta-tovel is asked to do by its command line.
struct StartOptions {
    bool trace = false;  // --trace: print what the window shows (app/view_trace.h)
};

struct CommandLine {
    enum class Outcome { Run, Help, Error };
    Outcome outcome = Outcome::Run;
    StartOptions options;
    // For Help the usage; for Error what was wrong, then the usage.
    QString text;
};

// Reads the whole command line, the program's name first, before any Qt
// application exists: --help and mistakes are answered without a display.
// Qt's own start-up options (-display, -platform, ...) are accepted and left
// for Qt.
CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace tovel::app
