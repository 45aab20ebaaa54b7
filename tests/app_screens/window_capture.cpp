/*
 * Waits until a shown Qt window appears on the X server as it will stay, then hands back its
 * client area. Each round flushes Qt and the server, checks through the X11 desktop that the
 * window is viewable, at Qt's size and in the foreground, and captures it. Only a capture equal to
 * the one before is accepted; any other outcome records its reason in why and retries after a
 * short gap until the time limit.
 */
#include "window_capture.h"

#include <chrono>
#include <thread>

#include <QCoreApplication>
#include <QGuiApplication>

namespace tovel::screens {
namespace {

// A loaded machine can take a while to map and activate a window; this
// only bounds a failure.
constexpr auto kSettleLimit = std::chrono::seconds(20);
// Long enough for a paint Qt scheduled to reach the server in between.
constexpr auto kCaptureGap = std::chrono::milliseconds(40);

bool SamePixels(const platform::Bitmap& a, const platform::Bitmap& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

}  // namespace

void Flush() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QGuiApplication::sync();
}

bool CaptureSettled(platform::X11Desktop& x11, QWidget& window, platform::Bitmap& out, std::string& why) {
    const auto id = static_cast<platform::WindowId>(window.winId());
    const auto end = std::chrono::steady_clock::now() + kSettleLimit;
    // Starts empty, so a first non-empty capture is only stored and success needs a later one that
    // equals it.
    platform::Bitmap previous;
    while (std::chrono::steady_clock::now() < end) {
        Flush();
        const auto info = x11.Describe(id);
        if (!info || !info->visible || info->minimised) {
            why = "the window is not viewable";
        } else if (info->client.Width() != window.width() || info->client.Height() != window.height()) {
            why = "the window is not at its own size";
        } else if (x11.ForegroundWindow() != id || !window.isActiveWindow()) {
            why = "the window is not the active one";
        } else if (!x11.CaptureScreen(info->client, out)) {
            why = "the capture failed";
        } else if (SamePixels(out, previous)) {
            return true;
        } else {
            why = "the window's pixels keep changing";
            previous = out;
        }
        std::this_thread::sleep_for(kCaptureGap);
    }
    // On timeout the output is cleared so no half-settled capture is used; why keeps the reason
    // from the last round.
    out = platform::Bitmap{};
    return false;
}

}  // namespace tovel::screens
