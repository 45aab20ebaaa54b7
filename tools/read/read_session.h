#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/bitmap.h"
#include "platform/desktop.h"

namespace tovel::tools {

// Identification as the reader runs it, call after call, until a screen is
// found or every search region has had its turn; then one scan. Returns the
// reading as tovel-read prints it.
nlohmann::ordered_json ReadOnce(platform::Desktop& desktop, bool naturalCanasta);

// The same on a saved frame: the frame is the game window's capture, the
// window at the origin and of the frame's size.
nlohmann::ordered_json ReadFrame(const platform::Bitmap& frame, bool naturalCanasta);

}  // namespace tovel::tools
