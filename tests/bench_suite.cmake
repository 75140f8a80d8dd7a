# thalorian_bench: measured by `make bench`, never asserted in tests.
add_executable(thalorian_bench ${CMAKE_CURRENT_SOURCE_DIR}/benchmarks.cpp)
target_link_libraries(thalorian_bench PRIVATE adventure benchmark::benchmark)
