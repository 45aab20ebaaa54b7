#pragma once

#include <QDialog>
#include <QFont>
#include <QMenuBar>
#include <QPixmap>
#include <QString>
#include <array>

#include "ui/bitmap_button.h"
#include "ui_rules/skin_layout.h"

namespace tovel::ui {

// Everything the skin paints: the window background (drawn from the client
// area's top-left corner) and the six looks of the play buttons.
struct SkinPictures {
    QPixmap background;
    ButtonPictures autoPlay;
    ButtonPictures stop;  // the AutoPlay button while auto-play runs
    ButtonPictures playHint;
    ButtonPictures showHint;
    ButtonPictures collapse;
    ButtonPictures expand;  // the Collapse button while collapsed
};

// Base of the main window: paints the background picture, owns the four
// play buttons and writes six text fields straight onto the background.
// Positions of the buttons are the main window's to set; the skin only
// gives them their pictures and their enabled state.
//
// All of that lives in the client area (ClientArea()), which fills the
// window below its menu bar, if it has one: positions, field rectangles and
// the background are the client area's, whatever the bar's height.
//
// Starts expanded, with auto-play off and Show Hint as the default button.
// Qt composes every window in a back buffer and shows it in one block, which
// is what an off-screen paint context would otherwise be built for; the
// painting here therefore draws straight onto the widget.
class CSkinDialog : public QDialog {
    Q_OBJECT

public:
    explicit CSkinDialog(SkinPictures pictures, QWidget* parent = nullptr);

    // Stores `text` in field 0..5 and, when `redraw`, repaints that field's
    // rectangle only. Any other index is refused: returns false, changes
    // nothing.
    bool SetSkinText(int field, const QString& text, bool redraw = true);
    // The text of a field; empty for an index that names no field.
    QString SkinText(int field) const;
    // Where a field is drawn for the current client size, in client-area
    // coordinates.
    QRect SkinTextRect(int field) const;

    // Where the skin and its controls live. Children that belong to the
    // skin's layout (the hint display, say) take it as their parent.
    QWidget& ClientArea() { return client_; }
    // Puts `bar` along the top of the window, above the client area; the
    // window grows by the bar's height.
    void SetMenuBar(QMenuBar* bar);
    // Sizes the window so that its client area is `size`; the user cannot
    // resize it.
    void SetClientSize(QSize size);
    QSize ClientSize() const { return client_.size(); }

    // On: the AutoPlay button shows its stop look; Show Hint and Play Hint
    // are disabled. Off: the auto-play look, Play Hint enabled, Show Hint
    // enabled only while expanded (collapsed there is no display to hint in).
    void ShowAutoPlayState(bool on);
    // Records the layout and gives the Collapse button its matching look;
    // collapsed, the background is painted from the collapsed offset.
    void ShowExpandedState(bool expanded);
    bool IsExpanded() const { return expanded_; }
    // Background rows skipped while collapsed; not negative.
    void SetCollapsedOffset(int rows);
    int CollapsedOffset() const { return collapsedOffset_; }

    CBitmapBtn& AutoPlayButton() { return autoPlay_; }
    CBitmapBtn& PlayHintButton() { return playHint_; }
    CBitmapBtn& ShowHintButton() { return showHint_; }
    CBitmapBtn& CollapseButton() { return collapse_; }
    const QFont& TextFont() const { return textFont_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Draws and sizes itself through the dialog, which holds what it shows.
    class Client final : public QWidget {
    public:
        explicit Client(CSkinDialog& owner);

    protected:
        void paintEvent(QPaintEvent* event) override;
        void resizeEvent(QResizeEvent* event) override;

    private:
        CSkinDialog& owner_;
    };

    void PaintClient(QPainter& painter);
    int MenuBarHeight() const;

    SkinPictures pictures_;
    QFont textFont_;
    std::array<QString, kSkinFieldCount> texts_;
    SkinFieldLayout layout_;
    bool expanded_ = true;
    int collapsedOffset_ = 0;
    QMenuBar* menuBar_ = nullptr;
    Client client_;  // before the buttons: they are its children
    CBitmapBtn autoPlay_;
    CBitmapBtn playHint_;
    CBitmapBtn showHint_;
    CBitmapBtn collapse_;
};

// Arial 10 pt as drawn at 96 dpi (13 pixels), whatever the screen reports;
// Liberation Sans, which has Arial's metrics, where Arial is not installed.
QFont SkinTextFont();

}  // namespace tovel::ui
