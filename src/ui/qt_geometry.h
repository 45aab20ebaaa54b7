#pragma once

#include <QColor>
#include <QRect>
#include <QSize>

#include "geometry/geometry.h"
#include "ui_rules/skin_layout.h"

// The shared rules speak in their own small types; the Qt window turns them
// into Qt's at the point of drawing.
namespace tovel::ui {

inline QRect ToQRect(const TextBox& box) { return QRect(box.left, box.top, box.Width(), box.Height()); }
// `r` is inclusive of its right and bottom edges.
inline QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
inline QColor ToQColor(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }
inline Size FromQSize(QSize size) { return Size{size.width(), size.height()}; }
inline QSize ToQSize(Size size) { return QSize(size.width, size.height); }

}  // namespace tovel::ui
