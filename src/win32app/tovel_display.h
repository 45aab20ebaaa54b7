#pragma once

#include <windows.h>


#include "engine/action_list.h"
#include "engine/status_line.h"
#include "platform/win32_handles.h"
#include "play/notice.h"
#include "ui_rules/display_model.h"
#include "ui_rules/kept_picture.h"
#include "win32app/trans_bmp.h"

namespace tovel::win32app {

// The picture panel of the main window (control 1009): the picture of the
// element the next move needs, or the table's miniature with the read ranks
// over the cards, and the arrow where the next click goes. It only draws,
// off screen and in one block; the shared DisplayModel decides what.
class TovelDisplay {
public:
    explicit TovelDisplay(const ui::HintSource& source);
    ~TovelDisplay();
    TovelDisplay(const TovelDisplay&) = delete;
    TovelDisplay& operator=(const TovelDisplay&) = delete;

    // Takes over the dialog's static control.
    void Subclass(HWND control);
    HWND Handle() const { return window_; }

    // Each repaints the panel only when the model says what it shows has
    // changed (a notice always).
    void SetScreenFlags(const engine::StatusLine& statusLine);
    void SetHint(const engine::ActionList& actions);
    void ShowNotice(play::Notice notice);
    const ui::DisplayModel& Model() const { return model_; }

    // The whole panel as a paint draws it, into `dc` at (0, 0).
    void PaintInto(HDC dc, const RECT& client);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Repaint() const;
    const CTransBmp& ConvertedPicture(const ui::PaintPlan& plan);
    void DrawTable(HDC dc, const CTransBmp& table) const;
    void DrawCardLabels(HDC dc, const engine::CardVector& cards) const;
    void DrawNotice(HDC dc, const RECT& client) const;

    ui::DisplayModel model_;
    platform::GdiObject<HBITMAP> background_;
    CTransBmp arrow_;
    // The element's or the table's picture as a bitmap.
    ui::KeptPicture<CTransBmp> kept_;
    HWND window_ = nullptr;
    WNDPROC original_ = nullptr;
};

}  // namespace tovel::win32app
