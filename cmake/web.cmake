# The browser edition: both games compiled to WebAssembly (Emscripten), each
# a module the page starts, gathered with the page and its terminal (web/)
# into one static folder, site/, that any web server can serve as it is.

set(THALORIAN_XTERM ${PROJECT_SOURCE_DIR}/web/node_modules/@xterm/xterm
    CACHE PATH "The page's terminal, npm's @xterm/xterm (`make web` installs it)")
if(NOT EXISTS ${THALORIAN_XTERM}/lib/xterm.mjs)
  message(FATAL_ERROR "${THALORIAN_XTERM}/lib/xterm.mjs not found; `make web` installs it with npm ci")
endif()
# Node.js writes the offline worker's list of the site's files.
find_program(THALORIAN_NODE node)
if(NOT THALORIAN_NODE)
  message(FATAL_ERROR "node not found; `make web` installs it")
endif()

# Asyncify lets the game wait for keys, pauses and storage as it always has,
# while the page goes on; each game is a factory the page calls per game,
# with its saves folder laid out from the browser's storage first. Each also
# answers the page's questions about roster files (web/page_rosters.h).
set(web_pre_js ${PROJECT_SOURCE_DIR}/web/saves_folder.js)
# Asyncify instruments every function that might be under a wait, and, not
# knowing where calls through pointers lead, nearly all of them: twice the
# code. These never are: the locale's facets that no game uses (money,
# time, messages, wide numbers), the writing of numbers, printf and the
# scanning of strings, and strings themselves. The list names families whose
# code no reading of the keyboard shares: the optimizer folds functions of
# identical code under one name, so that a name such as the streams' own
# (an istream's manipulator call is an ostream's) would take the waiting one
# with it.
set(web_never_waiting
    "std::__2::num_get*wchar_t*" "std::__2::num_put*" "std::__2::__num_put*" "std::__2::__num_get*"
    "std::__2::money_put*" "std::__2::__money_put*" "std::__2::money_get*" "std::__2::moneypunct*"
    "std::__2::time_get*" "std::__2::__time_get*" "std::__2::time_put*" "std::__2::__time_put*"
    "std::__2::messages*" "std::__2::collate*"
    printf_core fmt_fp pop_arg out pad __vfprintf_internal vfiprintf fiprintf snprintf vsnprintf
    "std::__2::__libcpp_snprintf_l*" "std::__2::__libcpp_asprintf_l*"
    sscanf vsscanf "std::__2::__libcpp_sscanf_l*" __floatscan scanexp __shgetc
    "std::__2::basic_string*" "std::__2::allocator*" "std::__2::__throw_length_error*")
list(JOIN web_never_waiting "\",\"" web_never_waiting_json)
set(web_exports _main,_RosterFileImmortals,_WriteBuiltInRoster)
foreach(game thalorian thalorian_duel)
  target_sources(${game} PRIVATE ${PROJECT_SOURCE_DIR}/web/page_rosters.cpp)
  target_link_options(${game} PRIVATE
    -Oz -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 "SHELL:-sASYNCIFY_REMOVE='[\"${web_never_waiting_json}\"]'"
    -sMODULARIZE -sEXPORT_ES6 -sENVIRONMENT=web
    -sEXIT_RUNTIME -sDYNAMIC_EXECUTION=0 -sALLOW_MEMORY_GROWTH -sSTACK_OVERFLOW_CHECK=0
    "SHELL:-sEXPORTED_FUNCTIONS=${web_exports}" -sEXPORTED_RUNTIME_METHODS=ccall,FS
    -lidbfs.js "SHELL:--pre-js ${web_pre_js}")
  set_property(TARGET ${game} APPEND PROPERTY LINK_DEPENDS ${web_pre_js})
endforeach()

# web_site: the folder to publish: the page, its terminal, both games, the
# app's manifest and icon, and the service worker that keeps them all for
# offline visits (web/offline_files.mjs lists them in it).
set(web_site ${CMAKE_BINARY_DIR}/site)
set(web_page_files index.html page.js game_host.js saves.js games.js terminal_fit.js page_keys.js duel_setup.js
    spoken.js offline.js style.css manifest.webmanifest)
list(TRANSFORM web_page_files PREPEND ${PROJECT_SOURCE_DIR}/web/ OUTPUT_VARIABLE web_page_paths)
set(web_service_worker ${PROJECT_SOURCE_DIR}/web/service_worker.js)
set(web_offline_files ${PROJECT_SOURCE_DIR}/web/offline_files.mjs)
add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${web_site}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_site}
  COMMAND ${CMAKE_COMMAND} -E copy ${web_page_paths} ${web_site}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/adventure/thalorian.svg ${web_site}/icon.svg
  COMMAND ${CMAKE_COMMAND} -E copy ${THALORIAN_XTERM}/lib/xterm.mjs ${web_site}/xterm.js
  COMMAND ${CMAKE_COMMAND} -E copy ${THALORIAN_XTERM}/css/xterm.css ${web_site}/xterm.css
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:thalorian>/thalorian.js $<TARGET_FILE_DIR:thalorian>/thalorian.wasm
          $<TARGET_FILE_DIR:thalorian_duel>/thalorian_duel.js $<TARGET_FILE_DIR:thalorian_duel>/thalorian_duel.wasm
          ${web_site}
  COMMAND ${THALORIAN_NODE} ${web_offline_files} ${web_service_worker} ${web_site}
  DEPENDS thalorian thalorian_duel ${web_page_paths} ${web_service_worker} ${web_offline_files}
  COMMENT "Gathering the browser edition in ${web_site}")
