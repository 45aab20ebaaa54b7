// tovel-skin-art [--scale N] FOLDER: draws every skin picture into FOLDER.
// tovel-skin-art --preview FILE: writes a contact sheet of the skin to FILE.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "catalogue.h"
#include "preview.h"
#include "art_style.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: tovel-skin-art [--scale N] FOLDER\n"
                       "       tovel-skin-art --preview FILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Drawing needs fonts but no screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc == 3 && std::string(argv[1]) == "--preview") {
    if (!skinart::LoadFonts() || !skinart::DrawPreview().save(QString::fromLocal8Bit(argv[2]))) {
      std::fprintf(stderr, "tovel-skin-art: cannot write the preview\n");
      return 1;
    }
    return 0;
  }
  int scale = 1;
  QString folder;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--scale" && i + 1 < argc) {
      scale = std::atoi(argv[++i]);
    } else if (folder.isEmpty() && arg.rfind("--", 0) != 0) {
      folder = QString::fromLocal8Bit(argv[i]);
    } else {
      return Usage();
    }
  }
  if (folder.isEmpty()) return Usage();
  const QString error = skinart::WriteCatalogue(folder, scale);
  if (!error.isEmpty()) {
    std::fprintf(stderr, "tovel-skin-art: %s\n", qPrintable(error));
    return 1;
  }
  return 0;
}
