/*
 * Checks the text StreamViewTrace writes. A skin text is printed only when it differs from the
 * last text printed for that same field, with each field tracked on its own. Every AutoPlayShown
 * call prints a line, even when it repeats the previous one.
 */
#include "ui_rules/view_trace.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tovel::ui {
namespace {

TEST(StreamViewTrace, PrintsEachChangeOfAFieldOnceAndEveryAutoPlaySwitch) {
    std::ostringstream out;
    StreamViewTrace trace(out);
    trace.SkinTextWritten(0, "Game Not Found");
    trace.SkinTextWritten(0, "Game Not Found");  // the heartbeat rewriting it
    trace.SkinTextWritten(2, "Games: 0");
    trace.AutoPlayShown(true);
    trace.SkinTextWritten(0, "Playing...");
    trace.SkinTextWritten(2, "Games: 0");  // another field's change does not reset this one
    trace.SkinTextWritten(0, "Game Not Found");
    trace.AutoPlayShown(false);
    trace.AutoPlayShown(false);
    EXPECT_EQ(out.str(),
              "text 0: Game Not Found\n"
              "text 2: Games: 0\n"
              "auto-play: on\n"
              "text 0: Playing...\n"
              "text 0: Game Not Found\n"
              "auto-play: off\n"
              "auto-play: off\n");
}

// Newline and carriage return become backslash escapes, so each change fills exactly one line. An
// empty text still prints its "text N: " line.
TEST(StreamViewTrace, KeepsEveryChangeOnOneLine) {
    std::ostringstream out;
    StreamViewTrace trace(out);
    trace.SkinTextWritten(3, "Please close\nthe other tool\r");
    trace.SkinTextWritten(5, "");
    EXPECT_EQ(out.str(), "text 3: Please close\\nthe other tool\\r\ntext 5: \n");
}

}  // namespace
}  // namespace tovel::ui
