/*
 * Reads the card table of one window snapshot from fixed rectangles offset from the anchor that
 * SetPosition last set. Card faces are white blobs in a mask keyed to white. Each face's top-left
 * index box is recognised by the shared TextRecog, re-initialised with the hand glyph set before
 * each card. Meld markers, meld index boxes and the natural-canasta marker are found as colour
 * blobs, and meld ranks are found by counting ink in fixed strips.
 */
#include "screen/card_table_reader.h"

#include <algorithm>

#include "image/draw_outline.h"
#include "image/find_blobs.h"
#include "image/image_region.h"
#include "image/key_colour.h"
#include "image/rect_ops.h"

namespace tovel::screen {
namespace {

constexpr image::Colour kWhite = 0xFFFFFF;
constexpr image::Colour kBlack = 0x000000;
constexpr image::Colour kDiscardInkPurple = 0x885888;
constexpr image::Colour kDiscardInkBlue = 0x8A5718;
constexpr image::Colour kMeldMarkerOrange = 0x217AF4;
constexpr image::Colour kMeldInkBlack = 0x10100F;
constexpr image::Colour kMeldInkRed = 0x3E3E9F;
constexpr image::Colour kMeldIndexGrey = 0xE9E6E3;
constexpr image::Colour kNaturalCanastaMagenta = 0x8225DD;

constexpr std::int32_t kHandGlyphSet = 2010;
constexpr std::int32_t kDiscardGlyphSet = 2011;

// A raised hand card shows its top edge higher in the hand band; the upper
// row starts higher still, so both rows have a raised band of their own.
void SetHandFlags(engine::mainType& card, std::int32_t top) {
    // Tops at most 14 or from 30 to 38 count as raised, and tops below 27 count as the upper row.
    // For example, top 10 is a raised upper card, 20 a resting upper card, 34 a raised lower card
    // and 45 a resting lower card.
    card.selected = top <= 14 || (top >= 30 && top <= 38);
    card.upperRow = top < 27;
}

}  // namespace

Rect CardTableReader::FromAnchor(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) const {
    return {anchor_.x + left, anchor_.y + top, anchor_.x + right, anchor_.y + bottom};
}

std::int32_t CardTableReader::ReadDiscardRank() {
    const Rect area = FromAnchor(231, -299, 248, -285);
    const image::Colour ink =
        pixels_.CountColour(window_, kDiscardInkPurple, area, 45) != 0 ? kDiscardInkPurple : kDiscardInkBlue;
    text_.Init(window_, anchor_.x, anchor_.y, kDiscardGlyphSet);
    std::string text = text_.ReadText(area, ink, kWhite, 45, 1);
    // Dots from unmatched glyphs are removed so the letter fallback below sees the first
    // recognised character.
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    const std::int32_t number = recog::TextRecog::ParseNumber(text);
    // A digit index such as "10" returns here; a letter gives 0 from ParseNumber and falls through
    // to the letter lookup.
    if (number != 0) return number;
    // A joker on the pile is no rank the engine takes: it reads as unknown.
    return text.empty() ? 0 : engine::mainType::RankNumberOfLetter(text.front());
}

engine::CardVector CardTableReader::ReadHand() { return ReadCards(CardArea::Hand); }
engine::CardVector CardTableReader::ReadDiscardCards() { return ReadCards(CardArea::Discard); }

engine::CardVector CardTableReader::ReadCards(CardArea which) {
    const bool hand = which == CardArea::Hand;
    const Rect area = hand ? FromAnchor(-74, -141, 502, -12) : FromAnchor(211, -312, 296, -205);
    const image::BlobLimits limits = hand ? image::BlobLimits{10, 18, 60, 85} : image::BlobLimits{10, 20, 60, 85};

    // Faces are keyed to white against black, with tolerance 44 in the hand and 55 on the pile. At
    // most 52 white blobs within the size limits are kept.
    image::DibImage mask = pixels_.KeyRegion(window_, area, kWhite, kBlack, hand ? 44 : 55).image;
    std::vector<Rect> faces;
    image::FindBlobs(mask, kWhite, limits, faces, 52);

    engine::CardVector cards;
    for (const Rect& face : faces) {
        // The index sits in the face's top-left corner; the outline keeps a
        // neighbouring card's ink out of the cut.
        const Rect indexBox{face.left + 1, face.top + 1, face.left + 16, face.top + 17};
        image::DrawOutline(mask, indexBox);
        const image::DibImage index = image::CopyImageRegion(mask, indexBox);
        text_.Init(window_, anchor_.x, anchor_.y, kHandGlyphSet);
        const std::string text = text_.ReadTextFromImage(index, kBlack, kWhite, 25, 1);

        engine::mainType card;
        // Only the first recognised character is used. A card with no match or no glyph gets '.'
        // and is not added to the result.
        card.rank = text.empty() ? '.' : text.front();
        if (hand) SetHandFlags(card, face.top);
        else card.selected = face.top < 12;
        // Takes the point 9 pixels into the face from its corner and converts it from mask to
        // window coordinates by adding the area's origin.
        card.x = area.left + face.left + 9;
        card.y = area.top + face.top + 9;
        if (card.rank != '.') cards.push_back(card);
    }
    return cards;
}

std::vector<Rect> CardTableReader::FindColourBlobs(const Rect& area, image::Colour colour, int tolerance,
                                                   const image::BlobLimits& limits, std::int32_t limit) {
    image::DibImage mask = pixels_.KeyRegion(window_, area, colour, kBlack, tolerance).image;
    std::vector<Rect> blobs;
    image::FindBlobs(mask, colour, limits, blobs, limit);
    // Blobs are found in area-relative coordinates and shifted back to window coordinates here.
    for (Rect& blob : blobs) blob = image::ShiftRect(blob, area.left, area.top);
    return blobs;
}

// The drop points form a fixed column left of the melds, at the height of
// each orange marker.
std::vector<Point> CardTableReader::ReadMeldDropPoints() {
    std::vector<Point> points;
    for (const Rect& marker : FindColourBlobs(FromAnchor(-28, -348, 199, -136), kMeldMarkerOrange, 25,
                                              {15, 5, 100, 25}, 1)) {
        points.push_back({anchor_.x - 18, image::RectCentre(marker).y + 4});
    }
    return points;
}

std::vector<std::int32_t> CardTableReader::ReadMeldRanks() {
    std::vector<std::int32_t> ranks;
    for (std::int32_t k = 0; k < 12; ++k) {
        const std::int32_t rank = k + 3;
        // Strip k lies 15 pixels per row lower, plus one extra pixel every third row: k = 7 moves
        // it 105 + 2 = 107 pixels down.
        const Rect strip = image::ShiftRect(FromAnchor(-59, -324, 7, -317), 0, 15 * k + k / 3);
        const std::int64_t ink = pixels_.CountColour(window_, kMeldInkBlack, strip, 35) +
                                 pixels_.CountColour(window_, kMeldInkRed, strip, 35);
        // Threes are laid out, never melded: their row is measured but not reported.
        if (ink >= 10 && rank > 3) ranks.push_back(rank);
    }
    return ranks;
}

std::vector<Point> CardTableReader::ReadMeldCardPoints() {
    std::vector<Point> points;
    for (const Rect& index : FindColourBlobs(FromAnchor(-63, -332, 24, -136), kMeldIndexGrey, 35, {8, 11, 13, 16}, 100)) {
        points.push_back(image::RectCentre(index));
    }
    return points;
}

bool CardTableReader::NaturalCanastaMarkerShown() {
    // True as soon as one magenta blob within the size limits appears in the meld area.
    return !FindColourBlobs(FromAnchor(-63, -332, 44, -136), kNaturalCanastaMagenta, 30, {2, 3, 16, 16}, 10).empty();
}

}  // namespace tovel::screen
