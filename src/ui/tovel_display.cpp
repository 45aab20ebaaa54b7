#include "ui/tovel_display.h"

#include <QFont>
#include <QPainter>
#include <cstdint>
#include <utility>

#include "image/image_region.h"
#include "image/pixel_rows.h"
#include "image/top_down_view.h"

namespace tovel::ui {
namespace {

constexpr int kLabelHalf = 5;
constexpr int kSuitDrop = 20;
constexpr int kLabelFontPixels = 14;
constexpr int kLabelFlags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip;
constexpr int kNoticeFontPixels = 12;
constexpr int kNoticeMargin = 10;
// Light ink on a darkened plate: the panel is a dark green with a faint
// emblem, which dark text would sink into.
constexpr QRgb kNoticeInk = 0xFFF2F5EC;
constexpr QRgb kNoticePlate = 0x8C000000;
constexpr int kNoticePadding = 6;

// The snapshot as a picture with its white made transparent, in one pass
// over the image's own rows: this runs on every paint that shows it, and
// the picture is not kept between paints (it would hold the better part of
// a megabyte while the window only watches). Null for an empty snapshot.
CTransBmp MaskedPicture(const image::DibImage& dib) {
    if (!dib.IsValid()) return {};
    if (dib.GetBpp() != 24) return MaskedPicture(image::To24Bit(dib));
    const image::TopDownView view(dib);
    const int width = view.Width();
    QImage picture(width, view.Height(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < view.Height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        image::UnpackBgrRow(view.Row(y), line, width);
        for (int x = 0; x < width; ++x) line[x] = CTransBmp::MaskedPixel(line[x]);
    }
    return CTransBmp::FromMasked(std::move(picture));
}

QPoint ToQPoint(Point p) { return {p.x, p.y}; }

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Black text in an opaque white cell, centred on the box.
void DrawLabel(QPainter& painter, const QRect& box, char c) {
    const QString text(QChar::fromLatin1(c));
    painter.fillRect(painter.fontMetrics().boundingRect(box, kLabelFlags, text), Qt::white);
    painter.drawText(box, kLabelFlags, text);
}

}  // namespace

TovelDisplay::TovelDisplay(const HintSource& source, QImage background, QImage arrow, QWidget* parent)
    : QWidget(parent), source_(source), background_(std::move(background)), arrow_(arrow), model_(source) {
    // Every paint covers the whole panel; erasing first would only flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TovelDisplay::SetScreenFlags(const engine::StatusLine& statusLine) {
    // Paints only draw, however often the window system asks for one; the
    // hint moves on with the readings.
    if (model_.SetScreenFlags(statusLine)) update();
}

void TovelDisplay::ShowNotice(play::Notice notice) {
    model_.ShowNotice(notice);
    setToolTip(ToQString(play::NoticeText(notice)));
    update();
}

void TovelDisplay::SetHint(const engine::ActionList& actions) {
    if (model_.SetHint(actions)) update();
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
    if (model_.CurrentNotice() != play::Notice::kNone) {
        DrawNotice(painter);
        return;
    }
    const PaintPlan plan = model_.Plan();
    if (plan.picture == Picture::kElement) DrawElement(painter, plan);
    if (plan.picture == Picture::kTable) DrawTable(painter, plan);
    if (plan.CardLabels()) {
        DrawCardLabels(painter, source_.Hand());
        DrawCardLabels(painter, source_.DiscardCards());
    }
    for (Point corner : plan.arrows) arrow_.Draw(painter, corner.x, corner.y);
}

const QImage& TovelDisplay::ShownPicture(const PaintPlan& plan) {
    return kept_.For(model_, plan, [&] {
        if (plan.picture == Picture::kElement) return MaskedPicture(source_.ElementSnapshot(plan.elementSlot)).Image();
        // The miniature drawn onto nothing (fully transparent) holds exactly
        // what drawing the picture stretched onto the panel would add to it.
        const CTransBmp table = MaskedPicture(source_.TableSnapshot());
        const Size size = TablePictureSize(source_.TableSnapshotArea());
        QImage miniature;
        if (!table.IsNull() && size.width > 0 && size.height > 0) {
            miniature = QImage(size.width, size.height, QImage::Format_ARGB32_Premultiplied);
            miniature.fill(Qt::transparent);
            QPainter painter(&miniature);
            table.DrawStretched(painter, 0, 0, size.width, size.height);
        }
        return miniature;
    });
}

void TovelDisplay::DrawElement(QPainter& painter, const PaintPlan& plan) {
    // Board reading takes the picture in the scan that flags the element;
    // should it still be missing, the panel just shows no picture.
    const QImage& picture = ShownPicture(plan);
    if (picture.isNull()) return;
    const Point at = ElementPosition(plan.elementSlot);
    painter.drawImage(QPoint(at.x, at.y), picture);
}

void TovelDisplay::DrawTable(QPainter& painter, const PaintPlan& plan) {
    // Before the first card-table scan there is no picture to show.
    const QImage& table = ShownPicture(plan);
    if (!table.isNull()) painter.drawImage(ToQPoint(kTableOrigin), table);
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

void TovelDisplay::DrawNotice(QPainter& painter) const {
    const std::string_view text = play::NoticeText(model_.CurrentNotice());
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(kNoticeFontPixels);
    painter.setFont(font);
    const QRect room = rect().adjusted(kNoticeMargin, kNoticeMargin, -kNoticeMargin, -kNoticeMargin);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    const QString words = ToQString(text);
    const QRect used = painter.fontMetrics().boundingRect(room, flags, words);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kNoticePlate));
    painter.drawRoundedRect(used.adjusted(-kNoticePadding, -kNoticePadding, kNoticePadding, kNoticePadding), 4, 4);
    painter.setPen(QColor(kNoticeInk));
    painter.drawText(room, flags, words);
    painter.restore();
}

}  // namespace tovel::ui
