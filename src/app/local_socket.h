#pragma once

#include <chrono>
#include <string>

#include "settings/unique_fd.h"

namespace tovel::app {

// A Unix-domain stream socket bound to `path`, listening, non-blocking and
// open to this user only. A file left at `path` is replaced: the caller
// holds the lock that says nobody else uses it. An empty descriptor when the
// path is too long for a socket address or the system refuses.
settings::UniqueFd ListenLocal(const std::string& path);

// The next waiting connection on `listener`, non-blocking; empty when none
// is waiting.
settings::UniqueFd AcceptLocal(const settings::UniqueFd& listener);

// A blocking connection to the socket at `path`; empty when nobody listens.
settings::UniqueFd ConnectLocal(const std::string& path);

// Sends `line` whole and reads what comes back up to and including the
// first newline, within `limit`. Empty when the peer closed, the limit
// passed, or the answer grew beyond a few dozen bytes without a newline.
std::string ExchangeLine(const settings::UniqueFd& connection, const std::string& line,
                         std::chrono::milliseconds limit);

}  // namespace tovel::app
