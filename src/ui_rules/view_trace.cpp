/*
 * Writes each change to the main window's skin texts and auto-play as a flushed line, remembering
 * the last text of every field.
 */
#include "ui_rules/view_trace.h"

namespace tovel::ui {
namespace {

// One change must stay one line.
std::string OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        if (c == '\n') line += "\\n";
        else if (c == '\r') line += "\\r";
        else line += c;
    }
    return line;
}

}  // namespace

void StreamViewTrace::SkinTextWritten(int field, std::string_view text) {
    const auto known = shown_.find(field);
    // A field's first write always prints, since it has no entry yet.
    if (known != shown_.end() && known->second == text) return;
    shown_[field] = std::string(text);
    out_ << "text " << field << ": " << OneLine(text) << std::endl;
}

void StreamViewTrace::AutoPlayShown(bool on) { out_ << "auto-play: " << (on ? "on" : "off") << std::endl; }

}  // namespace tovel::ui
