# End-to-end runs of both built games with piped input. The games' pauses are
# skipped by preloading a library that makes every sleep return at once.
add_library(no_pauses MODULE ${CMAKE_CURRENT_SOURCE_DIR}/no_pauses.cpp)
target_link_libraries(no_pauses PRIVATE ${CMAKE_DL_LIBS})  # for the real select() under wine
# The games' own roster reader, for the suites to judge the files they leave.
add_executable(roster_reader ${CMAKE_CURRENT_SOURCE_DIR}/roster_reader.cpp)
target_link_libraries(roster_reader PRIVATE immortals)

# add_games_suite(NAME SCRIPT TIMEOUT [PROGRAM...]): a Python suite of this
# folder run on both built games, the no_pauses library and any PROGRAM.
function(add_games_suite name script timeout)
  add_test(NAME ${name}
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/${script}
                   $<TARGET_FILE:thalorian> $<TARGET_FILE:thalorian_duel> $<TARGET_FILE:no_pauses> ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout}
                       ENVIRONMENT "THALORIAN_ROSTER_READER=$<TARGET_FILE:roster_reader>")
endfunction()

add_games_suite(Programs.PipedInput programs_test.py 300)
add_games_suite(Saves.Programs saves_test.py 300)

# Every step of a save made to fail, or the game ended there, by a preloaded
# library that acts at one call of the games' own.
add_library(fault_injection MODULE ${CMAKE_CURRENT_SOURCE_DIR}/fault_injection.cpp)
target_link_libraries(fault_injection PRIVATE ${CMAKE_DL_LIBS})
add_games_suite(Saves.Faults faults_test.py 600 $<TARGET_FILE:fault_injection>)
