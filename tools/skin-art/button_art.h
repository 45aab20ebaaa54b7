#pragma once
#include <QImage>
#include <QString>

namespace skinart {

enum class ButtonState { Normal, Hover, Pressed, Disabled };
enum class ButtonGlyph { FastForward, Stop, Play, Eye, ChevronUp, ChevronDown };

struct ButtonLook {
  QString caption;
  ButtonGlyph glyph;
};

// One 94 x 28 button picture (times scale): a rounded pale-cyan plate with
// a small glyph and the caption. Hover is brighter, pressed darker and sunk
// by a pixel, disabled grey. The corners outside the plate carry the well
// colour of the background so the picture can be copied without a mask.
QImage DrawButton(const ButtonLook& look, ButtonState state, int scale);

}  // namespace skinart
