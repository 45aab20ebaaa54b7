#pragma once

#include <optional>
#include <vector>

#include <windows.h>

#include "platform/desktop.h"

// Window enumeration and the facts of one window, as the Desktop reports
// them. Any window may vanish between two calls: every function answers an
// empty or false result for a handle that no longer names a window.
namespace tovel::platform {

// Every top-level window, top of the stacking order first.
std::vector<HWND> TopLevelHandles();
// Every descendant of `parent`, depth first, parent before its children,
// siblings top first. Empty for a null or vanished parent.
std::vector<HWND> DescendantHandles(HWND parent);

// A top-level window (neither a child nor the desktop itself).
bool IsTopLevelWindow(HWND window);
// Visible (minimised counts as visible) and not a tool window: what the
// task bar would offer the user.
bool IsApplicationWindow(HWND window);

std::optional<WindowInfo> DescribeWindow(HWND window);

}  // namespace tovel::platform
