#include "ui/skin_dialog.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <utility>

namespace tovel::ui {
namespace {

// The picture buttons are made 94 x 28.
constexpr QSize kButtonSize(94, 28);

}  // namespace

QFont SkinTextFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);  // 10 pt at 96 dpi
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

CSkinDialog::CSkinDialog(SkinPictures pictures, QWidget* parent)
    : QDialog(parent),
      pictures_(std::move(pictures)),
      textFont_(SkinTextFont()),
      autoPlay_(this),
      playHint_(this),
      showHint_(this),
      collapse_(this) {
    // The background covers the whole client area; nothing below it needs
    // painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (!pictures_.background.isNull()) resize(pictures_.background.size());
    layout_.Resize(size());
    for (CBitmapBtn* button : {&autoPlay_, &playHint_, &showHint_, &collapse_}) {
        button->resize(kButtonSize);
    }
    // Enter presses Show Hint.
    showHint_.setDefault(true);
    autoPlay_.LoadBitmaps(pictures_.autoPlay);
    playHint_.LoadBitmaps(pictures_.playHint);
    showHint_.LoadBitmaps(pictures_.showHint);
    collapse_.LoadBitmaps(pictures_.collapse);
}

bool CSkinDialog::SetSkinText(int field, const QString& text, bool redraw) {
    if (!IsSkinField(field)) return false;
    texts_[static_cast<std::size_t>(field)] = text;
    if (redraw) update(layout_.Rect(field));
    return true;
}

QString CSkinDialog::SkinText(int field) const {
    return IsSkinField(field) ? texts_[static_cast<std::size_t>(field)] : QString();
}

QRect CSkinDialog::SkinTextRect(int field) const {
    return IsSkinField(field) ? layout_.Rect(field) : QRect();
}

void CSkinDialog::ShowAutoPlayState(bool on) {
    autoPlay_.LoadBitmaps(on ? pictures_.stop : pictures_.autoPlay);
    playHint_.setEnabled(!on);
    showHint_.setEnabled(!on && expanded_);
    update();
}

void CSkinDialog::ShowExpandedState(bool expanded) {
    expanded_ = expanded;
    collapse_.LoadBitmaps(expanded ? pictures_.collapse : pictures_.expand);
    update();
}

void CSkinDialog::SetCollapsedOffset(int rows) {
    collapsedOffset_ = std::max(rows, 0);
    if (!expanded_) update();
}

void CSkinDialog::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    // Wherever the window is larger than what is left of the picture.
    painter.fillRect(rect(), palette().window());
    const int row = BackgroundSourceRow(expanded_, collapsedOffset_);
    painter.drawPixmap(QPoint(0, 0), pictures_.background, QRect(QPoint(0, row), size()));

    painter.setFont(textFont_);
    for (int field = 0; field < kSkinFieldCount; ++field) {
        const QString& text = texts_[static_cast<std::size_t>(field)];
        if (text.isEmpty()) continue;
        painter.setPen(SkinFieldColor(field));
        painter.drawText(layout_.Rect(field), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         text);
    }
}

void CSkinDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (layout_.Resize(event->size())) update();
}

}  // namespace tovel::ui
