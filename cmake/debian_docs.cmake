# Run by CPack on the staged tree, just before the .deb is made: what Debian
# asks of every package beyond the install rules. The copyright file in
# Debian's machine-readable format, a changelog, the README and manual pages
# compressed, the programs stripped, and the notes for lintian.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${root}/share/doc/${CPACK_PACKAGE_NAME}")
set(source "${CMAKE_CURRENT_LIST_DIR}/..")

# The holder and the grant come from LICENSE, the licence of the sources.
file(READ "${source}/LICENSE" licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" found "${licence}")
set(holder "${CMAKE_MATCH_1}")
string(FIND "${licence}" "Permission is hereby granted" start)
if(NOT holder OR start LESS 0)
  message(FATAL_ERROR "LICENSE: no copyright line or permission notice")
endif()
string(SUBSTRING "${licence}" ${start} -1 grant)
string(STRIP "${grant}" grant)
# In the format, the text is indented by one space and a blank line is " .".
string(REPLACE "\n\n" "\n.\n" grant "${grant}")
string(REPLACE "\n" "\n " grant " ${grant}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/package_copyright.in" "${doc}/copyright" @ONLY)

# The date honours SOURCE_DATE_EPOCH, so that a rebuild can give the same file.
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE "${doc}/changelog"
"${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium

  * Both games, built and packaged from the project's sources.

 -- ${CPACK_PACKAGE_CONTACT}  ${date}
")

file(GLOB pages "${root}/share/man/man6/*.6")
foreach(file ${pages} "${doc}/changelog" "${doc}/README.md")
  # -n: no name or time stamp inside, so the same page gives the same bytes.
  execute_process(COMMAND gzip -9n "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${file}: ${failed}")
  endif()
endforeach()

# The programs are stripped as Debian strips them: no symbols, and none of
# the compiler's notes, which are of no use to a player.
foreach(game ${CPACK_THALORIAN_GAMES})
  execute_process(COMMAND "${CPACK_THALORIAN_STRIP}" --remove-section=.comment --remove-section=.note
                          "${root}/games/${game}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "strip ${game}: ${failed}")
  endif()
endforeach()

file(MAKE_DIRECTORY "${root}/share/lintian/overrides")
configure_file("${CMAKE_CURRENT_LIST_DIR}/package_lintian_overrides"
               "${root}/share/lintian/overrides/${CPACK_PACKAGE_NAME}" COPYONLY)
