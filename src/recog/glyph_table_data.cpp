// Placeholder until tovel-glyphs writes the table.
#include "recog/glyph_table.h"

namespace tovel::recog {

namespace {
constexpr std::int32_t kGlyphTable[] = {kGlyphSetEnd};
}  // namespace

std::span<const std::int32_t> CompiledGlyphTable() { return kGlyphTable; }

}  // namespace tovel::recog
