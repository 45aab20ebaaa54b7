/*
 * Draws the main window's picture panel by subclassing a static control. The replacement procedure
 * finds this object through a window property, paints through a buffer DC, and passes every other
 * message to the control's original procedure. The setters feed the display model and invalidate
 * the panel when the model reports a change. The paint then follows the model's plan: first the
 * background, then either a centred notice, or the element or table picture with card labels and
 * arrows. Converted pictures are asked of kept_, which is given a callback that does the
 * conversion.
 */
#include "win32app/tovel_display.h"

#include <string>

#include "win32app/buffer_dc.h"
#include "win32app/resource_ids.h"
#include "platform/win32_text.h"

namespace tovel::win32app {
namespace {

// Property name under which Subclass stores this object for the procedure.
constexpr wchar_t kOwnerProperty[] = L"tovel.display";
// A rank label is a 10-pixel square centred on the card's mapped point; the suit label is the same
// box 20 pixels lower.
constexpr int kLabelHalf = 5;
constexpr int kSuitDrop = 20;
// The notice's text keeps 10 pixels from the panel edges, and its plate reaches 6 pixels beyond
// the text.
constexpr int kNoticeMargin = 10;
constexpr int kNoticePadding = 6;
// Light ink on a dark plate: the panel is a dark green with a faint
// emblem, which dark text would sink into.
constexpr COLORREF kNoticeInk = RGB(0xF2, 0xF5, 0xEC);
constexpr COLORREF kNoticePlate = RGB(0x10, 0x22, 0x18);

HBITMAP LoadBitmapResource(int id) {
    return static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// A negative height asks for the character height in pixels, a positive one for the cell height.
platform::GdiObject<HFONT> ArialFont(int height, int weight) {
    return platform::GdiObject<HFONT>(CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                                                  DEFAULT_PITCH, L"Arial"));
}

}  // namespace

TovelDisplay::TovelDisplay(const ui::HintSource& source)
    : model_(source), background_(LoadBitmapResource(IDB_BACKGROUND)), arrow_(LoadBitmapResource(IDB_ARROW)) {}

TovelDisplay::~TovelDisplay() {
    // Restoring the original procedure and removing the property detach the control from this
    // object, but only if Subclass ran and the control still exists.
    if (window_ != nullptr && original_ != nullptr && IsWindow(window_)) {
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
        RemovePropW(window_, kOwnerProperty);
    }
}

void TovelDisplay::Subclass(HWND control) {
    window_ = control;
    // The property is set before the procedure is swapped, so the first message to the new
    // procedure finds this object.
    SetPropW(control, kOwnerProperty, this);
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TovelDisplay::Procedure)));
}

void TovelDisplay::SetScreenFlags(const engine::StatusLine& statusLine) {
    // The model answers whether what the panel shows changed; only then is the panel invalidated.
    if (model_.SetScreenFlags(statusLine)) Repaint();
}

void TovelDisplay::SetHint(const engine::ActionList& actions) {
    if (model_.SetHint(actions)) Repaint();
}

void TovelDisplay::ShowNotice(play::Notice notice) {
    // A notice repaints whether or not it changed.
    model_.ShowNotice(notice);
    Repaint();
}

void TovelDisplay::Repaint() const {
    // FALSE skips the erase, since the paint fills every pixel.
    if (window_ != nullptr) InvalidateRect(window_, nullptr, FALSE);
}

LRESULT CALLBACK TovelDisplay::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<TovelDisplay*>(GetPropW(window, kOwnerProperty));
    // Without the property, the message goes to default handling.
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: {
            // CBufferDC supplies both the DC to draw into and the client rectangle for the paint.
            CBufferDC paint(window);
            if (paint.Dc() != nullptr) self->PaintInto(paint.Dc(), paint.Client());
            return 0;
        }
        case WM_ERASEBKGND:
            return 0;  // the paint covers the whole panel
        default:
            return CallWindowProcW(self->original_, window, message, wParam, lParam);
    }
}

void TovelDisplay::PaintInto(HDC dc, const RECT& client) {
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));  // beyond the background's edge
    if (background_) {
        platform::MemoryDc source(dc);
        platform::SelectedObject select(source.get(), background_.get());
        // The copy starts at kBackgroundOrigin in the bitmap, so the panel shows that part of the
        // full background.
        BitBlt(dc, 0, 0, client.right, client.bottom, source.get(), ui::kBackgroundOrigin.x, ui::kBackgroundOrigin.y,
               SRCCOPY);
    }
    // A notice replaces everything else: no picture, labels or arrows are drawn under it.
    if (model_.CurrentNotice() != play::Notice::kNone) {
        DrawNotice(dc, client);
        return;
    }
    const ui::PaintPlan plan = model_.Plan();
    const ui::HintSource& source = model_.Source();
    if (plan.picture == ui::Picture::kElement) {
        // Board reading takes the picture in the scan that flags the element;
        // should it still be missing, the panel just shows no picture.
        const Point at = ui::ElementPosition(plan.elementSlot);
        ConvertedPicture(plan).Draw(dc, at.x, at.y);
    }
    // The element and table pictures exclude each other, because plan.picture holds one value.
    if (plan.picture == ui::Picture::kTable) DrawTable(dc, ConvertedPicture(plan));
    // When the plan asks for labels, ranks go over both the hand and the discard cards.
    if (plan.CardLabels()) {
        DrawCardLabels(dc, source.Hand());
        DrawCardLabels(dc, source.DiscardCards());
    }
    // One arrow for each corner in the plan, drawn last so it sits above the pictures and labels.
    for (Point corner : plan.arrows) arrow_.Draw(dc, corner.x, corner.y);
}

const CTransBmp& TovelDisplay::ConvertedPicture(const ui::PaintPlan& plan) {
    // The lambda turns the table or element snapshot into a bitmap; kept_ receives it together
    // with the model and plan, and returns the bitmap to draw.
    return kept_.For(model_, plan, [&] {
        const ui::HintSource& source = model_.Source();
        const bool table = plan.picture == ui::Picture::kTable;
        return CTransBmp::FromImage(table ? source.TableSnapshot() : source.ElementSnapshot(plan.elementSlot));
    });
}

void TovelDisplay::DrawTable(HDC dc, const CTransBmp& table) const {
    // Before the first card-table scan there is no picture to show.
    const Size size = ui::TablePictureSize(model_.Source().TableSnapshotArea());
    // The table picture is stretched to the size computed from the scanned area.
    table.DrawStretched(dc, ui::kTableOrigin.x, ui::kTableOrigin.y, size.width, size.height);
}

void TovelDisplay::DrawCardLabels(HDC dc, const engine::CardVector& cards) const {
    if (cards.empty()) return;
    const auto font = ArialFont(14, FW_BOLD);
    platform::SelectedObject select(dc, font.get());
    // Black text in opaque white cells.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, OPAQUE);
    const Rect area = model_.Source().TableSnapshotArea();
    constexpr UINT kFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
    // Each card's point is mapped into the panel through the same snapshot area that sizes the
    // table picture.
    for (const engine::mainType& card : cards) {
        const Point at = ui::MapWindowPoint(area, {card.x, card.y});
        RECT box{at.x - kLabelHalf, at.y - kLabelHalf, at.x + kLabelHalf, at.y + kLabelHalf};
        // Rank and suit are single chars widened through unsigned char, so a byte above 127
        // becomes a code below 256 instead of a negative value.
        wchar_t rank[2] = {static_cast<wchar_t>(static_cast<unsigned char>(card.rank)), 0};
        DrawTextW(dc, rank, 1, &box, kFormat);
        OffsetRect(&box, 0, kSuitDrop);
        wchar_t suit[2] = {static_cast<wchar_t>(static_cast<unsigned char>(card.suit)), 0};
        DrawTextW(dc, suit, 1, &box, kFormat);
    }
}

void TovelDisplay::DrawNotice(HDC dc, const RECT& client) const {
    const std::wstring words = platform::WideFromUtf8(play::NoticeText(model_.CurrentNotice()));
    const auto font = ArialFont(-12, FW_NORMAL);
    platform::SelectedObject select(dc, font.get());
    RECT room{client.left + kNoticeMargin, client.top + kNoticeMargin, client.right - kNoticeMargin,
              client.bottom - kNoticeMargin};
    RECT used = room;
    // DT_CALCRECT only measures: it sets the right and bottom of used for the wrapped text and
    // draws nothing.
    DrawTextW(dc, words.c_str(), static_cast<int>(words.size()), &used, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
    // DT_CALCRECT keeps the left edge; centre the measured block in the room.
    const int width = used.right - used.left;
    const int height = used.bottom - used.top;
    // For example, a room 200 wide and text 120 wide give left = room.left + 40; the height is
    // centred the same way.
    RECT block{room.left + (room.right - room.left - width) / 2, room.top + (room.bottom - room.top - height) / 2, 0, 0};
    block.right = block.left + width;
    block.bottom = block.top + height;
    platform::GdiObject<HBRUSH> plate(CreateSolidBrush(kNoticePlate));
    platform::SelectedObject selectBrush(dc, plate.get());
    platform::SelectedObject selectPen(dc, GetStockObject(NULL_PEN));
    // RoundRect leaves out the right and bottom edges, so the +1 gives 6 pixels of plate on all
    // four sides, with corners of 8 by 8.
    RoundRect(dc, block.left - kNoticePadding, block.top - kNoticePadding, block.right + kNoticePadding + 1,
              block.bottom + kNoticePadding + 1, 8, 8);
    SetTextColor(dc, kNoticeInk);
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, words.c_str(), static_cast<int>(words.size()), &block, DT_CENTER | DT_WORDBREAK);
}

}  // namespace tovel::win32app
