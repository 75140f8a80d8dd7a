# Key waits on a real pseudo-terminal: a small probe program driven by a
# Python script through a pty, since only a terminal shows echo, raw keys
# and signal handling as a player meets them. The probe runs with the
# no_pauses library of programs.cmake, which keeps its key waits from
# showing a hint unless a test asks for one.
add_executable(key_probe ${CMAKE_CURRENT_SOURCE_DIR}/key_probe.cpp)
target_link_libraries(key_probe PRIVATE toolkit)

add_test(NAME PseudoTerminal.KeyWaits
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/pty_test.py $<TARGET_FILE:key_probe>
                 $<TARGET_FILE:no_pauses>)
set_tests_properties(PseudoTerminal.KeyWaits PROPERTIES TIMEOUT 120)
