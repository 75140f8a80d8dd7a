# roster_reader_fuzz: libFuzzer on the roster file reader. Built only by a
# Clang that can link a fuzzer; not a ctest test, CI runs it on its own.
include(CheckCXXSourceCompiles)

if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer")
  set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=fuzzer")
  check_cxx_source_compiles([[
    #include <cstddef>
    #include <cstdint>
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }
  ]] THALORIAN_HAS_LIBFUZZER)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
endif()

if(THALORIAN_HAS_LIBFUZZER)
  # The reader's own sources, and the text they read into, are built into the
  # fuzzer so that their branches guide it; the rest comes from the libraries,
  # built without that instrumentation, so that each run stays cheap.
  add_executable(roster_reader_fuzz ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/roster_reader_fuzz.cpp
                 ${PROJECT_SOURCE_DIR}/immortals/roster_file.cpp ${PROJECT_SOURCE_DIR}/toolkit/string.cpp)
  target_link_libraries(roster_reader_fuzz PRIVATE immortals)
  target_compile_options(roster_reader_fuzz PRIVATE -O2 -fsanitize=fuzzer,address,undefined -fno-sanitize=vptr
                         -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(roster_reader_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
endif()

# game_fuzz: whole games of both programs in memory, under the same
# sanitizers; CI plays it for a minute.
if(THALORIAN_HAS_LIBFUZZER)
  file(GLOB game_sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/toolkit/*.cpp ${PROJECT_SOURCE_DIR}/immortals/*.cpp ${PROJECT_SOURCE_DIR}/combat/*.cpp
       ${PROJECT_SOURCE_DIR}/adventure/*.cpp ${PROJECT_SOURCE_DIR}/duel/*.cpp)
  list(FILTER game_sources EXCLUDE REGEX "_${THALORIAN_OTHER_PLATFORM}\\.cpp$")
  list(FILTER game_sources EXCLUDE REGEX "/main\\.cpp$")
  add_executable(game_fuzz ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/game_fuzz.cpp ${game_sources})
  target_include_directories(game_fuzz PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(game_fuzz PRIVATE -O2 -fsanitize=fuzzer,address,undefined -fno-sanitize=vptr
                         -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(game_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
endif()
