# thalorian_bench: measured by `make bench`, never asserted in tests.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(thalorian_bench ${CMAKE_CURRENT_SOURCE_DIR}/benchmarks.cpp)
  target_link_libraries(thalorian_bench PRIVATE adventure benchmark::benchmark)
endif()
