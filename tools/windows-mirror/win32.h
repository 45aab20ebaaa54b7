// The Windows headers in the one order that works with Winsock 2: winsock2.h
// must come before windows.h, which would otherwise pull in the old winsock.h.
#pragma once

#include <winsock2.h>
#include <windows.h>
