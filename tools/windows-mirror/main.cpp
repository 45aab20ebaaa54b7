// tovel-mirror: a Win32 window that stands in for a Chromium window showing
// a page, for testing Windows programs under Wine against a page rendered
// by a headless Chromium on the Linux side. The relay (scripts/windows/mirror)
// starts it with the port it listens on; the window ends when the relay
// closes the connection or the window is closed.
#include "win32.h"
#include <shellapi.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "mirror_window.h"
#include "options.h"
#include "relay_connection.h"
#include "socket_link.h"

namespace {

std::vector<std::wstring> commandLineArguments() {
  int count = 0;
  std::unique_ptr<LPWSTR, decltype(&LocalFree)> argv(CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
  std::vector<std::wstring> args;
  for (int i = 1; argv && i < count; ++i) args.emplace_back(argv.get()[i]);
  return args;
}

// Every coordinate a physical pixel, as the programs under test expect.
void becomeDpiAware() {
  if (!SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) SetProcessDPIAware();
}

int run(const mirror::Options& options) {
  mirror::WinsockSession winsock;
  mirror::RelayConnection relay(mirror::StreamSocket::connectLoopback(options.port));
  mirror::MirrorWindow window(GetModuleHandleW(nullptr), relay, options.pageSize);
  if (!window.sendHello()) throw std::runtime_error("the relay closed the connection");
  mirror::RunMessageLoop();
  return 0;
}

}  // namespace

int main() {
  std::string error;
  auto options = mirror::parseOptions(commandLineArguments(), error);
  if (!options) {
    std::fprintf(stderr, "tovel-mirror: %s\nusage: tovel-mirror --port N [--size WxH]\n", error.c_str());
    return 2;
  }
  becomeDpiAware();
  try {
    return run(*options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tovel-mirror: %s\n", e.what());
    return 1;
  }
}
