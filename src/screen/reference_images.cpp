/*
 * Looks reference bitmaps up by id with a linear scan of the table, and decodes the first matching
 * entry afresh on every call; PixelReader keeps the decoded results.
 */
#include "screen/reference_images.h"

#include <algorithm>

#include "screen/bmp_decode.h"

namespace tovel::screen {

std::optional<platform::Bitmap> ReferenceImages::Load(std::int32_t id) const {
    const auto entry = std::find_if(table_.begin(), table_.end(), [id](const ResourceEntry& e) { return e.id == id; });
    if (entry == table_.end() || entry->data == nullptr) return std::nullopt;
    return DecodeBmp({entry->data, entry->size});
}

}  // namespace tovel::screen
