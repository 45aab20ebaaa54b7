// The window's side of the connection to the relay. A reader thread takes
// frames and titles off the socket, keeps only the newest of each and posts
// a message to the window; the window thread takes them, draws, and sends
// its reports back.
#pragma once

#include "win32.h"

#include <utility>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include "page_frame.h"
#include "socket_link.h"

namespace mirror {

// Messages posted to the window by the reader thread.
struct ArrivalMessages {
  UINT frame;   // a frame is waiting: takeFrame()
  UINT title;   // a title is waiting: takeTitle()
  UINT closed;  // the relay has gone (or sent garbage): close the window
};

class RelayConnection {
 public:
  explicit RelayConnection(StreamSocket socket);
  // Shuts the socket and joins the reader.
  ~RelayConnection();
  RelayConnection(const RelayConnection&) = delete;
  RelayConnection& operator=(const RelayConnection&) = delete;

  // Starts the reader; called once, after `window` exists.
  void startReading(HWND window, ArrivalMessages messages);
  // The newest frame or title not taken yet. Older ones were dropped: the
  // window only ever needs to show what the page shows now.
  std::optional<PageFrame> takeFrame();
  std::optional<std::wstring> takeTitle();
  // Window thread only. False once the relay has gone.
  bool send(std::span<const std::uint8_t> message);

 private:
  void readLoop(HWND window, ArrivalMessages messages);
  bool handle(std::uint32_t kind, std::span<const std::uint8_t> payload, HWND window, ArrivalMessages messages);

  StreamSocket socket_;
  std::mutex mutex_;
  std::optional<PageFrame> frame_;
  std::optional<std::wstring> title_;
  std::thread reader_;
};

}  // namespace mirror
