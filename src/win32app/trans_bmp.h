#pragma once

#include <windows.h>

#include "image/dib_image.h"
#include "platform/win32_handles.h"

namespace tovel::win32app {

// A picture that draws itself with pure white as the transparent colour, at
// its own size or stretched. Near-white is opaque: only 0xFFFFFF lets the
// destination show through. Mask and work bitmap are made afresh on every
// draw, so the picture can change between draws at no cost in state.
class CTransBmp {
public:
    CTransBmp() = default;
    explicit CTransBmp(HBITMAP bitmap) : bitmap_(bitmap) {}
    // A copy of `image` as a screen-compatible bitmap; empty for an empty image.
    static CTransBmp FromImage(const image::DibImage& image);

    bool Empty() const { return !bitmap_; }
    SIZE PictureSize() const;
    HBITMAP Handle() const { return bitmap_.get(); }

    void Draw(HDC dc, int x, int y) const;
    void DrawStretched(HDC dc, int x, int y, int width, int height) const;
    // A monochrome bitmap of the picture's size: 1 where it is white, 0
    // elsewhere. The caller owns it.
    HBITMAP CreateMask(HDC dc) const;

private:
    platform::GdiObject<HBITMAP> bitmap_;
};

}  // namespace tovel::win32app
