#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/bitmap.h"
#include "screen/resource_entry.h"

namespace tovel::screen {

// The program's reference bitmaps, addressed by numeric id. By default the
// ones compiled in from res/; tests hand in a table of their own. The table's
// bytes must outlive this object.
class ReferenceImages {
public:
    explicit ReferenceImages(std::span<const ResourceEntry> table = EmbeddedResources()) : table_(table) {}

    // The bitmap of `id`, decoded afresh; nullopt when there is no such
    // resource or it is not a readable 24- or 32-bit BMP.
    std::optional<platform::Bitmap> Load(std::int32_t id) const;

private:
    std::span<const ResourceEntry> table_;
};

}  // namespace tovel::screen
