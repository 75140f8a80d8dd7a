# The Windows cross build of both games played under wine, beside this
# build's games. Only when THALORIAN_WINDOWS_BUILD names the folder of such
# a build (`make windows-test` sets it): wine is not a Linux test's business.
set(THALORIAN_WINDOWS_BUILD "" CACHE PATH "Folder of a Windows cross build to play under wine")
# wine and wineserver are among the tools that CMakeLists.txt asks for then.
if(THALORIAN_WINDOWS_BUILD)
  add_test(NAME Windows.UnderWine
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/windows_test.py ${found_wine} ${found_wineserver}
                   ${THALORIAN_WINDOWS_BUILD}/thalorian.exe ${THALORIAN_WINDOWS_BUILD}/thalorian_duel.exe
                   $<TARGET_FILE:thalorian> $<TARGET_FILE:thalorian_duel> $<TARGET_FILE:no_pauses>)
  set_tests_properties(Windows.UnderWine PROPERTIES TIMEOUT 600
                       ENVIRONMENT "THALORIAN_ROSTER_READER=$<TARGET_FILE:roster_reader>")
endif()
