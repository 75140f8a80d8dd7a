# The manual pages render without a warning, and an install under a fresh
# prefix gives programs that run.
find_program(GROFF groff)
if(GROFF)
  foreach(page adventure/thalorian.6 duel/thalorian_duel.6)
    get_filename_component(name ${page} NAME_WE)
    add_test(NAME Manual.${name}
             COMMAND sh -c "out=$(${GROFF} -man -ww -z \"$1\" 2>&1) && [ -z \"$out\" ] || { echo \"$out\"; exit 1; }"
                     sh ${PROJECT_SOURCE_DIR}/${page})
  endforeach()
endif()
add_test(NAME Install.GamesRunFromPrefix
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/install_test.sh ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR}
                 $<TARGET_FILE:no_pauses>)
