# Helpers for the libFuzzer targets (clang, -DBV_FUZZ=ON). Every reader under test is
# compiled again with coverage and AddressSanitizer + UndefinedBehaviorSanitizer, so
# the search is guided into the readers and undefined behaviour stops a run as a
# finding; the normal libraries of this build stay as they are.

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "The fuzz targets (-DBV_FUZZ=ON) need clang: configure with CC=clang CXX=clang++")
endif()

set(BV_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined)
# Functions left out of the coverage counters. The compiler cache hashes the list's
# path but not its contents, so the build uses a copy named by its hash: an edit
# rebuilds everything.
set(bv_ignorelist ${CMAKE_SOURCE_DIR}/fuzz/coverage-ignore.txt)
file(MD5 ${bv_ignorelist} bv_ignorelist_hash)
set(bv_ignorelist_copy ${CMAKE_BINARY_DIR}/fuzz/coverage-ignore-${bv_ignorelist_hash}.txt)
configure_file(${bv_ignorelist} ${bv_ignorelist_copy} COPYONLY)
set(BV_FUZZ_COVERAGE -fsanitize-coverage-ignorelist=${bv_ignorelist_copy})

# bv_fuzz_library(<name> SOURCES ... [DEPS ...]): an instrumented static library.
function(bv_fuzz_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests
                             ${CMAKE_SOURCE_DIR}/fuzz)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link ${BV_FUZZ_COVERAGE} ${BV_FUZZ_SANITIZERS})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
endfunction()

# bv_fuzz_subsystem(<sub> [DEPS ...]): <sub>_fuzzing, the instrumented src/<sub>.
function(bv_fuzz_subsystem sub)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${sub}/*.cpp)
  bv_fuzz_library(${sub}_fuzzing SOURCES ${srcs} DEPS ${A_DEPS})
endfunction()

# bv_fuzz_target(<name> SOURCE <file> DEPS ...): one libFuzzer executable; its include
# paths come with the instrumented libraries it links.
function(bv_fuzz_target name)
  cmake_parse_arguments(A "" "SOURCE" "DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCE})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${BV_FUZZ_COVERAGE} ${BV_FUZZ_SANITIZERS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer ${BV_FUZZ_SANITIZERS})
endfunction()
