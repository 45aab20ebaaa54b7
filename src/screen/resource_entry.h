#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tovel::screen {

// One bitmap resource compiled into the program: the bytes of a BMP file.
struct ResourceEntry {
    std::int32_t id = 0;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

// Every res/<id>.bmp of the source tree, sorted by file name; empty when
// there are none. Defined by the source generated at build time.
std::span<const ResourceEntry> EmbeddedResources();

}  // namespace tovel::screen
