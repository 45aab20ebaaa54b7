#include "platform/x11_capture.h"

#include <cstring>
#include <vector>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace tovel::platform {

namespace {

struct ImageDeleter {
    void operator()(XImage* image) const {
        if (image != nullptr) XDestroyImage(image);
    }
};
using ImagePtr = std::unique_ptr<XImage, ImageDeleter>;

bool IsPlainRgb32(const XImage& image) {
    return image.bits_per_pixel == 32 && image.red_mask == 0xFF0000 && image.green_mask == 0x00FF00 &&
           image.blue_mask == 0x0000FF && image.byte_order == LSBFirst;
}

// One channel of a pixel value by its mask, scaled to 0..255.
unsigned Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0u;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const unsigned long max = mask >> shift;
    return static_cast<unsigned>(((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

class X11ScreenCapture::RowTarget {
public:
    virtual ~RowTarget() = default;
    // Row `y` of the area read; the top byte of each word may hold anything.
    virtual void Row(int y, const std::uint32_t* pixels, int count) = 0;
};

namespace {

// Rows into a Bitmap at `at`, whose unused byte is always zero.
class BitmapTarget final : public X11ScreenCapture::RowTarget {
public:
    BitmapTarget(Bitmap& out, Point at) : out_(out), at_(at) {}
    void Row(int y, const std::uint32_t* pixels, int count) override {
        std::uint32_t* target =
            out_.pixels.data() + static_cast<std::size_t>(at_.y + y) * static_cast<std::size_t>(out_.width) + at_.x;
        for (int x = 0; x < count; ++x) target[x] = pixels[x] & 0x00FFFFFFu;
    }

private:
    Bitmap& out_;
    Point at_;
};

class SinkTarget final : public X11ScreenCapture::RowTarget {
public:
    explicit SinkTarget(PixelRowSink& sink) : sink_(sink) {}
    void Row(int y, const std::uint32_t* pixels, int count) override { sink_.Row(y, 0, pixels, count); }

private:
    PixelRowSink& sink_;
};

// Hands `width` x `height` pixels of `image`, from its top-left, to
// `target` row by row. `palette` is empty for a visual whose pixel values
// hold the colour itself, and maps pixel values to colours otherwise. The
// usual layout goes over as it lies in the image; any other is converted a
// row at a time.
void CopyPixels(XImage& image, const std::vector<std::uint32_t>& palette, int width, int height,
                X11ScreenCapture::RowTarget& target) {
    if (palette.empty() && IsPlainRgb32(image)) {
        for (int y = 0; y < height; ++y) {
            target.Row(y, reinterpret_cast<const std::uint32_t*>(image.data + static_cast<std::ptrdiff_t>(y) * image.bytes_per_line),
                       width);
        }
        return;
    }
    std::vector<std::uint32_t> row(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(&image, x, y);
            if (palette.empty()) {
                // Any other true-colour layout: slow but correct.
                row[static_cast<std::size_t>(x)] = (Channel(p, image.red_mask) << 16) |
                                                   (Channel(p, image.green_mask) << 8) | Channel(p, image.blue_mask);
            } else {
                row[static_cast<std::size_t>(x)] = p < palette.size() ? palette[p] : 0u;
            }
        }
        target.Row(y, row.data(), width);
    }
}

}  // namespace

// One shared-memory segment attached both here and in the server, with the
// XImage that describes it. Torn down in the reverse order of set-up.
struct X11ScreenCapture::SharedImage {
    Display* display = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    XShmSegmentInfo segment{};
    ImagePtr image;
    bool attached = false;

    ~SharedImage() {
        if (attached) {
            XShmDetach(display, &segment);
            XSync(display, False);
        }
        if (image) image->data = nullptr;  // the segment is not XDestroyImage's to free
        image.reset();
        if (segment.shmaddr != nullptr && segment.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment.shmaddr);
    }
};

X11ScreenCapture::X11ScreenCapture(const X11Connection& connection)
    : connection_(connection), sharedUsable_(XShmQueryExtension(connection.display()) == True) {}

X11ScreenCapture::~X11ScreenCapture() = default;

bool X11ScreenCapture::CopyArea(const Rect& area, Bitmap& out, Point at) {
    Display* display = connection_.display();
    const Source root{connection_.root(), DefaultVisual(display, connection_.screen()),
                      DefaultDepth(display, connection_.screen())};
    BitmapTarget target(out, at);
    return Copy(root, area, target);
}

bool X11ScreenCapture::CopyAreaRows(const Rect& area, PixelRowSink& sink) {
    Display* display = connection_.display();
    const Source root{connection_.root(), DefaultVisual(display, connection_.screen()),
                      DefaultDepth(display, connection_.screen())};
    if (!sink.Start(area.Width(), area.Height())) return false;
    SinkTarget target(sink);
    return Copy(root, area, target);
}

bool X11ScreenCapture::CopyWindowArea(Window window, const Rect& area, Bitmap& out, Point at) {
    // A browser may draw into a window of another depth than the screen's
    // (32 bits with alpha): the window's own visual says how to read it.
    XWindowAttributes attributes;
    if (XGetWindowAttributes(connection_.display(), window, &attributes) == 0 || attributes.map_state != IsViewable) {
        return false;
    }
    BitmapTarget target(out, at);
    return Copy({window, attributes.visual, attributes.depth}, area, target);
}

bool X11ScreenCapture::Copy(const Source& source, const Rect& area, RowTarget& target) {
    if (!ReadPalette(source.visual)) return false;
    if (sharedUsable_ && capturesUntilSharedRetry_ == 0) {
        if (CopyShared(source, area, target)) return true;
        // A segment the server cannot attach (a server on another machine)
        // rules shared memory out for good. A read that fails may be a thing
        // of the moment (the screen shrank under the request): plain reads
        // take over for a while, then shared memory is tried again.
        if (!shared_) sharedUsable_ = false;
        else capturesUntilSharedRetry_ = kCapturesBeforeSharedRetry;
    } else if (capturesUntilSharedRetry_ > 0) {
        --capturesUntilSharedRetry_;
    }
    return CopyPlain(source, area, target);
}

bool X11ScreenCapture::ReadPalette(const Visual* visual) {
    palette_.clear();
    Display* display = connection_.display();
    if (visual->c_class == TrueColor || visual->c_class == DirectColor) return true;
    // Pixel values index the colormap (8-bit PseudoColor, grey scales).
    // Other programs may change its cells at any time, so it is read afresh
    // for each capture: one round trip for at most a few hundred cells. Only
    // the screen's own colormap is known here.
    constexpr int kMaxCells = 4096;
    if (visual != DefaultVisual(display, connection_.screen())) return false;
    if (visual->map_entries <= 0 || visual->map_entries > kMaxCells) return false;
    std::vector<XColor> cells(static_cast<std::size_t>(visual->map_entries));
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i].pixel = i;
    XQueryColors(display, DefaultColormap(display, connection_.screen()), cells.data(), visual->map_entries);
    palette_.reserve(cells.size());
    for (const XColor& cell : cells)
        palette_.push_back(MakePixelWord(static_cast<std::uint8_t>(cell.red >> 8), static_cast<std::uint8_t>(cell.green >> 8),
                                         static_cast<std::uint8_t>(cell.blue >> 8)));
    return true;
}

bool X11ScreenCapture::PrepareShared(const Source& source, int width, int height) {
    if (shared_ && shared_->visual == source.visual && shared_->depth == source.depth &&
        shared_->image->width >= width && shared_->image->height >= height) {
        return true;
    }
    shared_.reset();
    Display* display = connection_.display();
    auto shared = std::make_unique<SharedImage>();
    shared->display = display;
    shared->visual = source.visual;
    shared->depth = source.depth;
    shared->image.reset(XShmCreateImage(display, source.visual, static_cast<unsigned>(source.depth), ZPixmap, nullptr,
                                        &shared->segment, width, height));
    if (!shared->image) return false;
    const std::size_t bytes = static_cast<std::size_t>(shared->image->bytes_per_line) * static_cast<std::size_t>(height);
    shared->segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (shared->segment.shmid < 0) return false;
    shared->segment.shmaddr = static_cast<char*>(shmat(shared->segment.shmid, nullptr, 0));
    if (shared->segment.shmaddr == reinterpret_cast<char*>(-1)) {
        shmctl(shared->segment.shmid, IPC_RMID, nullptr);
        return false;
    }
    shared->image->data = shared->segment.shmaddr;
    shared->segment.readOnly = False;
    shared->attached = XShmAttach(display, &shared->segment) != 0;
    XSync(display, False);
    // Marked for removal now that both sides hold it: it disappears with the
    // last detach, even if this process is killed.
    shmctl(shared->segment.shmid, IPC_RMID, nullptr);
    if (!shared->attached) return false;
    shared_ = std::move(shared);
    return true;
}

bool X11ScreenCapture::CopyShared(const Source& source, const Rect& area, RowTarget& target) {
    if (!PrepareShared(source, area.Width(), area.Height())) return false;
    XImage& image = *shared_->image;
    // XShmGetImage reads as much as the image is large, and the server packs
    // the rows to that width; narrow the image to the area for this call and
    // put the full size back afterwards.
    const int fullWidth = image.width;
    const int fullHeight = image.height;
    const int fullStride = image.bytes_per_line;
    image.width = area.Width();
    image.height = area.Height();
    image.bytes_per_line = (area.Width() * image.bits_per_pixel + image.bitmap_pad - 1) / image.bitmap_pad * (image.bitmap_pad / 8);
    const bool ok = XShmGetImage(connection_.display(), source.drawable, &image, area.left, area.top, AllPlanes) != 0;
    if (ok) CopyPixels(image, palette_, area.Width(), area.Height(), target);
    image.width = fullWidth;
    image.height = fullHeight;
    image.bytes_per_line = fullStride;
    return ok;
}

bool X11ScreenCapture::CopyPlain(const Source& source, const Rect& area, RowTarget& target) {
    ImagePtr image(XGetImage(connection_.display(), source.drawable, area.left, area.top,
                             static_cast<unsigned>(area.Width()), static_cast<unsigned>(area.Height()), AllPlanes, ZPixmap));
    if (!image) return false;
    CopyPixels(*image, palette_, area.Width(), area.Height(), target);
    return true;
}

bool RootWindowReadable(const X11Connection& connection) {
    const ImagePtr pixel(XGetImage(connection.display(), connection.root(), 0, 0, 1, 1, AllPlanes, ZPixmap));
    return pixel != nullptr;
}

}  // namespace tovel::platform
