# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (posix threads,
# so std::thread works). Everything is linked statically: the programs then
# import only system DLLs and run from any folder, under Windows or Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TOVEL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOVEL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOVEL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TOVEL_MINGW_TRIPLE}-windres)

# Libraries and headers come from the mingw sysroot only; programs that run
# during the build (cmake, node) are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${TOVEL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The Unicode (W) Win32 API throughout.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(ZLIB_USE_STATIC_LIBS ON)
