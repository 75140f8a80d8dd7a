# valgrind cannot watch a sanitizer build; the plain build is checked.
if(NOT THALORIAN_SANITIZE)
  add_test(NAME Memory.Valgrind
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/memory_test.sh
                   $<TARGET_FILE:thalorian> $<TARGET_FILE:thalorian_duel> $<TARGET_FILE:no_pauses>)
  set_tests_properties(Memory.Valgrind PROPERTIES TIMEOUT 600)
endif()
