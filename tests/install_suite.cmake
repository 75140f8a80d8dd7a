# The manual pages render without a warning, and an install under a fresh
# prefix gives programs that run.
foreach(page adventure/thalorian.6 duel/thalorian_duel.6)
  get_filename_component(name ${page} NAME_WE)
  add_test(NAME Manual.${name}
           COMMAND sh -c "out=$(${found_groff} -man -ww -z \"$1\" 2>&1) && [ -z \"$out\" ] || { echo \"$out\"; exit 1; }"
                   sh ${PROJECT_SOURCE_DIR}/${page})
endforeach()
add_test(NAME Install.GamesRunFromPrefix
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/install_test.sh ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR}
                 $<TARGET_FILE:no_pauses>)
# The desktop menu's entries started as a desktop starts them, in a terminal
# at the player's home, on the installed games.
if(TARGET thalorian_installed AND TARGET thalorian_duel_installed)
  add_test(NAME Install.DesktopEntries
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/desktop_test.py
                   $<TARGET_FILE:thalorian_installed> $<TARGET_FILE:thalorian_duel_installed> $<TARGET_FILE:no_pauses>)
  set_tests_properties(Install.DesktopEntries PROPERTIES TIMEOUT 120
                       ENVIRONMENT "THALORIAN_ROSTER_READER=$<TARGET_FILE:roster_reader>")
endif()
