/*
 * Base of the skinned main window. The dialog holds the pictures, texts and buttons, while an
 * inner client widget below the optional menu bar paints through PaintClient and passes its size
 * changes to the field layout. SetClientSize fixes the window at the client size plus the bar's
 * height and places the parts at once; later resizes go through resizeEvent. The auto-play,
 * expanded, offset and text setters store their value and ask the client to repaint.
 */
#include "ui/skin_dialog.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <utility>

#include "ui/qt_geometry.h"
#include "ui_rules/main_dialog_layout.h"

namespace tovel::ui {
QFont SkinTextFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);  // 10 pt at 96 dpi
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

CSkinDialog::Client::Client(CSkinDialog& owner) : QWidget(&owner), owner_(owner) {
    // The background covers the whole client area; nothing below it needs
    // painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CSkinDialog::Client::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    owner_.PaintClient(painter);
}

void CSkinDialog::Client::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resize answers false for an unchanged size or a zero-height client, so only a real change of
    // the field rectangles repaints.
    if (owner_.layout_.Resize(FromQSize(event->size()))) update();
}

CSkinDialog::CSkinDialog(SkinPictures pictures, QWidget* parent)
    : QDialog(parent),
      pictures_(std::move(pictures)),
      textFont_(SkinTextFont()),
      client_(*this),
      autoPlay_(&client_),
      playHint_(&client_),
      showHint_(&client_),
      collapse_(&client_) {
    // Without a background picture no fixed size is set; the client just takes the dialog's
    // current size.
    if (!pictures_.background.isNull()) SetClientSize(pictures_.background.size());
    else client_.resize(size());
    // Fills the field rectangles now, so SkinTextRect and SetSkinText's redraw have positions
    // before the window is first shown.
    layout_.Resize(FromQSize(client_.size()));
    for (CBitmapBtn* button : {&autoPlay_, &playHint_, &showHint_, &collapse_}) {
        button->resize(ToQSize(layout::kButtonSize));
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
    // Only that field's box is invalidated; the background and other fields are left alone.
    if (redraw) client_.update(ToQRect(layout_.Rect(field)));
    return true;
}

QString CSkinDialog::SkinText(int field) const {
    return IsSkinField(field) ? texts_[static_cast<std::size_t>(field)] : QString();
}

QRect CSkinDialog::SkinTextRect(int field) const {
    return IsSkinField(field) ? ToQRect(layout_.Rect(field)) : QRect();
}

void CSkinDialog::ShowAutoPlayState(bool on) {
    autoPlay_.LoadBitmaps(on ? pictures_.stop : pictures_.autoPlay);
    playHint_.setEnabled(!on);
    showHint_.setEnabled(!on && expanded_);
    client_.update();
}

void CSkinDialog::ShowExpandedState(bool expanded) {
    expanded_ = expanded;
    collapse_.LoadBitmaps(expanded ? pictures_.collapse : pictures_.expand);
    client_.update();
}

void CSkinDialog::SetCollapsedOffset(int rows) {
    // A negative count is stored as zero, e.g. -3 becomes 0.
    collapsedOffset_ = std::max(rows, 0);
    // While expanded the offset is not used for painting, so there is nothing to redraw.
    if (!expanded_) client_.update();
}

void CSkinDialog::PaintClient(QPainter& painter) {
    const QSize size = client_.size();
    // Wherever the client area is larger than what is left of the picture.
    painter.fillRect(QRect(QPoint(0, 0), size), palette().window());
    const int row = BackgroundSourceRow(expanded_, collapsedOffset_);
    // The source rectangle starts at the chosen row. For example, an offset of 200 with a 300-row
    // client draws picture rows 200 to 499 at the top of the client.
    painter.drawPixmap(QPoint(0, 0), pictures_.background, QRect(QPoint(0, row), size));

    painter.setFont(textFont_);
    for (int field = 0; field < kSkinFieldCount; ++field) {
        const QString& text = texts_[static_cast<std::size_t>(field)];
        // Empty fields draw nothing, not even their colour.
        if (text.isEmpty()) continue;
        painter.setPen(ToQColor(SkinFieldColor(field)));
        painter.drawText(ToQRect(layout_.Rect(field)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         text);
    }
}

// The bar's preferred height; zero while no bar is set.
int CSkinDialog::MenuBarHeight() const { return menuBar_ != nullptr ? menuBar_->sizeHint().height() : 0; }

void CSkinDialog::SetMenuBar(QMenuBar* bar) {
    // Read before menuBar_ changes, because MenuBarHeight depends on it. The client keeps this
    // size and the window grows or shrinks by the bar's height instead.
    const QSize client = ClientSize();
    menuBar_ = bar;
    if (menuBar_ != nullptr) {
        // In the window on every desktop: a bar handed to a desktop-wide
        // menu would leave a skinned tool window without its menus.
        menuBar_->setNativeMenuBar(false);
        menuBar_->setParent(this);
        menuBar_->show();
    }
    SetClientSize(client);
}

void CSkinDialog::SetClientSize(QSize size) {
    setFixedSize(size.width(), size.height() + MenuBarHeight());
    // A window not yet shown gets no resize event; place the parts now.
    resizeEvent(nullptr);
}

void CSkinDialog::resizeEvent(QResizeEvent* event) {
    // A null event is the direct call from SetClientSize, which has no event for the base handler.
    if (event != nullptr) QDialog::resizeEvent(event);
    const int bar = MenuBarHeight();
    if (menuBar_ != nullptr) menuBar_->setGeometry(0, 0, width(), bar);
    // The client takes everything below the bar, so its coordinates start under the menu.
    client_.setGeometry(0, bar, width(), height() - bar);
}

}  // namespace tovel::ui
