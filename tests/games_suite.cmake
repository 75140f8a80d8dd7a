# A folder configured for the tests, whose GoogleTest has gone since, still
# builds, installs and packages the games as make's own targets do.
add_test(NAME Build.GamesWithoutTestTools
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/games_build_test.sh ${CMAKE_COMMAND} ${PROJECT_SOURCE_DIR})
set_tests_properties(Build.GamesWithoutTestTools PROPERTIES TIMEOUT 300)
