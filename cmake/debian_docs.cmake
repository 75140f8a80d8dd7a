# Run by CPack on the staged tree, just before the .deb is made: what Debian
# asks of every package beyond the install rules. Manual pages are
# compressed, and the copyright and a changelog go to /usr/share/doc.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${root}/share/doc/${CPACK_PACKAGE_NAME}")

file(MAKE_DIRECTORY "${doc}")
file(COPY "${CMAKE_CURRENT_LIST_DIR}/package_copyright" DESTINATION "${doc}")
file(RENAME "${doc}/package_copyright" "${doc}/copyright")

# The date honours SOURCE_DATE_EPOCH, so that a rebuild can give the same file.
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE "${doc}/changelog"
"${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium

  * Both games, built and packaged from the project's sources.

 -- ${CPACK_PACKAGE_CONTACT}  ${date}
")

file(GLOB pages "${root}/share/man/man6/*.6")
foreach(file ${pages} "${doc}/changelog")
  # -n: no name or time stamp inside, so the same page gives the same bytes.
  execute_process(COMMAND gzip -9n "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${file}: ${failed}")
  endif()
endforeach()
