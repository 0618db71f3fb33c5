# Helpers shared by every folder's CMakeLists.txt.
#
# Each subsystem folder src/<sub> holds its plain part (standard C++ only) directly
# and its Qt part in src/<sub>/qt. The plain library never sees Qt's include paths,
# so a stray #include <Q...> fails to build.
#
# Each library sees the headers of the libraries it declares and no others: none gets
# src/ as an include path. A library's headers are reached through its own include
# root in the build tree, <build>/inc/<library>, holding one link per header under the
# folder's own name (inc/core/core/GameFs.h -> src/core/GameFs.h), PUBLIC for its
# dependents. So #include "patches/PatchManager.h" in a library that does not declare
# patches fails to build.

# Product code is held to stricter warnings than tests and tools.
set(BV_PRODUCT_WARNINGS -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
  -Wnon-virtual-dtor)

# bv_include_root(<target> <scope> <dir> [HEADERS <name>...]): the target's include
# root, with a link to each header of <dir> (or only those named) under the folder's
# name below src/ or tests/ ("core", "ui/qt", "support"). Made again at each
# configure, so a deleted header's link goes; a new header makes the build configure
# again.
function(bv_include_root target scope dir)
  cmake_parse_arguments(A "" "" "HEADERS" ${ARGN})
  file(RELATIVE_PATH as ${CMAKE_SOURCE_DIR} ${dir})
  string(REGEX REPLACE "^(src|tests)/" "" as "${as}")
  set(root ${CMAKE_BINARY_DIR}/inc/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${as})
  if(A_HEADERS)
    list(TRANSFORM A_HEADERS PREPEND ${dir}/ OUTPUT_VARIABLE headers)
  else()
    file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
  endif()
  foreach(h IN LISTS headers)
    get_filename_component(n ${h} NAME)
    file(CREATE_LINK ${h} ${root}/${as}/${n} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# bv_prefer_static(<var> ARCHIVES <lib.a>... WITH <libs>... ELSE <targets>...): sets <var>
# to the static archives found (with the libraries they need themselves), or to the
# ELSE targets when any archive is missing. Each shared library the program is linked
# with is one more for the dynamic loader to find, map and relocate at every start.
function(bv_prefer_static var)
  cmake_parse_arguments(A "" "" "ARCHIVES;WITH;ELSE" ${ARGN})
  set(found "")
  foreach(a IN LISTS A_ARCHIVES)
    string(MAKE_C_IDENTIFIER "BV_ARCHIVE_${a}" cache)
    find_library(${cache} NAMES ${a})
    if(NOT ${cache})
      set(${var} ${A_ELSE} PARENT_SCOPE)
      return()
    endif()
    list(APPEND found ${${cache}})
  endforeach()
  set(${var} ${found} ${A_WITH} PARENT_SCOPE)
endfunction()

# bv_plain_library(<name> DIR <dir> [DEPS ...])
function(bv_plain_library name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  if(NOT srcs)
    add_library(${name} INTERFACE)
    bv_include_root(${name} INTERFACE ${A_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_compile_options(${name} PRIVATE ${BV_PRODUCT_WARNINGS})
  bv_include_root(${name} PUBLIC ${A_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
endfunction()

# bv_qt_library(<name> DIR <dir> [DEPS ...])
function(bv_qt_library name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.h)
  add_library(${name} STATIC ${srcs})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_compile_options(${name} PRIVATE ${BV_PRODUCT_WARNINGS})
  bv_include_root(${name} PUBLIC ${A_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS} Qt6::Widgets)
endfunction()

# bv_gtest(<name> DIR <dir> [DEPS ...]): one test executable of every *.cpp in DIR,
# each test case registered with ctest.
function(bv_gtest name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# bv_qt_gtest(<name> DIR <dir> [DEPS ...]): GoogleTest over real widgets, with a main
# that creates the QApplication (offscreen unless a platform is set).
function(bv_qt_gtest name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${A_DEPS} testsupport_qt GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# bv_program_part(<target>...): the target makes part of the program folder image, so
# the `program` target (what run.sh builds) builds it too.
function(bv_program_part)
  set_property(GLOBAL APPEND PROPERTY BV_PROGRAM_PARTS ${ARGN})
endfunction()

# bv_program_files(<name>...): files (paths relative to the program folder image) that
# the program folder ships; the install rule installs these and nothing else.
function(bv_program_files)
  set_property(GLOBAL APPEND PROPERTY BV_PROGRAM_FILES ${ARGN})
endfunction()

# bv_ship(<file>...): copies files the program folder ships into it at build time.
function(bv_ship target)
  foreach(f IN LISTS ARGN)
    get_filename_component(n ${f} NAME)
    bv_program_files(${n})
    add_custom_command(OUTPUT ${BV_PROGRAM_DIR}/${n}
      COMMAND ${CMAKE_COMMAND} -E copy ${f} ${BV_PROGRAM_DIR}/${n}
      DEPENDS ${f})
    list(APPEND outs ${BV_PROGRAM_DIR}/${n})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outs})
  bv_program_part(${target})
endfunction()
