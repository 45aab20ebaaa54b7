#pragma once
#include <QImage>

namespace skinart {

// The main dialog's background picture (bitmap 156), 227 x 328 logical
// pixels times scale: title strip, felt display panel, statistics panel,
// four button wells and the bottom status bar.
QImage DrawBackground(int scale);

}  // namespace skinart
