/*
 * Tests the think tool's three entry points. ParseThinkRequest turns one JSON text into either a
 * ThinkRequest or a RequestError whose message names the bad key. ReplayThink answers one request
 * with a JSON object holding the first decision, the actions, the two click points and the hand's
 * plans. ServeThinking reads requests one per line and writes one answer line for each, with one
 * engine kept for the whole stream. Replays go through ReplayWithDeadline so that one that never
 * returns fails instead of blocking the run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include <sstream>

#include "think_replay.h"
#include "think_request.h"
#include "think_serve.h"

namespace tovel::tools {
namespace {

// Each message must contain its fragment: the path to the bad value, such as hand[0].rank for the
// two-letter rank "KK" or discardCards[1].x for a string where a number belongs, a word for the
// kind of fault, or 17 for a status line of the wrong length (the default status in the next test
// is 17 dots).
TEST(ThinkRequestParse, BadInputNamesTheProblem) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    const Case cases[] = {
        {"{", "malformed"},
        {"[]", "object"},
        {R"({"status": "....."})", "17"},
        {R"({"status": 17})", "status"},
        {R"({"hand": [{"rank": "KK"}]})", "hand[0].rank"},
        {R"({"hand": [{"rank": "K", "selected": 1}]})", "hand[0].selected"},
        {R"({"discardCards": [{"rank": "K"}, {"x": "12"}]})", "discardCards[1].x"},
        {R"({"meldRanks": ["K"]})", "meldRanks"},
        {R"({"meldDropPoints": [[1]]})", "meldDropPoints[0]"},
        {R"({"naturalcanasta": "yes"})", "naturalcanasta"},
        {R"({"cardClickCount": 1.5})", "cardClickCount"},
        {R"({"discardRank": 99999999999})", "discardRank"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseThinkRequest(c.json);
        const auto* error = std::get_if<RequestError>(&parsed);
        ASSERT_NE(error, nullptr) << c.json;
        // A substring check, so the wording around the fragment may change freely.
        EXPECT_NE(error->message.find(c.mentions), std::string::npos) << c.json << " -> " << error->message;
    }
}

// Every absent key takes a default: a 17-dot status, discardRank 46, an unselected card at x 0,
// and no seed.
TEST(ThinkRequestParse, MissingKeysTakeEmptyValues) {
    const auto parsed = ParseThinkRequest(R"({"hand": [{"rank": "Q"}]})");
    const auto& request = std::get<ThinkRequest>(parsed);
    EXPECT_EQ(request.reading.statusLine.Text(), ".................");
    EXPECT_EQ(request.reading.discardRank, 46);
    ASSERT_EQ(request.reading.hand.size(), 1u);
    EXPECT_EQ(request.reading.hand[0].rank, 'Q');
    EXPECT_FALSE(request.reading.hand[0].selected);
    EXPECT_EQ(request.reading.hand[0].x, 0);
    EXPECT_FALSE(request.seed.has_value());
}

// std::get throws bad_variant_access when the text is refused, so this helper is only for inputs a
// test knows to be valid.
ThinkRequest Parse(const char* json) { return std::get<ThinkRequest>(ParseThinkRequest(json)); }

// Runs the replay on a thread of its own so that a replay that never returns
// fails the test instead of hanging it. The deadline is far beyond what a
// replay takes on any machine; it only bounds a deadlock.
std::optional<nlohmann::ordered_json> ReplayWithDeadline(ThinkRequest request) {
    // The promise is shared with the thread, so it stays alive after a timeout returns from this
    // function while the thread may still set it.
    auto result = std::make_shared<std::promise<nlohmann::ordered_json>>();
    auto answer = result->get_future();
    // Detached, because destroying a joinable std::thread ends the program, and joining a replay
    // that hangs would hang the test.
    std::thread([request = std::move(request), result] { result->set_value(ReplayThink(request)); }).detach();
    if (answer.wait_for(std::chrono::seconds(60)) != std::future_status::ready) return std::nullopt;
    return answer.get();
}

// The first decision either starts the search (held until that decision has
// returned, so it answers []) or is answered by an earlier rule without one;
// either way the replay answers.
TEST(ThinkReplay, AnswersWhetherOrNotTheFirstDecisionSearches) {
    struct Case {
        const char* what;
        const char* json;
        const char* first;
        const char* actions;
        const char* clickPoint;
        const char* shiftClickPoint;
    };
    // In each case the four fields are expected as compact dumps. In every case with no point to
    // click, both points are [-1,-1]. In the first case the search is held until the first
    // decision has returned, so "first" is [] and the chosen click comes only in "actions".
    const Case cases[] = {
        {"a hand to meld: the search chooses a meld card, clicked with Shift",
         R"({"status": ".................",
             "hand": [{"rank": "T", "x": 100, "y": 500}, {"rank": "T", "x": 140, "y": 500},
                      {"rank": "T", "x": 180, "y": 500}, {"rank": "T", "x": 220, "y": 500},
                      {"rank": "T", "x": 260, "y": 500}, {"rank": "X", "x": 300, "y": 500},
                      {"rank": "X", "x": 340, "y": 500}, {"rank": "K", "x": 380, "y": 500}],
             "seed": 4})",
         "[]", "[16]", "[340,500]", "[340,500]"},
        {"draw phase: nothing to select, the stock once settled",
         R"({"status": "...........X.....", "hand": [{"rank": "5", "x": 3, "y": 4}]})", "[]", "[11]", "[-1,-1]",
         "[-1,-1]"},
        // RandomIndex re-seeds from the seed (7 draws 61) and mirrors every
        // other call: index 1 first, index 0 second.
        {"a selected wild with drop points goes onto a meld, no search",
         R"({"status": "..........X......",
             "hand": [{"rank": "X", "selected": true, "x": 100, "y": 480}, {"rank": "5", "x": 140, "y": 500}],
             "meldRanks": [9], "meldDropPoints": [[520, 130], [560, 130]], "seed": 7})",
         "[16]", "[16]", "[520,130]", "[-1,-1]"},
        {"a single selected wild onto a meld card, no search",
         R"({"status": ".........X.......",
             "hand": [{"rank": "2", "selected": true, "x": 100, "y": 480}, {"rank": "5", "x": 140, "y": 500}],
             "meldRanks": [9], "meldCardPoints": [[560, 160]], "seed": 7})",
         "[16]", "[16]", "[560,160]", "[-1,-1]"},
        {"an interrupting dialog beats the selected wild",
         R"({"status": ".X........X......",
             "hand": [{"rank": "X", "selected": true, "x": 100, "y": 480}],
             "meldRanks": [9], "meldDropPoints": [[520, 130]], "seed": 1})",
         "[1]", "[1]", "[-1,-1]", "[-1,-1]"},
        {"stalled clicks press the offered button, no search",
         R"({"status": ".........X.......", "hand": [{"rank": "5", "x": 3, "y": 4}], "cardClickCount": 3, "seed": 1})",
         "[9]", "[9]", "[-1,-1]", "[-1,-1]"},
    };
    for (const auto& c : cases) {
        const auto out = ReplayWithDeadline(Parse(c.json));
        ASSERT_TRUE(out.has_value()) << c.what << ": the replay never answered";
        // dump() without an indent gives compact text, so "[340,500]" has no spaces.
        EXPECT_EQ((*out)["first"].dump(), c.first) << c.what;
        EXPECT_EQ((*out)["actions"].dump(), c.actions) << c.what;
        EXPECT_EQ((*out)["clickPoint"].dump(), c.clickPoint) << c.what;
        EXPECT_EQ((*out)["shiftClickPoint"].dump(), c.shiftClickPoint) << c.what;
    }
}

// The plan lists the five T's at indexes 0 to 4, then the two X's in reverse order (6 before 5);
// the K at index 7 is in no plan.
TEST(ThinkReplay, ReportsThePlansOfTheHand) {
    const auto out = ReplayWithDeadline(Parse(R"({
        "hand": [{"rank": "T"}, {"rank": "T"}, {"rank": "T"}, {"rank": "T"}, {"rank": "T"},
                 {"rank": "X"}, {"rank": "X"}, {"rank": "K"}],
        "seed": 4})"));
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ((*out)["plans"].dump(), "[[0,1,2,3,4,6,5]]");
}

// Expects exit code 0 and splits the output on newlines, so it yields one string per answer.
std::vector<std::string> Serve(const std::string& lines) {
    std::istringstream in(lines);
    std::ostringstream out;
    EXPECT_EQ(ServeThinking(in, out), 0);
    std::vector<std::string> answers;
    std::istringstream read(out.str());
    for (std::string line; std::getline(read, line);) answers.push_back(line);
    return answers;
}

// One engine for all lines: the stronger play remembers that the game
// refused its take (the pair it raised came down and nothing else changed)
// and draws instead of asking again. A bad line is answered and skipped.
TEST(ThinkServe, KeepsOneEngineAcrossLines) {
    const std::string pairUp =
        R"({"status": "...........X.....", "playstyle": 2, "discardRank": 9, "seed": 1,
            "hand": [{"rank": "9", "selected": true, "x": 100, "y": 480}, {"rank": "9", "selected": true, "x": 140, "y": 480},
                     {"rank": "K", "x": 180, "y": 500}, {"rank": "9", "x": 356, "y": 230}],
            "discardCards": [{"rank": "9", "x": 356, "y": 230}]})";
    std::string pairDown = pairUp;
    // 16 is the length of "selected": true, so each match is replaced whole and the text after it
    // is kept.
    for (std::size_t at; (at = pairDown.find(R"("selected": true)")) != std::string::npos;) {
        pairDown.replace(at, 16, R"("selected": false)");
    }
    const auto answers = Serve([&] {
        std::string text;
        // The middle line is malformed; it must get an error answer without ending the stream.
        for (const std::string& line : {pairUp, std::string("{"), pairDown}) {
            std::string flat = line;
            // The server reads one request per line, so the newlines inside the raw strings must
            // become spaces.
            for (char& c : flat) c = c == '\n' ? ' ' : c;
            text += flat + "\n";
        }
        return text;
    }());
    ASSERT_EQ(answers.size(), 3u);
    // Served answers carry only actions and the two points, not the "first" and "plans" of a
    // replay. The third answer draws (11) instead of clicking the pile again, because the engine
    // kept from the first line sees the pair down.
    EXPECT_EQ(answers[0], R"({"actions":[16],"clickPoint":[356,230],"shiftClickPoint":[-1,-1]})");
    EXPECT_EQ(answers[1], R"({"error":"malformed JSON"})");
    EXPECT_EQ(answers[2], R"({"actions":[11],"clickPoint":[-1,-1],"shiftClickPoint":[-1,-1]})");
}

TEST(ThinkRequestParse, PlaystyleAndIdeasAreChecked) {
    EXPECT_EQ(std::get<ThinkRequest>(ParseThinkRequest(R"({"playstyle": 2})")).playstyle, engine::Playstyle::ToWin);
    EXPECT_EQ(std::get<ThinkRequest>(ParseThinkRequest("{}")).playstyle, engine::Playstyle::AsSpecified);
    // Both a number outside the playstyle values and a boolean are refused; for ideas, -1 and 4096
    // are both out of range.
    for (const char* bad : {R"({"playstyle": 3})", R"({"playstyle": true})", R"({"ideas": -1})", R"({"ideas": 4096})"}) {
        const auto parsed = ParseThinkRequest(bad);
        EXPECT_TRUE(std::holds_alternative<RequestError>(parsed)) << bad;
    }
}

}  // namespace
}  // namespace tovel::tools
