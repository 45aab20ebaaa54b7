/*
 * Converts a glyph image into run-length rows, and the rows into the table's integer form.
 * EncodeGlyph closes a run wherever a pixel's ink state changes, and ToTableForm appends kRowEnd
 * after each row and the terminator last, the layout that WalkTemplate reads.
 */
#include "recog/run_length_glyph.h"

#include "image/image_region.h"
#include "image/top_down_view.h"
#include "recog/glyph_table.h"

namespace tovel::recog {

RunLengthGlyph EncodeGlyph(const image::DibImage& glyph, image::Colour ink) {
    RunLengthGlyph out;
    if (!glyph.IsValid()) return out;
    // Other depths are converted to 24 bits first, because the scan steps 3 bytes per pixel.
    if (glyph.GetBpp() != 24) return EncodeGlyph(image::To24Bit(glyph), ink);
    const image::TopDownView view(glyph);
    out.rows.resize(static_cast<std::size_t>(view.Height()));
    for (std::int32_t y = 0; y < view.Height(); ++y) {
        std::vector<std::int32_t>& runs = out.rows[static_cast<std::size_t>(y)];
        const std::uint8_t* p = view.Row(y);
        bool inInk = false;
        std::int32_t run = 0;
        for (std::int32_t x = 0; x < view.Width(); ++x, p += 3) {
            const bool isInk = image::IsExactly(p, ink);
            // inInk starts false, so a row beginning with ink first pushes a background run of 0.
            // Example: ink, ink, background gives {0, 2, 1}.
            if (isInk != inInk) {
                runs.push_back(run);
                run = 0;
                inInk = isInk;
            }
            ++run;
            out.ink += isInk;
        }
        runs.push_back(run);
    }
    return out;
}

std::vector<std::int32_t> ToTableForm(const RunLengthGlyph& glyph, std::int32_t terminator) {
    std::vector<std::int32_t> out;
    for (const auto& row : glyph.rows) {
        out.insert(out.end(), row.begin(), row.end());
        out.push_back(kRowEnd);
    }
    out.push_back(terminator);
    return out;
}

}  // namespace tovel::recog
