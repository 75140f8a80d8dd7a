# End-to-end runs of both built games with piped input. The games' pauses are
# skipped by preloading a library that makes every sleep return at once.
find_package(Python3 COMPONENTS Interpreter)
add_library(no_pauses MODULE ${CMAKE_CURRENT_SOURCE_DIR}/no_pauses.cpp)
if(Python3_Interpreter_FOUND AND TARGET thalorian AND TARGET thalorian_duel)
  add_test(NAME Programs.PipedInput
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/programs_test.py
                   $<TARGET_FILE:thalorian> $<TARGET_FILE:thalorian_duel> $<TARGET_FILE:no_pauses>)
  set_tests_properties(Programs.PipedInput PROPERTIES TIMEOUT 300)
endif()
