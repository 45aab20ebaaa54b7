# The capture benchmark measures the X11 desktop, which the core libraries
# do not link.
if(TARGET tovel_platform_x11)
  target_link_libraries(tovel-bench PRIVATE tovel_platform_x11)
endif()
