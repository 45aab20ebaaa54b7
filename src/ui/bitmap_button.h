#pragma once

#include <QPixmap>
#include <QPushButton>

#include "ui_rules/button_look.h"

namespace tovel::ui {

// The four pictures of a picture button, made to the button's size.
struct ButtonPictures {
    QPixmap normal;
    QPixmap hover;
    QPixmap pressed;
    QPixmap disabled;
};

// A push button drawn as one of four pictures (see ChooseButtonLook), with
// a hover look that follows the mouse and a hand cursor. It never takes the
// keyboard focus, so the window's default button stays the one Enter presses.
//
// While the left button is held the button keeps receiving the mouse (Qt's
// implicit grab during a press), so leaving it with the button down clears
// the hover look, and releasing outside does not click. Coming back while
// still held shows the pressed picture again but not the hover one.
class CBitmapBtn : public QPushButton {
    Q_OBJECT

public:
    explicit CBitmapBtn(QWidget* parent = nullptr);

    // Replaces the four pictures and clears the hover look; the next mouse
    // move over the button brings it back.
    void LoadBitmaps(const ButtonPictures& pictures);

    bool IsHovered() const { return hover_; }
    // The picture the button shows in its current state.
    ButtonLook CurrentLook() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SetHover(bool hover);
    const QPixmap& Picture(ButtonLook look) const;

    ButtonPictures pictures_;
    bool hover_ = false;
};

}  // namespace tovel::ui
