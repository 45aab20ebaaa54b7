#pragma once
#include <QImage>

namespace skinart {

// A contact sheet for eyeballing the skin: the expanded and collapsed dialog
// composed as the program lays it out (buttons at their places, sample texts
// in the six fields, an arrow on the display), every button state, the
// arrow and the icons. Not part of the program's pictures.
QImage DrawPreview();

}  // namespace skinart
