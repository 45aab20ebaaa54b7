/*
 * Serves a local one-line request and answer protocol over Unix-domain stream sockets. The
 * listening side binds, limits access to this user and accepts non-blocking connections; the
 * calling side connects blocking and trades one newline-ended line under a single deadline. Every
 * step reports failure as an empty descriptor or string, so callers test just one value.
 */
#include "app/local_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tovel::app {
namespace {

// Requests and answers are a word and a newline; anything longer is not ours.
constexpr std::size_t kLongestLine = 64;

bool AddressOf(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // The path must leave room for its terminating NUL, so the memcpy of size plus one below stays
    // inside sun_path.
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

settings::UniqueFd ListenLocal(const std::string& path) {
    sockaddr_un address;
    if (!AddressOf(path, address)) return {};
    settings::UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket) return {};
    ::unlink(path.c_str());
    if (::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
    // Other users must not reach a copy that is not theirs.
    if (::chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(socket.Get(), 4) != 0) return {};
    return socket;
}

settings::UniqueFd AcceptLocal(const settings::UniqueFd& listener) {
    return settings::UniqueFd(::accept4(listener.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
}

settings::UniqueFd ConnectLocal(const std::string& path) {
    sockaddr_un address;
    if (!AddressOf(path, address)) return {};
    settings::UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket) return {};
    if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
    return socket;
}

std::string ExchangeLine(const settings::UniqueFd& connection, const std::string& line,
                         std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    // One deadline for the whole exchange: each poll below waits only what remains, e.g. 100 ms of
    // a 3000 ms limit after 2900 ms were spent.
    const auto end = Clock::now() + limit;
    if (::send(connection.Get(), line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) return {};
    std::string answer;
    // Ends after 64 bytes arrive with no newline.
    while (answer.size() < kLongestLine) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) return {};
        pollfd ready{connection.Get(), POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left));
        // An interrupted poll or recv retries with the remaining time recomputed.
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return {};
        char buffer[kLongestLine];
        const ssize_t got = ::recv(connection.Get(), buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return {};
        answer.append(buffer, static_cast<std::size_t>(got));
        // Bytes after the first newline are dropped.
        if (const auto newline = answer.find('\n'); newline != std::string::npos) return answer.substr(0, newline + 1);
    }
    return {};
}

}  // namespace tovel::app
