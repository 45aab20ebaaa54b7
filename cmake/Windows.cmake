# What every Windows build of the project shares.

# Tests and build-time test discovery run the programs under Wine, in the
# build's own prefix (never ~/.wine); scripts/windows/wine-run creates it on
# first use. Set before any target exists: targets take it when created.
if(CMAKE_CROSSCOMPILING)
  set(TOVEL_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "Wine prefix for this build's tests")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/windows/wine-run --prefix ${TOVEL_WINEPREFIX})
endif()

# Header-only libraries that Debian ships for the host and that build for
# any target. Their folders hold only their own headers, except nlohmann's,
# whose parent is /usr/include: that is offered through a folder of its own
# here, so that no host system header can shadow the target's.
find_path(TOVEL_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT TOVEL_NLOHMANN_DIR)
  message(FATAL_ERROR "nlohmann/json.hpp not found (Debian package nlohmann-json3-dev)")
endif()
set(tovel_host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${tovel_host_headers})
file(CREATE_LINK ${TOVEL_NLOHMANN_DIR}/nlohmann ${tovel_host_headers}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${tovel_host_headers})
# find_package(nlohmann_json) elsewhere finds a package file that only says
# the target above is there.
file(WRITE ${tovel_host_headers}/nlohmann_jsonConfig.cmake "# nlohmann_json::nlohmann_json is defined by cmake/Windows.cmake\n")
set(nlohmann_json_DIR ${tovel_host_headers} CACHE PATH "" FORCE)

# Every Windows program carries the manifest: DPI aware, UTF-8 code page.
set(TOVEL_WINDOWS_MANIFEST_RC ${PROJECT_SOURCE_DIR}/packaging/windows/manifest.rc)
function(tovel_windows_program target)
  target_sources(${target} PRIVATE ${TOVEL_WINDOWS_MANIFEST_RC})
endfunction()

# The downloads' common name (cmake/WindowsPackage.cmake makes them; the
# installer's live tests take them).
set(TOVEL_WINDOWS_PACKAGE_NAME canasta-tovel-${PROJECT_VERSION}-win64)
