#include "app/command_line.h"

#include <QCommandLineParser>

namespace tovel::app {

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Canasta Tovel: plays Canasta for you in a web game in Chromium."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption trace(
        QStringLiteral("trace"),
        QStringLiteral("Print each change of the window's texts (\"text N: TEXT\") and of auto-play "
                       "(\"auto-play: on|off\") to standard output, one line each."));
    parser.addOption(help);
    parser.addOption(trace);

    CommandLine result;
    if (!parser.parse(arguments)) {
        result.outcome = CommandLine::Outcome::Error;
        result.text = parser.errorText() + QStringLiteral("\n\n") + parser.helpText();
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.outcome = CommandLine::Outcome::Error;
        result.text = QStringLiteral("Unexpected argument '%1'.\n\n").arg(parser.positionalArguments().first()) +
                      parser.helpText();
        return result;
    }
    if (parser.isSet(help)) {
        result.outcome = CommandLine::Outcome::Help;
        result.text = parser.helpText();
        return result;
    }
    result.options.trace = parser.isSet(trace);
    return result;
}

}  // namespace tovel::app
