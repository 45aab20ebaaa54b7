#pragma once

#include <map>
#include <ostream>
#include <string>
#include <string_view>

namespace tovel::ui {

// Hears what the main window shows: each text written to one of its skin
// fields and each switch of auto-play. The skin's texts are painted, not
// widgets, so this is how a person diagnosing the program, or a test
// driving it from outside, can follow them.
class ViewTrace {
public:
    virtual ~ViewTrace() = default;
    virtual void SkinTextWritten(int field, std::string_view text) = 0;
    virtual void AutoPlayShown(bool on) = 0;
};

// Prints one line per change (canasta-tovel --trace):
//   text N: TEXT        field N now shows TEXT (a line break as \n)
//   auto-play: on|off   auto-play was switched
// A field rewritten with the text it already shows prints nothing: the
// heartbeat rewrites the status twice a second. Each line is flushed, for a
// reader at the other end of a pipe.
class StreamViewTrace final : public ViewTrace {
public:
    explicit StreamViewTrace(std::ostream& out) : out_(out) {}

    void SkinTextWritten(int field, std::string_view text) override;
    void AutoPlayShown(bool on) override;

private:
    std::ostream& out_;
    std::map<int, std::string> shown_;
};

}  // namespace tovel::ui
