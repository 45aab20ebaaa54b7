#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <vector>

#include "art_style.h"
#include "background_art.h"
#include "catalogue.h"

namespace {

const QString kSkinDir = QStringLiteral(TOVEL_SKIN_DIR);

QImage Committed(const QString& name) { return QImage(QDir(kSkinDir).filePath(name)); }

QStringList PngNames(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
}

// Pixels compared in one format, so PNG colour types do not matter.
bool SamePixels(const QImage& a, const QImage& b) {
  return a.size() == b.size() &&
         a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

TEST(SkinArt, CommittedPicturesAreWhatTheToolDraws) {
  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  ASSERT_EQ(skinart::WriteCatalogue(out.path(), 1), QString());
  const QStringList made = PngNames(out.path());
  ASSERT_FALSE(made.isEmpty());
  // No picture missing from the repository and none left over from an
  // older catalogue.
  EXPECT_EQ(PngNames(kSkinDir), made);
  for (const QString& name : made) {
    const QImage committed = Committed(name);
    ASSERT_FALSE(committed.isNull()) << name.toStdString();
    EXPECT_TRUE(SamePixels(committed, QImage(QDir(out.path()).filePath(name))))
        << name.toStdString() << " differs from the tool's output; rerun tovel-skin-art";
  }
}

struct SizedRole {
  const char* file;
  int width, height;
};

// Sizes the dialog's layout depends on: background, all 24 button pictures,
// the hint arrow, the icons.
const std::vector<SizedRole> kRoles = {
    {"156_background.png", 227, 328},
    {"150_autoplay_normal.png", 94, 28}, {"151_autoplay_hover.png", 94, 28},
    {"152_autoplay_pressed.png", 94, 28}, {"164_autoplay_disabled.png", 94, 28},
    {"153_stop_normal.png", 94, 28}, {"154_stop_hover.png", 94, 28},
    {"155_stop_pressed.png", 94, 28}, {"159_stop_disabled.png", 94, 28},
    {"144_play_hint_normal.png", 94, 28}, {"145_play_hint_hover.png", 94, 28},
    {"146_play_hint_pressed.png", 94, 28}, {"162_play_hint_disabled.png", 94, 28},
    {"147_show_hint_normal.png", 94, 28}, {"148_show_hint_hover.png", 94, 28},
    {"149_show_hint_pressed.png", 94, 28}, {"163_show_hint_disabled.png", 94, 28},
    {"138_collapse_normal.png", 94, 28}, {"139_collapse_hover.png", 94, 28},
    {"140_collapse_pressed.png", 94, 28}, {"160_collapse_disabled.png", 94, 28},
    {"141_expand_normal.png", 94, 28}, {"142_expand_hover.png", 94, 28},
    {"143_expand_pressed.png", 94, 28}, {"161_expand_disabled.png", 94, 28},
    {"158_arrow.png", 23, 23},
    {"133_play.png", 16, 16}, {"134_folder.png", 16, 16},
    {"128_app_icon_16.png", 16, 16}, {"128_app_icon_32.png", 32, 32},
    {"128_app_icon_48.png", 48, 48}, {"128_app_icon_64.png", 64, 64},
    {"128_app_icon_128.png", 128, 128}, {"128_app_icon_256.png", 256, 256},
};

TEST(SkinArt, EachPictureHasItsRolesSize) {
  for (const SizedRole& role : kRoles) {
    const QImage image = Committed(QString::fromLatin1(role.file));
    ASSERT_FALSE(image.isNull()) << role.file;
    EXPECT_EQ(image.size(), QSize(role.width, role.height)) << role.file;
  }
}

TEST(SkinArt, ButtonStatesOfASetDifferAndTheSetsDiffer) {
  const char* sets[][4] = {
      {"150_autoplay_normal", "151_autoplay_hover", "152_autoplay_pressed", "164_autoplay_disabled"},
      {"153_stop_normal", "154_stop_hover", "155_stop_pressed", "159_stop_disabled"},
      {"144_play_hint_normal", "145_play_hint_hover", "146_play_hint_pressed", "162_play_hint_disabled"},
      {"147_show_hint_normal", "148_show_hint_hover", "149_show_hint_pressed", "163_show_hint_disabled"},
      {"138_collapse_normal", "139_collapse_hover", "140_collapse_pressed", "160_collapse_disabled"},
      {"141_expand_normal", "142_expand_hover", "143_expand_pressed", "161_expand_disabled"},
  };
  std::vector<QImage> all;
  for (const auto& set : sets) {
    for (const char* state : set) all.push_back(Committed(QString::fromLatin1(state) + ".png"));
  }
  for (size_t i = 0; i < all.size(); ++i) {
    for (size_t j = i + 1; j < all.size(); ++j) {
      EXPECT_FALSE(SamePixels(all[i], all[j])) << "pictures " << i << " and " << j << " are equal";
    }
  }
}

// A button is copied without a mask over its well: its corner pixels must be
// the well's colour or a seam shows.
TEST(SkinArt, ButtonCornersMatchTheWellsUnderThem) {
  const QImage background = Committed(QStringLiteral("156_background.png"));
  const QImage button = Committed(QStringLiteral("147_show_hint_normal.png"));
  const QPoint places[] = {{15, 235}, {15, 267}, {118, 235}, {118, 267}};
  const QPoint corners[] = {{0, 0}, {93, 0}, {0, 27}, {93, 27}};
  for (const QPoint& place : places) {
    for (const QPoint& corner : corners) {
      EXPECT_EQ(background.pixel(place + corner), button.pixel(corner))
          << "button at " << place.x() << "," << place.y() << " corner " << corner.x() << ","
          << corner.y();
    }
  }
}

// White is the arrow's transparent colour. The arrow is hollow so that the
// rank the hint display writes at the marked point (the picture's (12, 12))
// shows through it: white must fill the rank's box, the rim around it must
// be closed (no gap lets the felt into the rank's ground), and the tip must
// end above the labels of the row below.
TEST(SkinArt, ArrowLeavesTheRankItPointsAtReadable) {
  const QImage arrow = Committed(QStringLiteral("158_arrow.png")).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(arrow.size(), QSize(23, 23));
  const auto white = [&arrow](int x, int y) { return (arrow.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu; };
  // The rank's glyph: 14-pixel bold text centred on the marked point.
  const QRect rank(8, 7, 8, 10);
  for (int y = rank.top(); y <= rank.bottom(); ++y) {
    for (int x = rank.left(); x <= rank.right(); ++x) EXPECT_TRUE(white(x, y)) << "rank covered at " << x << "," << y;
  }
  // Flood the outside from the border through white: it must not reach the
  // inside, or the arrow's window is open.
  std::vector<bool> reached(23 * 23, false);
  std::vector<QPoint> todo;
  for (int i = 0; i < 23; ++i) {
    for (const QPoint& edge : {QPoint(i, 0), QPoint(i, 22), QPoint(0, i), QPoint(22, i)}) todo.push_back(edge);
  }
  while (!todo.empty()) {
    const QPoint at = todo.back();
    todo.pop_back();
    if (at.x() < 0 || at.y() < 0 || at.x() > 22 || at.y() > 22) continue;
    const int k = at.y() * 23 + at.x();
    if (reached[k] || !white(at.x(), at.y())) continue;
    reached[k] = true;
    todo.insert(todo.end(), {at + QPoint(1, 0), at - QPoint(1, 0), at + QPoint(0, 1), at - QPoint(0, 1)});
  }
  EXPECT_FALSE(reached[12 * 23 + 12]) << "the rim around the rank is open";
  int lowest = -1, opaque = 0;
  for (int y = 0; y < 23; ++y) {
    for (int x = 0; x < 23; ++x) {
      if (white(x, y)) continue;
      ++opaque;
      lowest = y;
    }
  }
  EXPECT_LE(lowest, 20) << "the tip reaches into the row below";
  EXPECT_GT(opaque, 60);
  const QRgb rim = arrow.pixel(6, 6);
  EXPECT_GT(qRed(rim), 2 * qGreen(rim)) << "the arrow is red";
}

double MeanLuminance(const QImage& image, const QRect& area) {
  double sum = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) sum += qGray(image.pixel(x, y));
  }
  return sum / (area.width() * area.height());
}

// The dialog writes fields 0 and 1 in white and 2 to 5 in black straight onto
// the background; each needs a ground it can be read on.
TEST(SkinArt, EachTextFieldHasAReadableGround) {
  const QImage background = Committed(QStringLiteral("156_background.png"));
  ASSERT_EQ(background.size(), QSize(227, 328));
  const int w = 227, h = 328;
  struct Field {
    int number;
    QRect area;
    bool whiteText;
  };
  const Field fields[] = {
      {0, QRect(QPoint(9, h - 22), QPoint(w - 75, h - 5)), true},
      {1, QRect(QPoint(w - 59, h - 22), QPoint(w - 1, h - 7)), true},
      {2, QRect(QPoint(w - 218, h - 138), QPoint(w - 116, h - 125)), false},
      {3, QRect(QPoint(w - 115, h - 138), QPoint(w - 5, h - 125)), false},
      {4, QRect(QPoint(w - 218, h - 120), QPoint(w - 116, h - 105)), false},
      {5, QRect(QPoint(w - 115, h - 125), QPoint(w - 5, h - 110)), false},
  };
  for (const Field& field : fields) {
    const double mean = MeanLuminance(background, field.area);
    if (field.whiteText) {
      EXPECT_LT(mean, 50) << "field " << field.number;
    } else {
      EXPECT_GT(mean, 190) << "field " << field.number;
    }
  }
}

// The hint display draws the table picture from (9, 17), up to 210 x 160,
// over the background; the felt must lie under all of it.
TEST(SkinArt, FeltLiesUnderTheTablePicture) {
  const QImage background = Committed(QStringLiteral("156_background.png"));
  const QPoint probes[] = {{9, 17}, {218, 17}, {9, 176}, {218, 176}, {113, 96}};
  for (const QPoint& at : probes) {
    const QRgb pixel = background.pixel(at);
    EXPECT_GT(qGreen(pixel), qRed(pixel) + 20) << at.x() << "," << at.y();
    EXPECT_GT(qGreen(pixel), qBlue(pixel) + 10) << at.x() << "," << at.y();
  }
}

TEST(SkinArt, ScaleMultipliesThePixelSize) {
  ASSERT_TRUE(skinart::LoadFonts());
  EXPECT_EQ(skinart::DrawBackground(2).size(), QSize(454, 656));
}

TEST(SkinArt, WritingRefusesBadScaleAndMissingFolder) {
  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  EXPECT_NE(skinart::WriteCatalogue(out.path(), 0), QString());
  EXPECT_NE(skinart::WriteCatalogue(out.filePath(QStringLiteral("missing")), 1), QString());
  EXPECT_TRUE(PngNames(out.path()).isEmpty());
}

}  // namespace
