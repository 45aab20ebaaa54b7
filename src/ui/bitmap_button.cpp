#include "ui/bitmap_button.h"

#include <QMouseEvent>
#include <QPainter>

namespace tovel::ui {

CBitmapBtn::CBitmapBtn(QWidget* parent) : QPushButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    // Move events arrive without a pressed button too, so the hover look
    // can come back after LoadBitmaps while the mouse rests on the button.
    setMouseTracking(true);
}

void CBitmapBtn::LoadBitmaps(const ButtonPictures& pictures) {
    pictures_ = pictures;
    SetHover(false);
    update();
}

ButtonLook CBitmapBtn::CurrentLook() const {
    return ChooseButtonLook({.pressed = isDown(), .hover = hover_, .disabled = !isEnabled()});
}

bool CBitmapBtn::event(QEvent* event) {
    // Polish comes once, before the button is first shown: the default
    // button starts out showing its hover look.
    if (event->type() == QEvent::Polish && isDefault()) SetHover(true);
    return QPushButton::event(event);
}

void CBitmapBtn::paintEvent(QPaintEvent*) {
    // Only the picture is drawn: Qt composes the window off screen, and the
    // parent's background shows wherever a picture is missing, so there is
    // no separate erase step to suppress.
    const QPixmap& picture = Picture(CurrentLook());
    if (picture.isNull()) return;
    QPainter painter(this);
    // The pictures are made to the button's size: copied, never stretched.
    painter.drawPixmap(QPoint(0, 0), picture, QRect(QPoint(0, 0), size()));
}

void CBitmapBtn::mouseMoveEvent(QMouseEvent* event) {
    QPushButton::mouseMoveEvent(event);
    const bool leftDown = event->buttons().testFlag(Qt::LeftButton);
    const bool inside = rect().contains(event->position().toPoint());
    if (!inside) {
        SetHover(false);
        return;
    }
    // A drag that left the button does not light it up again on return.
    if (leftDown && !hover_) return;
    SetHover(true);
}

void CBitmapBtn::leaveEvent(QEvent* event) {
    QPushButton::leaveEvent(event);
    SetHover(false);
}

void CBitmapBtn::focusOutEvent(QFocusEvent* event) {
    QPushButton::focusOutEvent(event);
    SetHover(false);
}

void CBitmapBtn::SetHover(bool hover) {
    if (hover_ == hover) return;
    hover_ = hover;
    update();
}

const QPixmap& CBitmapBtn::Picture(ButtonLook look) const {
    switch (look) {
        case ButtonLook::Hover: return pictures_.hover;
        case ButtonLook::Pressed: return pictures_.pressed;
        case ButtonLook::Disabled: return pictures_.disabled;
        case ButtonLook::Normal: break;
    }
    return pictures_.normal;
}

}  // namespace tovel::ui
