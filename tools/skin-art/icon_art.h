#pragma once
#include <QImage>

namespace skinart {

// The application icon (group icon 128) at size x size pixels with alpha:
// two fanned cards on the dialog's chrome with the red hint arrow.
QImage DrawAppIcon(int size);
// Icon 133, the sound test button: a red play triangle, 16 x 16 times scale.
QImage DrawPlayIcon(int scale);
// Icon 134, the sound browse button: an open folder, 16 x 16 times scale.
QImage DrawFolderIcon(int scale);

}  // namespace skinart
