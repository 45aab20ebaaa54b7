#include "background_art.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "art_style.h"
#include "skin_layout.h"

namespace skinart {

namespace {

void PaintChrome(QPainter& p) {
  QLinearGradient chrome(0, 0, 0, layout::kBackground.height());
  chrome.setColorAt(0, colour::chromeTop);
  chrome.setColorAt(1, colour::chromeBottom);
  p.fillRect(QRect(QPoint(0, 0), layout::kBackground), chrome);
  // A hairline of light along the top edge reads as the window's lip.
  p.fillRect(QRectF(0, 0, layout::kBackground.width(), 1), QColor(255, 255, 255, 40));
}

void PaintTitle(QPainter& p) {
  QFont font = ArtFont(8, true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
  p.setFont(font);
  p.setPen(colour::accent);
  p.drawText(QRectF(0, 1, layout::kBackground.width(), 10), Qt::AlignCenter,
             QStringLiteral("\u2660 CANASTA TOVEL \u2665"));
}

// A rounded panel sunk into the chrome: dark rim, light lower lip.
void PaintRecess(QPainter& p, const QRectF& r, double radius, const QBrush& fill) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 38));
  p.drawRoundedRect(r.adjusted(-1, -1, 1, 1.5), radius + 1, radius + 1);
  p.setBrush(QColor(0, 0, 0, 150));
  p.drawRoundedRect(r.adjusted(-1, -1, 1, 0.5), radius + 1, radius + 1);
  p.setBrush(fill);
  p.drawRoundedRect(r, radius, radius);
}

void PaintDisplayPanel(QPainter& p) {
  const QRectF felt = layout::kFelt;
  QRadialGradient cloth(felt.center(), 150);
  cloth.setColorAt(0, colour::feltCentre);
  cloth.setColorAt(1, colour::feltEdge);
  PaintRecess(p, felt, 6, cloth);
  // Shade under the rim so the cloth looks set below the frame.
  QLinearGradient shade(0, felt.top(), 0, felt.top() + 8);
  shade.setColorAt(0, QColor(0, 0, 0, 90));
  shade.setColorAt(1, QColor(0, 0, 0, 0));
  p.setBrush(shade);
  p.drawRoundedRect(felt, 6, 6);
  // A faint watermark for the idle panel; any table picture covers it.
  p.setPen(QColor(255, 255, 255, 22));
  p.setFont(ArtFont(34, false));
  p.drawText(felt.adjusted(0, -18, 0, -18), Qt::AlignCenter,
             QStringLiteral("\u2660\u2665\u2663\u2666"));
  p.setFont(ArtFont(13, true));
  p.drawText(felt.adjusted(0, 40, 0, 40), Qt::AlignCenter, QStringLiteral("Canasta Tovel"));
  p.setPen(QColor(255, 255, 255, 55));
  p.setFont(ArtFont(7, true));
  p.drawText(QRectF(felt.left() + 6, felt.bottom() - 10, felt.width() - 12, 9),
             Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("HINT"));
}

void PaintStatisticsPanel(QPainter& p) {
  const QRectF panel = layout::kStatistics;
  QLinearGradient paper(0, panel.top(), 0, panel.bottom());
  paper.setColorAt(0, QColor(0xf0, 0xf9, 0xfb));
  paper.setColorAt(1, QColor(0xcc, 0xe6, 0xed));
  PaintRecess(p, panel, 5, paper);
  p.setPen(QPen(QColor(0x9c, 0xcb, 0xd6), 1));
  p.drawLine(QPointF(111.5, 191), QPointF(111.5, 224));
  p.setPen(QColor(0x6a, 0x9a, 0xa8));
  QFont font = ArtFont(7, true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
  p.setFont(font);
  p.drawText(QRectF(114, 218, 104, 9), Qt::AlignRight | Qt::AlignVCenter,
             QStringLiteral("STATISTICS"));
}

// The wells' fill is flat: the buttons' corners are painted in the same
// colour, so a button sits in its well without a seam.
void PaintButtonWells(QPainter& p) {
  for (const QRect& button : layout::kButtons) {
    const QRectF well = QRectF(button).adjusted(-2, -2, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 45));
    p.drawRoundedRect(well.translated(0, 1), 6, 6);
    p.setBrush(colour::well);
    p.drawRoundedRect(well, 6, 6);
  }
}

void PaintBottomBar(QPainter& p) {
  const QRectF bar = layout::kBottomBar;
  QLinearGradient dark(0, bar.top(), 0, bar.bottom());
  dark.setColorAt(0, QColor(0x0a, 0x1a, 0x24));
  dark.setColorAt(1, QColor(0x04, 0x0b, 0x10));
  p.fillRect(bar, dark);
  p.fillRect(QRectF(0, bar.top(), bar.width(), 1), QColor(0x5f, 0xc8, 0xdc, 140));
  p.fillRect(QRectF(0, bar.top() + 1, bar.width(), 1), QColor(0, 0, 0, 160));
  // Two dark readouts behind the status text and the play clock.
  const QBrush lcd(QColor(0x02, 0x07, 0x0a));
  p.setPen(QPen(QColor(0x1f, 0x44, 0x55), 1));
  p.setBrush(lcd);
  p.drawRoundedRect(QRectF(4.5, 304.5, 153, 20), 3, 3);
  p.drawRoundedRect(QRectF(163.5, 304.5, 62, 20), 3, 3);
}

}  // namespace

QImage DrawBackground(int scale) {
  QImage canvas = OpaqueCanvas(layout::kBackground, scale, colour::chromeBottom);
  ArtPainter p(canvas, scale);
  PaintChrome(p);
  PaintTitle(p);
  PaintDisplayPanel(p);
  PaintStatisticsPanel(p);
  PaintButtonWells(p);
  PaintBottomBar(p);
  return canvas;
}

}  // namespace skinart
