/*
 * Lists every skin picture as a file name paired with a drawing callback, and writes them all as
 * PNG files. `Catalogue` only builds the list; nothing is drawn until `WriteCatalogue` calls each
 * callback. File names begin with the picture's bitmap number. `WriteCatalogue` checks the scale,
 * the fonts and the folder before drawing anything. It returns an empty string on success, or the
 * first error as a message.
 */
#include "catalogue.h"

#include <QDir>

#include "arrow_art.h"
#include "art_style.h"
#include "background_art.h"
#include "button_art.h"
#include "icon_art.h"

namespace skinart {

namespace {

struct ButtonSet {
  const char* name;
  ButtonLook look;
  // The order must match `kStates` and `kStateNames`, which are indexed by the same `s`.
  int ids[4];  // normal, hover, pressed, disabled
};

const ButtonSet kButtonSets[] = {
    {"autoplay", {QStringLiteral("Autoplay"), ButtonGlyph::FastForward}, {150, 151, 152, 164}},
    {"stop", {QStringLiteral("Stop"), ButtonGlyph::Stop}, {153, 154, 155, 159}},
    {"play_hint", {QStringLiteral("Play Hint"), ButtonGlyph::Play}, {144, 145, 146, 162}},
    {"show_hint", {QStringLiteral("Show Hint"), ButtonGlyph::Eye}, {147, 148, 149, 163}},
    {"collapse", {QStringLiteral("Collapse"), ButtonGlyph::ChevronUp}, {138, 139, 140, 160}},
    {"expand", {QStringLiteral("Expand"), ButtonGlyph::ChevronDown}, {141, 142, 143, 161}},
};

constexpr ButtonState kStates[] = {ButtonState::Normal, ButtonState::Hover, ButtonState::Pressed,
                                   ButtonState::Disabled};
constexpr const char* kStateNames[] = {"normal", "hover", "pressed", "disabled"};
constexpr int kAppIconSizes[] = {16, 32, 48, 64, 128, 256};

}  // namespace

std::vector<Picture> Catalogue(int scale) {
  std::vector<Picture> pictures;
  pictures.push_back({QStringLiteral("156_background.png"), [scale] { return DrawBackground(scale); }});
  for (const ButtonSet& set : kButtonSets) {
    for (int s = 0; s < 4; ++s) {
      // For example, the autoplay set at `s` 0 gives `150_autoplay_normal.png`.
      const QString name = QStringLiteral("%1_%2_%3.png")
                               .arg(set.ids[s])
                               .arg(QLatin1String(set.name), QLatin1String(kStateNames[s]));
      // Copies are captured by value, so each callback still holds them after the loop moves on.
      const ButtonLook look = set.look;
      const ButtonState state = kStates[s];
      pictures.push_back({name, [look, state, scale] { return DrawButton(look, state, scale); }});
    }
  }
  pictures.push_back({QStringLiteral("158_arrow.png"), [scale] { return DrawArrow(scale); }});
  for (int size : kAppIconSizes) {
    // The name keeps the logical size, while the image is `size` times `scale` pixels; at scale 2,
    // `128_app_icon_256.png` is 512 pixels.
    pictures.push_back({QStringLiteral("128_app_icon_%1.png").arg(size),
                        [size, scale] { return DrawAppIcon(size * scale); }});
  }
  pictures.push_back({QStringLiteral("133_play.png"), [scale] { return DrawPlayIcon(scale); }});
  pictures.push_back({QStringLiteral("134_folder.png"), [scale] { return DrawFolderIcon(scale); }});
  return pictures;
}

QString WriteCatalogue(const QString& folder, int scale) {
  if (scale < 1) return QStringLiteral("scale must be 1 or more");
  // Fonts must be loaded before any drawing, or text would use whatever font the platform falls
  // back to.
  if (!LoadFonts()) return QStringLiteral("DejaVu Sans fonts not found (package fonts-dejavu-core)");
  const QDir dir(folder);
  if (!dir.exists()) return QStringLiteral("no such folder: ") + folder;
  for (const Picture& picture : Catalogue(scale)) {
    const QString path = dir.filePath(picture.fileName);
    // Stops at the first failed save; files already written stay in the folder.
    if (!picture.draw().save(path, "PNG")) return QStringLiteral("cannot write ") + path;
  }
  return {};
}

}  // namespace skinart
