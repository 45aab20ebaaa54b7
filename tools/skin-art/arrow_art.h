#pragma once
#include <QImage>

namespace skinart {

// The hint arrow (bitmap 158): a red arrow pointing down, 23 x 23 times
// scale, on exact white, which the display treats as transparent. Every
// pixel of the arrow itself, edges included, is guaranteed not to be exact
// white; edge pixels that are mostly background become background.
QImage DrawArrow(int scale);

}  // namespace skinart
