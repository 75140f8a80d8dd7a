# Hardening runs of both built games: input cut short anywhere, kills at any
# moment (saves included), hostile typing and hostile roster files. Pauses
# are skipped by the preloaded no_pauses library (programs.cmake builds it).
# HARDENING_SAMPLES=n in the environment draws n times the random samples.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND AND TARGET thalorian AND TARGET thalorian_duel AND TARGET no_pauses)
  add_test(NAME Hardening.Programs
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/hardening_test.py
                   $<TARGET_FILE:thalorian> $<TARGET_FILE:thalorian_duel> $<TARGET_FILE:no_pauses>)
  set_tests_properties(Hardening.Programs PROPERTIES TIMEOUT 600)
endif()
