#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/bitmap.h"
#include "platform/desktop.h"

namespace tovel::tools {

// Identification as the reader runs it, call after call, until a screen is
// found or every search region has had its turn; then one scan. Returns the
// reading as tovel-read prints it. With `watchMilliseconds`, identification
// first runs every 500 ms for that long with auto-play off, as the
// assistant's heartbeat does, which lets it reset the browser's zoom and
// size the page; otherwise the browser is left as it is.
nlohmann::ordered_json ReadOnce(platform::Desktop& desktop, bool naturalCanasta, std::uint32_t watchMilliseconds = 0);

// The same on a saved frame: the frame is the game window's capture, the
// window at the origin and of the frame's size.
nlohmann::ordered_json ReadFrame(const platform::Bitmap& frame, bool naturalCanasta);

}  // namespace tovel::tools
