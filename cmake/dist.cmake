# `make dist`, run as a script (cmake -P) once the builds are made: the
# release files of one version in DIST, with their checksums:
#   thalorian-VERSION-windows-x86_64.zip  both games for Windows, a player's
#                                         README.txt and LICENSE.txt
#   thalorian-VERSION-web.zip             the browser edition's site, with a
#                                         note on hosting it
#   thalorian_VERSION_ARCH.deb            the Debian package
#   thalorian-VERSION.tar.gz              the source
#   SHA256SUMS                            for `sha256sum -c`
# Given: SOURCE, DIST, PACKAGE_BUILD (where `make package` built the .deb),
# WINDOWS_BUILD (`make windows`'s folder) and WEB_SITE (`make web`'s site).
cmake_minimum_required(VERSION 3.19)
file(MAKE_DIRECTORY "${DIST}")
foreach(given SOURCE DIST PACKAGE_BUILD WINDOWS_BUILD WEB_SITE)
  if(NOT IS_DIRECTORY "${${given}}")
    message(FATAL_ERROR "dist.cmake: ${given} is not a folder: '${${given}}'")
  endif()
endforeach()

# The one version of the games: project()'s in CMakeLists.txt.
file(STRINGS "${SOURCE}/CMakeLists.txt" project REGEX "^project\\(Thalorian VERSION ")
string(REGEX MATCH "VERSION ([0-9]+\\.[0-9]+\\.[0-9]+)" found "${project}")
set(version "${CMAKE_MATCH_1}")
if(NOT version)
  message(FATAL_ERROR "dist.cmake: no version in ${SOURCE}/CMakeLists.txt")
endif()
set(name thalorian-${version})

# Earlier release files go, so that the checksums cover exactly what is there.
file(GLOB earlier "${DIST}/thalorian-*.zip" "${DIST}/thalorian-*.tar.gz" "${DIST}/thalorian_*.deb"
     "${DIST}/SHA256SUMS")
if(earlier)
  file(REMOVE ${earlier})
endif()
set(staging "${DIST}/.staging")
file(REMOVE_RECURSE "${staging}")
file(MAKE_DIRECTORY "${staging}")

# Archive times honour SOURCE_DATE_EPOCH, so that a rebuild can give the same files.
set(mtime "")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  string(TIMESTAMP date "%Y-%m-%d %H:%M:%S UTC" UTC)
  set(mtime "--mtime=${date}")
endif()

# archive(FILE FORMAT FOLDER...): FILE in DIST, of folders in the staging folder.
function(archive file format)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf "${DIST}/${file}" --format=${format} ${mtime} -- ${ARGN}
                  WORKING_DIRECTORY "${staging}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dist.cmake: cannot make ${file}: ${failed}")
  endif()
endfunction()

# with_crlf(FROM TO): a text file with Windows line ends, VERSION filled in.
function(with_crlf from to)
  file(READ "${from}" text)
  string(REPLACE "@VERSION@" "${version}" text "${text}")
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${to}" "${text}")
endfunction()

# The Windows games, stripped of what only a debugger reads.
set(windows "${staging}/${name}-windows-x86_64")
file(MAKE_DIRECTORY "${windows}")
file(STRINGS "${WINDOWS_BUILD}/CMakeCache.txt" strip REGEX "^CMAKE_STRIP:")
string(REGEX REPLACE "^[^=]*=" "" strip "${strip}")
foreach(game thalorian thalorian_duel)
  if(NOT EXISTS "${WINDOWS_BUILD}/${game}.exe")
    message(FATAL_ERROR "dist.cmake: no ${WINDOWS_BUILD}/${game}.exe; `make windows` builds it")
  endif()
  execute_process(COMMAND "${strip}" -o "${windows}/${game}.exe" "${WINDOWS_BUILD}/${game}.exe"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dist.cmake: cannot strip ${game}.exe: ${failed}")
  endif()
endforeach()
with_crlf("${SOURCE}/cmake/windows_readme.txt" "${windows}/README.txt")
with_crlf("${SOURCE}/LICENSE" "${windows}/LICENSE.txt")
archive(${name}-windows-x86_64.zip zip ${name}-windows-x86_64)

# The browser edition's site as `make web` built it, with the note on
# hosting it and the licences of what it carries.
set(web "${staging}/${name}-web")
if(NOT EXISTS "${WEB_SITE}/index.html")
  message(FATAL_ERROR "dist.cmake: no ${WEB_SITE}/index.html; `make web` builds it")
endif()
file(COPY "${WEB_SITE}/" DESTINATION "${web}")
file(READ "${SOURCE}/cmake/web_hosting.txt" hosting)
string(REPLACE "@VERSION@" "${version}" hosting "${hosting}")
file(WRITE "${web}/HOSTING.txt" "${hosting}")
configure_file("${SOURCE}/LICENSE" "${web}/LICENSE.txt" COPYONLY)
configure_file("${SOURCE}/web/node_modules/@xterm/xterm/LICENSE" "${web}/LICENSE-xterm.txt" COPYONLY)
archive(${name}-web.zip zip ${name}-web)

# The Debian package as `make package` made it.
file(GLOB deb "${PACKAGE_BUILD}/thalorian_${version}_*.deb")
list(LENGTH deb debs)
if(NOT debs EQUAL 1)
  message(FATAL_ERROR "dist.cmake: not one thalorian_${version}_*.deb in ${PACKAGE_BUILD}: ${deb}")
endif()
file(COPY ${deb} DESTINATION "${DIST}")
get_filename_component(deb "${deb}" NAME)

# The source: in a git checkout, the files git tracks, as they stand;
# unpacked from a source release, every file but what builds and plays made.
execute_process(COMMAND git rev-parse --show-toplevel WORKING_DIRECTORY "${SOURCE}"
                OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE no_git ERROR_QUIET)
file(REAL_PATH "${SOURCE}" source_path)
if(NOT no_git AND top)
  file(REAL_PATH "${top}" top)
endif()
if(NOT no_git AND top STREQUAL source_path)
  execute_process(COMMAND git ls-files WORKING_DIRECTORY "${SOURCE}" OUTPUT_VARIABLE files
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dist.cmake: git ls-files failed: ${failed}")
  endif()
  string(REGEX REPLACE "\n$" "" files "${files}")
  string(REPLACE "\n" ";" files "${files}")
else()
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE}" "${SOURCE}/*")
  list(FILTER files EXCLUDE REGEX "^(\\.git|build|build-[^/]*|dist|web/node_modules)/|/__pycache__/|^[^/]*\\.(dat|tmp)$")
endif()
set(listing "")
foreach(file ${files})
  # A file deleted but not yet out of git's index is not part of the source.
  if(EXISTS "${SOURCE}/${file}")
    string(APPEND listing "${name}/${file}\n")
  endif()
endforeach()
file(WRITE "${staging}/files" "${listing}")
# The source folder under the release's name, without a copy of it.
file(CREATE_LINK "${source_path}" "${staging}/${name}" SYMBOLIC)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf "${DIST}/${name}.tar.gz" --format=gnutar ${mtime}
                        --files-from=files
                WORKING_DIRECTORY "${staging}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "dist.cmake: cannot make ${name}.tar.gz: ${failed}")
endif()
file(REMOVE_RECURSE "${staging}")

# SHA256SUMS, in the form `sha256sum -c` checks.
set(sums "")
foreach(file ${name}-windows-x86_64.zip ${name}-web.zip ${deb} ${name}.tar.gz)
  file(SHA256 "${DIST}/${file}" sum)
  string(APPEND sums "${sum}  ${file}\n")
endforeach()
file(WRITE "${DIST}/SHA256SUMS" "${sums}")

message(STATUS "Release ${version} in ${DIST}:")
foreach(file ${name}-windows-x86_64.zip ${name}-web.zip ${deb} ${name}.tar.gz SHA256SUMS)
  file(SIZE "${DIST}/${file}" size)
  message(STATUS "  ${file}  ${size} bytes")
endforeach()
