/*
 * Feeds ParseCommandLine argument lists with the program's name in front and checks the outcome,
 * the trace flag and the help or error text. Each row of the table is one case, named for gtest by
 * its name field. A row with text expects that fragment along with the usage, recognised by its
 * --trace line; a row without text expects none at all.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace tovel::app {
namespace {

struct Case {
    const char* name;
    QStringList arguments;  // after the program's name
    CommandLine::Outcome outcome;
    bool trace;
    // Checked with contains, so a fragment of the message is enough.
    const char* textHas;  // in the help or error text; empty: no text expected
};

class CommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, ReadsTheOptionsOrSaysWhatIsWrong) {
    const Case& c = GetParam();
    // The name comes first as in any argument list, and the usage text is expected to name it.
    const CommandLine line = ParseCommandLine(QStringList{QStringLiteral("canasta-tovel")} + c.arguments);
    EXPECT_EQ(line.outcome, c.outcome);
    EXPECT_EQ(line.options.trace, c.trace);
    if (*c.textHas) {
        EXPECT_TRUE(line.text.contains(QString::fromUtf8(c.textHas))) << line.text.toStdString();
        EXPECT_TRUE(line.text.contains(QStringLiteral("--trace"))) << "the usage comes along";
    } else {
        EXPECT_TRUE(line.text.isEmpty()) << line.text.toStdString();
    }
}

using O = CommandLine::Outcome;
// Trace stays false in every Error row, even where --trace came before the bad option; in
// QtOptions, -display and -platform take the next argument as their value, so ":5" and "offscreen"
// are not stray arguments, while -display alone is an error.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(Case{"Nothing", {}, O::Run, false, ""},
                      Case{"Trace", {"--trace"}, O::Run, true, ""},
                      Case{"Help", {"--help"}, O::Help, false, "Print each change"},
                      Case{"ShortHelp", {"-h"}, O::Help, false, "Print each change"},
                      Case{"UnknownOption", {"--trace", "--fast"}, O::Error, false, "Unknown option 'fast'"},
                      Case{"ValueGivenToAFlag", {"--trace=1"}, O::Error, false, "trace"},
                      Case{"StrayArgument", {"game.html"}, O::Error, false, "Unexpected argument 'game.html'"},
                      // Read before Qt starts: Qt's options, with their values, are Qt's.
                      Case{"QtOptions", {"-display", ":5", "-platform", "offscreen", "--trace", "-reverse"}, O::Run,
                           true, ""},
                      Case{"QtOptionWithoutItsValue", {"-display"}, O::Error, false, "display"},
                      Case{"UsageNamesTheProgram", {"--help"}, O::Help, false, "Usage: canasta-tovel"}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace tovel::app
