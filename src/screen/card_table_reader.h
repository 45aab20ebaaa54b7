#pragma once

#include <cstdint>
#include <vector>

#include "engine/table_reading.h"
#include "image/find_blobs.h"
#include "geometry/geometry.h"
#include "platform/desktop.h"
#include "recog/text_recog.h"
#include "screen/pixel_reader.h"

namespace tovel::screen {

// The readings of the card table, each a fixed rectangle from the anchor of
// the current window snapshot. Every one leaves a complete result behind:
// nothing is reported as an error, an unreadable card is dropped and missing
// blobs give empty lists.
class CardTableReader {
public:
    CardTableReader(PixelReader& pixels, recog::TextRecog& text) : pixels_(pixels), text_(text) {}

    void SetPosition(platform::WindowId window, Point anchor) {
        window_ = window;
        anchor_ = anchor;
    }

    // Rank number of the top discard card from its printed index; 0 when
    // nothing could be read.
    std::int32_t ReadDiscardRank();
    engine::CardVector ReadHand();
    engine::CardVector ReadDiscardCards();
    std::vector<Point> ReadMeldDropPoints();
    std::vector<std::int32_t> ReadMeldRanks();
    std::vector<Point> ReadMeldCardPoints();
    bool NaturalCanastaMarkerShown();

private:
    enum class CardArea { Hand, Discard };
    engine::CardVector ReadCards(CardArea area);
    std::vector<Rect> FindColourBlobs(const Rect& area, image::Colour colour, int tolerance,
                                      const image::BlobLimits& limits, std::int32_t limit);
    Rect FromAnchor(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) const;

    PixelReader& pixels_;
    recog::TextRecog& text_;
    platform::WindowId window_ = platform::kNoWindow;
    Point anchor_;
};

}  // namespace tovel::screen
