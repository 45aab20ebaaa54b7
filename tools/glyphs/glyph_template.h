#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "image/colour.h"
#include "platform/bitmap.h"

namespace tovel::glyphs {

struct GlyphOptions {
    image::Colour ink = 0x00000000;  // 0x00BBGGRR
    int tolerance = 0;               // per channel, inclusive
};

// The table form of one glyph image: the pixels within the tolerance of the
// ink are ink, all others background; the glyph is cut to its ink rows and
// to the columns from the empty one before its first ink column to the empty
// one after its last (added when the image has none), exactly as the
// recogniser cuts glyphs from the screen. Ends with the character's code.
// nullopt when the image has no ink.
std::optional<std::vector<std::int32_t>> TemplateFromBitmap(const platform::Bitmap& bitmap, char character,
                                                            const GlyphOptions& options);

// The character a glyph file stands for: the first character of its name
// ("K.png", "K_2.png"); nullopt when that character cannot be coded.
std::optional<char> CharacterOfFileName(const std::string& fileName);

}  // namespace tovel::glyphs
