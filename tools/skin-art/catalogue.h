#pragma once
// Every picture the skin uses: its file name under res/skin/ and how to draw
// it. File names start with the picture's resource id.
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

namespace skinart {

struct Picture {
  QString fileName;
  std::function<QImage()> draw;
};

// All pictures at scale (1 = the sizes the dialog lays out; 2 = twice as
// many pixels each way, same drawing). Order is fixed.
std::vector<Picture> Catalogue(int scale);

// Draws every picture into folder (which must exist) as PNG. Returns an
// empty string on success, otherwise what went wrong.
QString WriteCatalogue(const QString& folder, int scale);

}  // namespace skinart
