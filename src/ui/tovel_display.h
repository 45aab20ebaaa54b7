#pragma once

#include <QImage>
#include <QWidget>
#include <string>

#include "engine/action_list.h"
#include "engine/status_line.h"
#include "play/notice.h"
#include "ui_rules/display_model.h"
#include "ui_rules/hint_geometry.h"
#include "ui_rules/hint_source.h"
#include "ui_rules/kept_picture.h"
#include "ui/trans_bitmap.h"

namespace tovel::ui {

// The picture panel of the main window: the picture of the game element the
// next move needs, or a miniature of the card table with the read ranks
// written over the cards, and a blinking red arrow where the next click
// goes. It only draws; HintState decides what. `source` must outlive the
// widget. `background` is the main window's background picture (the panel
// shows its part from kBackgroundOrigin on); `arrow` is the 23 x 23 arrow
// on white, white drawn transparent.
class TovelDisplay : public QWidget {
    Q_OBJECT

public:
    TovelDisplay(const HintSource& source, QImage background, QImage arrow, QWidget* parent = nullptr);

    // Keeps the text of the last scan, and repaints when that changes what
    // the panel shows. A new reading is the hint's beat (it comes on the
    // heartbeat's timer): the arrow shown for the reading before blinks or
    // goes, as the rhythm says.
    void SetScreenFlags(const engine::StatusLine& statusLine);
    // Marks where the first of `actions` clicks, and repaints when that
    // changes what the panel shows.
    void SetHint(const engine::ActionList& actions);

    // Anything but kNone drops the table's picture and the arrows (they
    // belong to a page that is gone) and writes the notice on the panel
    // instead, whatever readings come meanwhile, until kNone.
    void ShowNotice(play::Notice notice);

    const HintState& State() const { return model_.State(); }

    play::Notice CurrentNotice() const { return model_.CurrentNotice(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& ShownPicture(const PaintPlan& plan);
    void DrawElement(QPainter& painter, const PaintPlan& plan);
    void DrawTable(QPainter& painter, const PaintPlan& plan);
    void DrawCardLabels(QPainter& painter, const engine::CardVector& cards) const;
    void DrawNotice(QPainter& painter) const;

    const HintSource& source_;
    QImage background_;
    CTransBmp arrow_;
    DisplayModel model_;
    // The element's picture, masked, or the table's, masked and made
    // miniature. The miniature is kept, not the masked full-size picture: a
    // tenth of the memory, and each paint only copies it.
    KeptPicture<QImage> kept_;
};

}  // namespace tovel::ui
