# OpenCV is the peer the image benchmarks are measured against; only the
# benchmark links it, never the program.
find_package(OpenCV REQUIRED COMPONENTS core imgproc)
target_include_directories(tovel-bench PRIVATE ${OpenCV_INCLUDE_DIRS})
target_link_libraries(tovel-bench PRIVATE ${OpenCV_LIBS})
