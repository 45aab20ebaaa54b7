#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/fake_desktop.h"
#include "recog/glyph_table.h"
#include "recog/run_length_glyph.h"
#include "screen/bmp_encode.h"
#include "screen/reference_images.h"

namespace tovel::screen::testing {

// 0x00RRGGBB word of a bitmap for a 0x00BBGGRR colour as the reader writes it.
inline std::uint32_t Word(std::uint32_t bgr) {
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

inline platform::Bitmap Filled(std::int32_t w, std::int32_t h, std::uint32_t bgr) {
    return {w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), Word(bgr))};
}

// A picture no felt or paper could be mistaken for.
inline platform::Bitmap Noise(std::int32_t w, std::int32_t h, unsigned seed) {
    std::mt19937 rng(seed);
    platform::Bitmap b{w, h, {}};
    for (std::int32_t i = 0; i < w * h; ++i) b.pixels.push_back(rng() & 0xFFFFFFu);
    return b;
}

inline void Paint(platform::Bitmap& page, const platform::Bitmap& what, std::int32_t x0, std::int32_t y0) {
    for (std::int32_t y = 0; y < what.height; ++y) {
        for (std::int32_t x = 0; x < what.width; ++x) {
            page.pixels[static_cast<std::size_t>((y0 + y) * page.width + x0 + x)] = what.At(x, y);
        }
    }
}

inline platform::Bitmap Art(const std::vector<std::string>& rows, std::uint32_t ink, std::uint32_t paper) {
    platform::Bitmap b{static_cast<std::int32_t>(rows[0].size()), static_cast<std::int32_t>(rows.size()), {}};
    for (const auto& row : rows) {
        for (char c : row) b.pixels.push_back(Word(c == '#' ? ink : paper));
    }
    return b;
}

// Reference images made up for a test, served to the reader by id.
class TestReferences {
public:
    const platform::Bitmap& Add(std::int32_t id, platform::Bitmap picture) {
        files_[id] = EncodeBmp24(picture);
        pictures_[id] = std::move(picture);
        entries_.clear();
        for (const auto& [key, bytes] : files_) entries_.push_back({key, bytes.data(), bytes.size()});
        return pictures_[id];
    }
    const platform::Bitmap& Picture(std::int32_t id) const { return pictures_.at(id); }
    ReferenceImages Images() const { return ReferenceImages(entries_); }

private:
    std::map<std::int32_t, std::vector<unsigned char>> files_;
    std::map<std::int32_t, platform::Bitmap> pictures_;
    std::vector<ResourceEntry> entries_;
};

// A glyph set of one template per character, drawn as art in black and cut
// as the recogniser cuts glyphs: with an empty column on either side.
inline std::vector<std::int32_t> GlyphSet(std::int32_t setId, const std::map<char, std::vector<std::string>>& glyphs) {
    std::vector<std::int32_t> table{setId, 75, 0};
    for (const auto& [character, rows] : glyphs) {
        image::DibImage glyph;
        std::vector<std::string> padded;
        for (const auto& row : rows) padded.push_back("." + row + ".");
        glyph.FromBitmapHandle(Art(padded, 0x000000, 0xFFFFFF));
        const auto form = recog::ToTableForm(recog::EncodeGlyph(glyph, 0x000000), recog::CharacterCode(character));
        table.insert(table.end(), form.begin(), form.end());
    }
    table.push_back(recog::kGlyphSetEnd);
    return table;
}

}  // namespace tovel::screen::testing
