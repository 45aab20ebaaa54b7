#include "ui/tovel_display.h"

#include <QFont>
#include <QPainter>
#include <utility>

namespace tovel::ui {
namespace {

constexpr QRgb kWhite = 0xFFFFFFu;
constexpr int kLabelHalf = 5;
constexpr int kSuitDrop = 20;
constexpr int kLabelFontPixels = 14;
constexpr int kLabelFlags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip;

// White is the transparent colour of every picture the panel draws over
// its background. Kept local until the shared transparent-bitmap class
// exists.
QImage KeyOutWhite(const QImage& image) {
    QImage keyed = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            if ((line[x] & kWhite) == kWhite) line[x] = 0;
        }
    }
    return keyed;
}

// A null image for an empty snapshot.
QImage ToKeyedImage(const image::DibImage& dib) {
    const auto bitmap = dib.ToBitmapHandle();
    if (!bitmap || bitmap->Empty()) return {};
    QImage image(bitmap->width, bitmap->height, QImage::Format_ARGB32);
    for (int y = 0; y < bitmap->height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap->width; ++x) {
            const QRgb rgb = bitmap->At(x, y) & kWhite;
            line[x] = rgb == kWhite ? 0 : (0xFF000000u | rgb);
        }
    }
    return image;
}

QPoint ToQPoint(Point p) { return {p.x, p.y}; }

// Black text in an opaque white cell, centred on the box.
void DrawLabel(QPainter& painter, const QRect& box, char c) {
    const QString text(QChar::fromLatin1(c));
    painter.fillRect(painter.fontMetrics().boundingRect(box, kLabelFlags, text), Qt::white);
    painter.drawText(box, kLabelFlags, text);
}

}  // namespace

TovelDisplay::TovelDisplay(const HintSource& source, QImage background, QImage arrow, QWidget* parent)
    : QWidget(parent), source_(source), background_(std::move(background)), arrow_(KeyOutWhite(arrow)) {
    // Every paint covers the whole panel; erasing first would only flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TovelDisplay::SetScreenFlags(const engine::StatusLine& statusLine) {
    flags_ = statusLine.ToString();
    update();
}

void TovelDisplay::SetHint(const engine::ActionList& actions) {
    state_.SetHint(actions, source_.ClickPoint(), source_.ShiftClickPoint(), source_.TableSnapshotArea());
    update();
}

void TovelDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (background_.isNull()) {
        painter.fillRect(rect(), palette().window());
    } else {
        painter.fillRect(rect(), Qt::black);  // beyond the background's edge
        painter.drawImage(QPoint(0, 0), background_,
                          QRect(ToQPoint(kBackgroundOrigin), size()));
    }
    const PaintPlan plan = state_.Paint(flags_, source_.AlwaysHint());
    if (plan.picture == Picture::kElement) DrawElement(painter, plan.elementSlot);
    if (plan.picture == Picture::kTable) DrawTable(painter);
    if (plan.CardLabels()) {
        DrawCardLabels(painter, source_.Hand());
        DrawCardLabels(painter, source_.DiscardCards());
    }
    for (Point corner : plan.arrows) painter.drawImage(ToQPoint(corner), arrow_);
}

void TovelDisplay::DrawElement(QPainter& painter, std::size_t slot) const {
    // Board reading takes the picture in the scan that flags the element;
    // should it still be missing, the panel just shows no picture.
    const QImage picture = ToKeyedImage(source_.ElementSnapshot(slot));
    if (!picture.isNull()) painter.drawImage(ToQPoint(ElementPosition(slot)), picture);
}

void TovelDisplay::DrawTable(QPainter& painter) const {
    // Before the first card-table scan there is no picture to show.
    const QImage table = ToKeyedImage(source_.TableSnapshot());
    if (table.isNull()) return;
    const Size size = TablePictureSize(source_.TableSnapshotArea());
    if (size.width <= 0 || size.height <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(ToQPoint(kTableOrigin), QSize(size.width, size.height)), table);
    painter.restore();
}

void TovelDisplay::DrawCardLabels(QPainter& painter, const engine::CardVector& cards) const {
    if (cards.empty()) return;
    painter.save();
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kLabelFontPixels);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const Rect area = source_.TableSnapshotArea();
    for (const engine::mainType& card : cards) {
        const Point at = MapWindowPoint(area, {card.x, card.y});
        const QRect box(at.x - kLabelHalf, at.y - kLabelHalf, 2 * kLabelHalf, 2 * kLabelHalf);
        DrawLabel(painter, box, card.rank);
        DrawLabel(painter, box.translated(0, kSuitDrop), card.suit);
    }
    painter.restore();
}

}  // namespace tovel::ui
