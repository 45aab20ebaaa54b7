# The bare Qt Widgets program that bench/resident-memory measures the
# assistant's memory against. Built only where the window is.
if(TARGET canasta-tovel)
  find_package(Qt6 COMPONENTS Widgets)
  add_executable(tovel-bare-dialog ${CMAKE_CURRENT_SOURCE_DIR}/bare_dialog/main.cpp)
  set_target_properties(tovel-bare-dialog PROPERTIES AUTOMOC OFF)
  target_link_libraries(tovel-bare-dialog PRIVATE Qt6::Widgets)
endif()
