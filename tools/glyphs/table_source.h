#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovel::glyphs {

struct GlyphSet {
    std::int32_t id = 0;
    std::int32_t threshold = 0;
    std::vector<std::vector<std::int32_t>> templates;  // each in table form
};

// The whole table in its layout (per set: id, threshold, 0, templates, end
// marker 2000), one after the other.
std::vector<std::int32_t> BuildTable(const std::vector<GlyphSet>& sets);

// The C++ source defining recog::CompiledGlyphTable() with `table`;
// `commandLine` is recorded in its opening comment.
std::string TableSource(const std::vector<std::int32_t>& table, const std::string& commandLine);

}  // namespace tovel::glyphs
