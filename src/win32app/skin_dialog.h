#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <string_view>

#include "platform/win32_handles.h"
#include "ui_rules/skin_layout.h"
#include "win32app/bitmap_btn.h"

namespace tovel::win32app {

// The skinned dialog: a full-size background picture, four picture buttons
// (AutoPlay, Play Hint, Show Hint, Collapse/Expand) and six text fields
// written straight onto the background. A modal dialog from a template of
// the program's resources; derived dialogs add their own messages through
// OnMessage.
class CSkinDialog {
public:
    CSkinDialog(int templateId, int backgroundId);
    virtual ~CSkinDialog();
    CSkinDialog(const CSkinDialog&) = delete;
    CSkinDialog& operator=(const CSkinDialog&) = delete;

    // Runs the dialog until it ends and answers how it ended.
    INT_PTR RunModal(HWND owner = nullptr);
    // The same dialog without a loop of its own, shown, for a caller that
    // pumps the thread's messages itself (tests); destroyed with the object.
    bool CreateModeless(HWND owner = nullptr);
    HWND Handle() const { return window_; }

    // Field 0..5; any other field is refused (false) and nothing changes.
    // With `redraw`, only that field's box is repainted.
    bool SetSkinText(int field, std::string_view text, bool redraw = true);
    const std::string& SkinText(int field) const { return texts_.at(static_cast<std::size_t>(field)); }
    RECT SkinTextRect(int field) const;

    // AutoPlay shows Stop while on; Show Hint and Play Hint are disabled
    // while on, and Show Hint also while collapsed.
    virtual void ShowAutoPlayState(bool on);
    void ShowExpandedState(bool expanded);
    bool IsExpanded() const { return expanded_; }
    void SetCollapsedOffset(int rows);

    CBitmapBtn& AutoPlayButton() { return autoPlay_; }
    CBitmapBtn& PlayHintButton() { return playHint_; }
    CBitmapBtn& ShowHintButton() { return showHint_; }
    CBitmapBtn& CollapseButton() { return collapse_; }

    // The client area as the paint draws it, into `dc` at (0, 0); for the
    // window's own paint and for pictures of it.
    void PaintInto(HDC dc, const RECT& client);

protected:
    // Once the controls exist: the skin's pictures and the expanded look.
    virtual void OnInitDialog();
    // A message for the derived dialog; answer true when it was handled,
    // with `result` the dialog procedure's answer.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void OnPaint();
    void OnSize(int width, int height);

    int templateId_;
    platform::GdiObject<HBITMAP> background_;
    platform::GdiObject<HFONT> textFont_;
    std::array<std::string, ui::kSkinFieldCount> texts_;
    ui::SkinFieldLayout layout_;
    CBitmapBtn autoPlay_;
    CBitmapBtn playHint_;
    CBitmapBtn showHint_;
    CBitmapBtn collapse_;
    HWND window_ = nullptr;
    bool expanded_ = true;
    bool modeless_ = false;
    int collapsedOffset_ = 0;
};

}  // namespace tovel::win32app
