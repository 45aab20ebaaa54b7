#include <gtest/gtest.h>

#include "think_replay.h"
#include "think_request.h"

namespace tovel::tools {
namespace {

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
        EXPECT_NE(error->message.find(c.mentions), std::string::npos) << c.json << " -> " << error->message;
    }
}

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

ThinkRequest Parse(const char* json) { return std::get<ThinkRequest>(ParseThinkRequest(json)); }

TEST(ThinkReplay, ReportsPlansBothDecisionsAndTheClickPoints) {
    const auto out = ReplayThink(Parse(R"({
        "status": ".................",
        "hand": [{"rank": "T", "x": 100, "y": 500}, {"rank": "T", "x": 140, "y": 500},
                 {"rank": "T", "x": 180, "y": 500}, {"rank": "T", "x": 220, "y": 500},
                 {"rank": "T", "x": 260, "y": 500}, {"rank": "X", "x": 300, "y": 500},
                 {"rank": "X", "x": 340, "y": 500}, {"rank": "K", "x": 380, "y": 500}],
        "seed": 4})"));
    EXPECT_EQ(out["plans"].dump(), "[[0,1,2,3,4,6,5]]");
    EXPECT_EQ(out["first"].dump(), "[]") << "the first decision only starts the worker";
    EXPECT_EQ(out["actions"].dump(), "[16]");
    EXPECT_EQ(out["clickPoint"].dump(), "[340,500]");
    EXPECT_EQ(out["shiftClickPoint"].dump(), "[340,500]");
}

TEST(ThinkReplay, InterruptAndSettledButton) {
    const auto dialog = ReplayThink(Parse(R"({"status": ".X.......X.......", "seed": 1})"));
    EXPECT_EQ(dialog["first"].dump(), "[1]");
    EXPECT_EQ(dialog["actions"].dump(), "[1]");
    const auto stock = ReplayThink(Parse(R"({"status": "...........X.....", "hand": [{"rank": "5", "x": 3, "y": 4}]})"));
    EXPECT_EQ(stock["actions"].dump(), "[11]");
    EXPECT_EQ(stock["clickPoint"].dump(), "[-1,-1]");
}

}  // namespace
}  // namespace tovel::tools
