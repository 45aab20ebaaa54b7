/*
 * Turns one JSON text into a ThinkRequest or a one-line RequestError. ParseThinkRequest reports
 * malformed JSON itself, then ReadRequest reads the object field by field through small readers.
 * The readers treat a missing key and a null value alike and take a default. A field of the wrong
 * type or range throws BadField, which ParseThinkRequest turns into the error, so the first bad
 * field ends the parse. Messages name the field by its path, such as hand[2].rank.
 */
#include "think_request.h"

#include <nlohmann/json.hpp>

namespace tovel::tools {
namespace {

using nlohmann::json;
using engine::mainType;

// Raised inside the parser only, turned into a RequestError at its edge.
struct BadField {
    std::string message;
};

// A key holding null counts as absent, so {"x": null} takes x's default just as a missing key
// does.
const json* Find(const json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// where is put before key to form the path in the message; top-level fields pass an empty string.
bool ReadBool(const json& object, const char* key, const std::string& where) {
    const json* value = Find(object, key);
    if (!value) return false;
    if (!value->is_boolean()) throw BadField{where + key + " must be true or false"};
    return value->get<bool>();
}

std::int32_t ReadInt(const json& object, const char* key, std::int32_t fallback, const std::string& where) {
    const json* value = Find(object, key);
    if (!value) return fallback;
    if (!value->is_number_integer()) throw BadField{where + key + " must be an integer"};
    // The value is read as 64 bits first so that values beyond int32 are rejected rather than
    // wrapped: 3000000000 gives "x is out of range".
    const auto number = value->get<std::int64_t>();
    if (number < INT32_MIN || number > INT32_MAX) throw BadField{where + key + " is out of range"};
    return static_cast<std::int32_t>(number);
}

const json& ReadArray(const json& object, const char* key) {
    // The static empty array lets a missing key return a reference that callers loop over as zero
    // items.
    static const json kEmpty = json::array();
    const json* value = Find(object, key);
    if (!value) return kEmpty;
    // Arrays are read only at the top level, so the message names the key alone.
    if (!value->is_array()) throw BadField{std::string(key) + " must be an array"};
    return *value;
}

mainType ReadCard(const json& item, const std::string& where) {
    if (!item.is_object()) throw BadField{where + " must be an object"};
    mainType card;
    const std::string prefix = where + ".";
    // A missing rank leaves card.rank as the default-constructed mainType has it.
    if (const json* rank = Find(item, "rank")) {
        // size counts bytes, so a character that takes more than one byte in UTF-8 is rejected.
        if (!rank->is_string() || rank->get_ref<const std::string&>().size() != 1) {
            throw BadField{prefix + "rank must be a one-character string"};
        }
        card.rank = rank->get_ref<const std::string&>()[0];
    }
    card.selected = ReadBool(item, "selected", prefix);
    card.upperRow = ReadBool(item, "upperRow", prefix);
    card.x = ReadInt(item, "x", 0, prefix);
    card.y = ReadInt(item, "y", 0, prefix);
    return card;
}

engine::CardVector ReadCards(const json& root, const char* key) {
    engine::CardVector cards;
    const json& items = ReadArray(root, key);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Each item's path carries its index, so an error reads like discardCards[0].x must be an
        // integer.
        cards.push_back(ReadCard(items[i], std::string(key) + "[" + std::to_string(i) + "]"));
    }
    return cards;
}

std::vector<Point> ReadPoints(const json& root, const char* key) {
    std::vector<Point> points;
    const json& items = ReadArray(root, key);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const json& item = items[i];
        const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        // Each point must be a two-item array of integers, such as [120, 45].
        if (!item.is_array() || item.size() != 2 || !item[0].is_number_integer() || !item[1].is_number_integer()) {
            throw BadField{where + " must be [x, y] with integers"};
        }
        points.push_back({item[0].get<std::int32_t>(), item[1].get<std::int32_t>()});
    }
    return points;
}

std::vector<std::int32_t> ReadRanks(const json& root) {
    std::vector<std::int32_t> ranks;
    for (const json& item : ReadArray(root, "meldRanks")) {
        if (!item.is_number_integer()) throw BadField{"meldRanks must hold integers"};
        ranks.push_back(item.get<std::int32_t>());
    }
    return ranks;
}

engine::StatusLine ReadStatus(const json& root) {
    const json* value = Find(root, "status");
    // A missing status takes a default StatusLine. An empty result from FromText is reported as a
    // length error.
    if (!value) return engine::StatusLine{};
    if (!value->is_string()) throw BadField{"status must be a string"};
    const auto line = engine::StatusLine::FromText(value->get_ref<const std::string&>());
    if (!line) throw BadField{"status must be exactly 17 characters"};
    return *line;
}

ThinkRequest ReadRequest(const json& root) {
    if (!root.is_object()) throw BadField{"the input must be a JSON object"};
    ThinkRequest request;
    engine::TableReading& r = request.reading;
    r.statusLine = ReadStatus(root);
    r.hand = ReadCards(root, "hand");
    r.discardCards = ReadCards(root, "discardCards");
    // A missing discardRank takes kNoDiscardRank.
    r.discardRank = ReadInt(root, "discardRank", engine::kNoDiscardRank, "");
    r.meldRanks = ReadRanks(root);
    r.meldDropPoints = ReadPoints(root, "meldDropPoints");
    r.meldCardPoints = ReadPoints(root, "meldCardPoints");
    r.naturalCanastaSeen = ReadBool(root, "naturalCanastaSeen", "");
    // The key is spelled naturalcanasta in lower case, unlike the other keys.
    request.naturalCanastaSetting = ReadBool(root, "naturalcanasta", "");
    const std::int32_t style = ReadInt(root, "playstyle", 1, "");
    // Only 1 and 2 pass, so the cast gives one of those two Playstyle values. A missing key gives
    // 1.
    if (style != 1 && style != 2) throw BadField{"playstyle must be 1 or 2"};
    request.playstyle = static_cast<engine::Playstyle>(style);
    const std::int32_t ideas = ReadInt(root, "ideas", static_cast<std::int32_t>(engine::idea::kAll), "");
    // The negative check comes first, so the unsigned cast only sees values from 0 up. A missing
    // key means every idea up to kAll.
    if (ideas < 0 || static_cast<std::uint32_t>(ideas) > engine::idea::kAll) throw BadField{"ideas is out of range"};
    request.ideas = static_cast<std::uint32_t>(ideas);
    request.counters.cardClickCount = ReadInt(root, "cardClickCount", 0, "");
    request.counters.repeatClickCount = ReadInt(root, "repeatClickCount", 0, "");
    // The seed goes through ReadInt, so it must fit in int32. A seed of -1 becomes 4294967295
    // through the cast. A null seed leaves seed empty.
    if (Find(root, "seed")) request.seed = static_cast<std::uint32_t>(ReadInt(root, "seed", 0, ""));
    return request;
}

}  // namespace

std::variant<ThinkRequest, RequestError> ParseThinkRequest(const std::string& text) {
    // With exceptions off, bad text gives a discarded value instead of a throw.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) return RequestError{"malformed JSON"};
    try {
        return ReadRequest(root);
    } catch (const BadField& bad) {
        return RequestError{bad.message};
    }
}

}  // namespace tovel::tools
