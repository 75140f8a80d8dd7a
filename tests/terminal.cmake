# Both built games played through a real pseudo-terminal: key waits, line
# reads, Ctrl-C and Ctrl-Z as a player meets them at a shell. Uses the
# no_pauses library of programs.cmake so that no pause is slept through.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND AND TARGET thalorian AND TARGET thalorian_duel AND TARGET no_pauses)
  add_test(NAME Terminal.Programs
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/terminal_test.py
                   $<TARGET_FILE:thalorian> $<TARGET_FILE:thalorian_duel> $<TARGET_FILE:no_pauses>)
  set_tests_properties(Terminal.Programs PROPERTIES TIMEOUT 180)
endif()
