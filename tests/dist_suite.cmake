# The release files of `make dist`, in the folder THALORIAN_DIST names
# (`make test` makes them and sets it), unpacked and used as their players
# and packagers would (dist_test.py). A sanitizer build changes nothing in
# them, so its run leaves them alone. The Windows games are played under
# wine where the Windows suite plays (`make windows-test`).
set(THALORIAN_DIST "" CACHE PATH "The folder of the release files to test (make test sets it)")
if(THALORIAN_DIST AND NOT THALORIAN_SANITIZE)
  set(dist_test ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/dist_test.py ${THALORIAN_DIST} ${PROJECT_VERSION}
      ${found_node} ${found_chromium} ${found_x86_64-w64-mingw32-objdump} $<TARGET_FILE:no_pauses>)
  add_test(NAME Dist.Release COMMAND ${dist_test} Checksums WindowsZip DebianPackage WebZip SourceTarball)
  set_tests_properties(Dist.Release PROPERTIES TIMEOUT 600)
  if(THALORIAN_WINDOWS_BUILD)
    add_test(NAME Windows.ReleaseZip COMMAND ${dist_test} ${found_wine} ${found_wineserver} WindowsZipUnderWine)
    set_tests_properties(Windows.ReleaseZip PROPERTIES TIMEOUT 600
                         ENVIRONMENT "THALORIAN_ROSTER_READER=$<TARGET_FILE:roster_reader>")
  endif()
endif()
