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

// Reads the arguments Qt has left over (QCoreApplication::arguments(), the
// program's name first): Qt takes its own options, such as -display, before.
CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace tovel::app
