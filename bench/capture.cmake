# The capture benchmark measures the X11 desktop, which the core libraries
# do not link.
if(TARGET tovel_platform_x11)
  target_link_libraries(tovel-bench PRIVATE tovel_platform_x11)
endif()

# Measurements on the live desktop (a minute or more each) are a binary of
# their own, so that a plain tovel-bench run stays short.
if(TARGET tovel_platform_x11 AND TARGET tovel_play)
  add_executable(tovel-bench-live ${CMAKE_CURRENT_SOURCE_DIR}/live/monitor_bench.cpp)
  target_link_libraries(tovel-bench-live PRIVATE benchmark::benchmark_main tovel_play tovel_platform_x11)
endif()
