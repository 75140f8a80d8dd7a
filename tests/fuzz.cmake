# The fuzzers, in a build of their own (THALORIAN_FUZZ, Clang), whose
# libraries are all instrumented for them; not ctest tests, CI runs them.
# roster_reader_fuzz: libFuzzer on the roster file reader.
add_executable(roster_reader_fuzz ${CMAKE_CURRENT_LIST_DIR}/fuzz/roster_reader_fuzz.cpp)
# game_fuzz: whole games of both programs in memory.
add_executable(game_fuzz ${CMAKE_CURRENT_LIST_DIR}/fuzz/game_fuzz.cpp)
target_link_libraries(roster_reader_fuzz PRIVATE immortals)
target_link_libraries(game_fuzz PRIVATE adventure duel)
foreach(fuzzer roster_reader_fuzz game_fuzz)
  target_link_options(${fuzzer} PRIVATE -fsanitize=fuzzer)
endforeach()
