/*
 * Runs the --serve loop. Each non-blank input line is parsed, answered by one long-lived
 * ThinkServer and written back as one JSON line. ThinkServer owns the reading, counters, clock and
 * alerts its engine is built from. Answer overwrites the reading and counters before each
 * decision, so the same engine carries over from line to line. The virtual clock moves 301 ms
 * after every answer, and once more before any second decision.
 */
#include "think_serve.h"

#include <ctime>
#include <istream>
#include <ostream>
#include <string>
#include <thread>

namespace tovel::tools {
namespace {

using nlohmann::ordered_json;

// What the play cycle waits between a decision that found nothing to do and
// the next one; longer than the engine's settle time.
constexpr std::uint32_t kStepMilliseconds = 301;

ordered_json ToJson(Point p) { return ordered_json::array({p.x, p.y}); }

ordered_json ToJson(const engine::ActionList& actions) {
    ordered_json list = ordered_json::array();
    for (std::int32_t code : actions) list.push_back(code);
    return list;
}

}  // namespace

// engine_ is declared last, so the four members it is built from are constructed before it.
ThinkServer::ThinkServer() : engine_(reading_, counters_, clock_, alerts_) {}

ordered_json ThinkServer::Answer(const ThinkRequest& request) {
    reading_ = request.reading;
    counters_ = request.counters;
    // Without a seed the seconds come from the wall clock, so unseeded answers can differ between
    // runs.
    clock_.SetSeconds(request.seed.value_or(static_cast<std::uint32_t>(std::time(nullptr))));
    engine_.SetNaturalCanasta(request.naturalCanastaSetting);
    engine_.SetPlaystyle(request.playstyle);
    engine_.SetToWinIdeas(request.ideas);

    engine::ActionList actions = engine_.Decide(reading_.statusLine);
    // An empty list may mean the decision started the search, so the loop waits until the engine
    // stops thinking before judging the result.
    if (actions.empty()) {
        while (engine_.Thinking()) std::this_thread::yield();
        // A valid click point found by the search is answered as a click, without deciding again.
        if (IsValidPoint(engine_.ClickPoint())) {
            actions = engine::ActionList(engine::kClickPointAction);
        } else {
            clock_.Advance(kStepMilliseconds);
            actions = engine_.Decide(reading_.statusLine);
        }
    }
    // Moving the clock after every answer means the next line's decision sees the settle time as
    // passed.
    clock_.Advance(kStepMilliseconds);

    ordered_json out;
    out["actions"] = ToJson(actions);
    out["clickPoint"] = ToJson(engine_.ClickPoint());
    out["shiftClickPoint"] = ToJson(engine_.ShiftClickPoint());
    return out;
}

int ServeThinking(std::istream& in, std::ostream& out) {
    ThinkServer server;
    std::string line;
    while (std::getline(in, line)) {
        // Lines of only spaces, tabs or carriage returns get no answer.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const auto parsed = ParseThinkRequest(line);
        if (const auto* error = std::get_if<RequestError>(&parsed)) {
            // std::endl flushes each answer, so a reader on a pipe gets it at once.
            out << ordered_json{{"error", error->message}}.dump() << std::endl;
            continue;
        }
        out << server.Answer(std::get<ThinkRequest>(parsed)).dump() << std::endl;
    }
    return 0;
}

}  // namespace tovel::tools
