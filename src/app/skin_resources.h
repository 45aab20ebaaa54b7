#pragma once

#include <QIcon>
#include <QImage>

#include "ui/skin_dialog.h"

namespace tovel::app {

// The skin's pictures, built into the program so it runs from any folder.
// A picture that is missing comes back null; the window then draws without
// it rather than refusing to start.
ui::SkinPictures LoadSkinPictures();
QImage LoadSkinImage(const char* fileName);
// The application icon in every size drawn (128_app_icon_*.png), read
// when a size is asked for, not kept.
QIcon LoadAppIcon();

}  // namespace tovel::app
