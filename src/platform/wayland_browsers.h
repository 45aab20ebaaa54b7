#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>
#include <vector>

namespace tovel::platform {

// Telling that a browser runs as a native Wayland client, where an X11
// program (the assistant under Xwayland) can neither see nor click it. A
// Chromium-family browser started on a Wayland desktop without
// --ozone-platform=x11 draws through Wayland and has no X window at all; its
// GPU process is started with --ozone-platform=wayland, which shows in the
// process table whether the person asked for Wayland or the browser chose it
// from the session.

// Whether the session is a Wayland one: XDG_SESSION_TYPE says "wayland", or
// a Wayland display is named. Either may be empty (the variable unset).
bool IsWaylandSession(std::string_view sessionType, std::string_view waylandDisplay);

// Whether a command line (the text of /proc/PID/cmdline: arguments separated
// by NULs, or by spaces where the process rewrote its title, as Chromium's
// children do) is the GPU process of a Chromium-family browser (Chromium,
// Chrome, Edge: judged by the program's file name, so Electron applications
// do not count) drawing through Wayland.
bool IsWaylandBrowserGpuProcess(std::string_view cmdline);

// The parent process id from the text of /proc/PID/stat; -1 when unreadable.
// The program name in it may hold spaces and parentheses.
pid_t ParentFromStat(std::string_view stat);

// The browser processes (the parents of such GPU processes) among the
// processes under `procRoot` (/proc, or a folder laid out like it) that
// belong to `user`, sorted. Processes that end during the scan are skipped.
std::vector<pid_t> WaylandBrowserProcesses(const std::filesystem::path& procRoot, uid_t user);

// Whether any of `browsers` is out of an X11 program's reach: none of the
// windows it sees names it as its process (`windowProcesses`, from
// _NET_WM_PID). Both lists sorted.
bool AnyBrowserWithoutWindow(const std::vector<pid_t>& browsers, const std::vector<pid_t>& windowProcesses);

}  // namespace tovel::platform
