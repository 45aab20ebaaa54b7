/*
 * Wraps Winsock setup and one connected TCP socket on the loopback address, with loops that send
 * or receive a whole buffer across partial transfers.
 */
#include "socket_link.h"

#include <ws2tcpip.h>

#include <stdexcept>

namespace mirror {

WinsockSession::WinsockSession() {
  WSADATA data;
  // Version 2.2 is requested; each successful startup is paired with the destructor's WSACleanup.
  if (int rc = WSAStartup(MAKEWORD(2, 2), &data); rc != 0)
    throw std::runtime_error("WSAStartup failed: " + std::to_string(rc));
}

WinsockSession::~WinsockSession() { WSACleanup(); }

StreamSocket StreamSocket::connectLoopback(std::uint16_t port) {
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) throw std::runtime_error("socket failed: " + std::to_string(WSAGetLastError()));
  // Owned at once so a throw from connect below still closes the socket.
  StreamSocket owned(s);
  // Small input reports must leave at once, not wait to be coalesced.
  BOOL noDelay = TRUE;
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    throw std::runtime_error("connect to 127.0.0.1:" + std::to_string(port) + " failed: " +
                             std::to_string(WSAGetLastError()));
  return owned;
}

StreamSocket::~StreamSocket() {
  if (socket_ != INVALID_SOCKET) closesocket(socket_);
}

StreamSocket::StreamSocket(StreamSocket&& other) noexcept : socket_(other.socket_) {
  // The moved-from object no longer closes the socket.
  other.socket_ = INVALID_SOCKET;
}

bool StreamSocket::sendAll(std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    // send may take only part of the buffer; the rest goes out on the next turn.
    int n = send(socket_, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), 0);
    if (n <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return true;
}

bool StreamSocket::receiveExactly(std::span<std::uint8_t> into) {
  while (!into.empty()) {
    int n = recv(socket_, reinterpret_cast<char*>(into.data()), static_cast<int>(into.size()), 0);
    // recv returns 0 when the relay closes the connection, which ends the read as a failure.
    if (n <= 0) return false;
    into = into.subspan(static_cast<std::size_t>(n));
  }
  return true;
}

// Called from another thread to wake a recv blocked in receiveExactly.
void StreamSocket::shutdownBoth() { shutdown(socket_, SD_BOTH); }

}  // namespace mirror
