/*
 * Reads length-prefixed messages off the relay's socket on its own thread, keeps the newest frame
 * and title under mutex_ and posts the window the matching ArrivalMessages value. The window
 * thread takes them with takeFrame and takeTitle. A failed read, oversized length, malformed frame
 * or unknown kind ends the reader.
 */
#include "relay_connection.h"

#include <vector>

#include "wire.h"

namespace mirror {
namespace {

std::wstring fromUtf8(std::span<const std::uint8_t> text) {
  if (text.empty()) return {};
  const char* bytes = reinterpret_cast<const char*>(text.data());
  int n = MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(text.size()), out.data(), n);
  return out;
}

}  // namespace

RelayConnection::RelayConnection(StreamSocket socket) : socket_(std::move(socket)) {}

RelayConnection::~RelayConnection() {
  // Unblocks the reader's recv so the join below returns.
  socket_.shutdownBoth();
  if (reader_.joinable()) reader_.join();
}

void RelayConnection::startReading(HWND window, ArrivalMessages messages) {
  reader_ = std::thread([this, window, messages] { readLoop(window, messages); });
}

void RelayConnection::readLoop(HWND window, ArrivalMessages messages) {
  std::vector<std::uint8_t> payload;
  for (;;) {
    std::uint8_t header[wire::kHeaderSize];
    if (!socket_.receiveExactly(header)) break;
    const std::uint32_t kind = wire::readU32(header);
    const std::uint32_t length = wire::readU32(header + 4);
    // Checked before resizing, so a bad length never allocates.
    if (length > wire::kMaxPayload) break;
    payload.resize(length);
    if (!socket_.receiveExactly(payload)) break;
    if (!handle(kind, payload, window, messages)) break;
  }
  // Reached on every exit from the loop, so the window always learns the relay is gone.
  PostMessageW(window, messages.closed, 0, 0);
}

bool RelayConnection::handle(std::uint32_t kind, std::span<const std::uint8_t> payload, HWND window,
                             ArrivalMessages messages) {
  switch (static_cast<wire::Kind>(kind)) {
    case wire::Kind::Frame: {
      if (payload.size() < 12) return false;
      PageFrame frame;
      frame.sequence = wire::readU32(payload.data());
      const std::uint32_t width = wire::readU32(payload.data() + 4);
      const std::uint32_t height = wire::readU32(payload.data() + 8);
      // A 2x3 frame needs 12 + 2*3*4 = 36 bytes; the 4096 limits keep the product well within
      // range.
      if (width > 4096 || height > 4096 || payload.size() != 12 + std::size_t{width} * height * 4) return false;
      frame.width = static_cast<int>(width);
      frame.height = static_cast<int>(height);
      frame.bgrx.assign(payload.begin() + 12, payload.end());
      {
        std::lock_guard lock(mutex_);
        // An untaken frame is replaced, not queued.
        frame_ = std::move(frame);
      }
      // Posted after unlocking; if the window already took a newer frame, this message finds
      // nothing.
      PostMessageW(window, messages.frame, 0, 0);
      return true;
    }
    case wire::Kind::Title: {
      {
        std::lock_guard lock(mutex_);
        title_ = fromUtf8(payload);
      }
      PostMessageW(window, messages.title, 0, 0);
      return true;
    }
    default:
      return false;  // a relay of another make: stop rather than guess
  }
}

std::optional<PageFrame> RelayConnection::takeFrame() {
  std::lock_guard lock(mutex_);
  // Leaves the slot empty so each frame is taken once.
  return std::exchange(frame_, std::nullopt);
}

std::optional<std::wstring> RelayConnection::takeTitle() {
  std::lock_guard lock(mutex_);
  return std::exchange(title_, std::nullopt);
}

bool RelayConnection::send(std::span<const std::uint8_t> message) { return socket_.sendAll(message); }

}  // namespace mirror
