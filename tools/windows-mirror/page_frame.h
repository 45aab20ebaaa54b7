// One picture of the page as the window draws it: 32-bit pixels in the byte
// order a top-down DIB wants (blue, green, red, unused), exactly the values
// the page drew. The relay decodes the browser's PNG pictures into this.
#pragma once

#include <cstdint>
#include <vector>

namespace mirror {

struct PageFrame {
  std::uint32_t sequence = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgrx;  // width * height * 4 bytes, rows top first
};

}  // namespace mirror
