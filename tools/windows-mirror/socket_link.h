// Winsock for the one connection to the relay: the library kept started for
// as long as a WinsockSession lives, and a connected stream socket that
// closes itself.
#pragma once

#include "win32.h"

#include <cstdint>
#include <span>
#include <string>

namespace mirror {

class WinsockSession {
 public:
  WinsockSession();  // throws std::runtime_error when Winsock cannot start
  ~WinsockSession();
  WinsockSession(const WinsockSession&) = delete;
  WinsockSession& operator=(const WinsockSession&) = delete;
};

class StreamSocket {
 public:
  // Connects to 127.0.0.1:port; throws std::runtime_error with the reason.
  static StreamSocket connectLoopback(std::uint16_t port);
  ~StreamSocket();
  StreamSocket(StreamSocket&& other) noexcept;
  StreamSocket& operator=(StreamSocket&&) = delete;
  StreamSocket(const StreamSocket&) = delete;

  // Both return false once the connection is gone; neither returns early
  // with part of the bytes.
  bool sendAll(std::span<const std::uint8_t> bytes);
  bool receiveExactly(std::span<std::uint8_t> into);
  // Wakes a receive blocked on another thread, which then returns false.
  void shutdownBoth();

 private:
  explicit StreamSocket(SOCKET s) : socket_(s) {}
  SOCKET socket_ = INVALID_SOCKET;
};

}  // namespace mirror
