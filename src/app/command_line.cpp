#include "app/command_line.h"

#include <QCommandLineParser>
#include <initializer_list>

namespace tovel::app {
namespace {

// Qt's own start-up options. The command line is read before Qt starts
// (so that --help needs no display), and Qt takes these itself afterwards;
// they are accepted here and left out of the usage.
constexpr std::initializer_list<const char*> kQtOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin",   "qmljsdebugger", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",    "session",       "display", "geometry",      "style",
    "stylesheet", "name",            "title"};
constexpr std::initializer_list<const char*> kQtFlags = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

void AcceptQtOptions(QCommandLineParser& parser) {
    for (const char* name : kQtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

QString Usage(const QCommandLineParser& parser) {
    // The parser names the program after a Qt application's first argument,
    // or not at all before one exists: the usage names it itself.
    const QString text = parser.helpText();
    const qsizetype endOfUsage = text.indexOf(QLatin1Char('\n'));
    return QStringLiteral("Usage: canasta-tovel [options]") + (endOfUsage < 0 ? QString() : text.mid(endOfUsage));
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options take one dash ("-display :1"); ours read the same with one
    // or two.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral("Canasta Tovel: plays Canasta for you in a web game in Chromium."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption trace(
        QStringLiteral("trace"),
        QStringLiteral("Print each change of the window's texts (\"text N: TEXT\") and of auto-play "
                       "(\"auto-play: on|off\") to standard output, one line each."));
    parser.addOption(help);
    parser.addOption(trace);
    AcceptQtOptions(parser);

    CommandLine result;
    if (!parser.parse(arguments)) {
        result.outcome = CommandLine::Outcome::Error;
        result.text = parser.errorText() + QStringLiteral("\n\n") + Usage(parser);
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.outcome = CommandLine::Outcome::Error;
        result.text = QStringLiteral("Unexpected argument '%1'.\n\n").arg(parser.positionalArguments().first()) +
                      Usage(parser);
        return result;
    }
    if (parser.isSet(help)) {
        result.outcome = CommandLine::Outcome::Help;
        result.text = Usage(parser);
        return result;
    }
    result.options.trace = parser.isSet(trace);
    return result;
}

}  // namespace tovel::app
