#include "win32app/trans_bmp.h"

#include <cstring>

namespace tovel::win32app {

CTransBmp CTransBmp::FromImage(const image::DibImage& image) {
    const auto bitmap = image.ToBitmapHandle();
    if (!bitmap || bitmap->Empty()) return {};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = bitmap->width;
    info.bmiHeader.biHeight = -bitmap->height;  // top-down, as the image's rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section == nullptr || bits == nullptr) return {};
    // 0x00RRGGBB in memory is blue, green, red, pad: a 32-bit DIB's order.
    std::memcpy(bits, bitmap->pixels.data(), bitmap->pixels.size() * sizeof(bitmap->pixels[0]));
    return CTransBmp(section);
}

SIZE CTransBmp::PictureSize() const {
    BITMAP info{};
    if (!bitmap_ || GetObjectW(bitmap_.get(), sizeof info, &info) == 0) return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

HBITMAP CTransBmp::CreateMask(HDC dc) const {
    const SIZE size = PictureSize();
    platform::MemoryDc maskDc(dc);
    platform::MemoryDc pictureDc(dc);
    HBITMAP mask = CreateBitmap(size.cx, size.cy, 1, 1, nullptr);
    {
        platform::SelectedObject selectMask(maskDc.get(), mask);
        platform::SelectedObject selectPicture(pictureDc.get(), bitmap_.get());
        // Colour to monochrome: pixels of the source's background colour
        // (white by default) become 1, all others 0.
        SetBkColor(pictureDc.get(), RGB(255, 255, 255));
        BitBlt(maskDc.get(), 0, 0, size.cx, size.cy, pictureDc.get(), 0, 0, SRCCOPY);
    }
    return mask;
}

void CTransBmp::Draw(HDC dc, int x, int y) const {
    const SIZE size = PictureSize();
    DrawStretched(dc, x, y, size.cx, size.cy);
}

void CTransBmp::DrawStretched(HDC dc, int x, int y, int width, int height) const {
    if (!bitmap_ || width <= 0 || height <= 0) return;
    const SIZE size = PictureSize();
    platform::GdiObject<HBITMAP> mask(CreateMask(dc));
    platform::MemoryDc maskDc(dc);
    platform::MemoryDc pictureDc(dc);
    platform::MemoryDc workDc(dc);
    platform::GdiObject<HBITMAP> work(CreateCompatibleBitmap(dc, width, height));
    platform::SelectedObject selectMask(maskDc.get(), mask.get());
    platform::SelectedObject selectPicture(pictureDc.get(), bitmap_.get());
    platform::SelectedObject selectWork(workDc.get(), work.get());
    BitBlt(workDc.get(), 0, 0, width, height, dc, x, y, SRCCOPY);
    SetBkColor(workDc.get(), RGB(255, 255, 255));
    SetTextColor(workDc.get(), RGB(0, 0, 0));
    SetStretchBltMode(workDc.get(), HALFTONE);
    SetBrushOrgEx(workDc.get(), 0, 0, nullptr);
    // Picture xor destination, then the mask keeps the destination's bits
    // only where the picture is white, then xor again: where the mask is 1
    // the destination comes back, elsewhere the picture is left.
    StretchBlt(workDc.get(), 0, 0, width, height, pictureDc.get(), 0, 0, size.cx, size.cy, SRCINVERT);
    StretchBlt(workDc.get(), 0, 0, width, height, maskDc.get(), 0, 0, size.cx, size.cy, SRCAND);
    StretchBlt(workDc.get(), 0, 0, width, height, pictureDc.get(), 0, 0, size.cx, size.cy, SRCINVERT);
    BitBlt(dc, x, y, width, height, workDc.get(), 0, 0, SRCCOPY);
}

}  // namespace tovel::win32app
