#pragma once

#include <cstdint>
#include <span>

// The layout of the glyph table, shared by the recogniser and the tool that
// writes the table. The table is one run of 32-bit integers holding glyph
// sets one after the other. A set is: its id, its score threshold (percent),
// 0; then its templates; then kGlyphSetEnd. A template is one row after the
// other, each row the lengths of alternating runs starting with background
// (then ink, background, ...) and closed by 0; the template is closed by its
// negative character code.
namespace tovel::recog {

inline constexpr std::int32_t kGlyphSetEnd = 2000;
inline constexpr std::int32_t kRowEnd = 0;
inline constexpr std::size_t kSetHeaderEntries = 3;

// '0' is -9999, '1'..'9' are -1..-9, any other character minus its code.
// Characters whose code is below 10 cannot be named and give 0.
constexpr std::int32_t CharacterCode(char c) {
    if (c == '0') return -9999;
    if (c >= '1' && c <= '9') return -(c - '0');
    const auto code = static_cast<std::int32_t>(static_cast<unsigned char>(c));
    return code >= 10 ? -code : 0;
}

// The inverse of CharacterCode; '.' for values that name no character.
constexpr char CharacterOfCode(std::int32_t code) {
    if (code == -9999) return '0';
    if (code >= -9 && code <= -1) return static_cast<char>('0' - code);
    if (code >= -255 && code <= -10) return static_cast<char>(static_cast<unsigned char>(-code));
    return '.';
}

// The table compiled into the program (src/recog/glyph_table_data.cpp,
// written by tovel-glyphs).
std::span<const std::int32_t> CompiledGlyphTable();

}  // namespace tovel::recog
