# Run by `cmake --install <build> --prefix <program folder>`: copies the files the
# program folder ships (those BV_PROGRAM_MANIFEST lists, one path a line, relative to
# the image BV_PROGRAM_DIR) into the prefix. Any other file in the image (one that a
# run of the program there wrote: bvprefs.txt, a journal) is not the build's and is
# never installed. It adds and updates the program's own files,
# never deletes anything (journals, notes, preferences, patches, backups and the dated
# and seasonal sets stay), and installs a file of BV_KEEP_IF_PRESENT only when it is
# absent, so a sounds.txt the user completed is kept.
#
# Expects BV_PROGRAM_DIR, BV_PROGRAM_MANIFEST, BV_KEEP_IF_PRESENT and BV_UNSET_PREFIX (the prefix CMake
# chose by itself, which is no program folder) to be set by the caller.
cmake_policy(VERSION 3.25)

if(BV_UNSET_PREFIX AND CMAKE_INSTALL_PREFIX STREQUAL BV_UNSET_PREFIX AND "$ENV{DESTDIR}" STREQUAL "")
  message(FATAL_ERROR "Name the program folder to install into: "
    "cmake --install <build> --prefix <game folder>/bv11")
endif()
if(NOT EXISTS "${BV_PROGRAM_DIR}/bv11")
  message(FATAL_ERROR "${BV_PROGRAM_DIR} holds no bv11: build first (cmake --build <build> --target program)")
endif()

set(dest "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
if(NOT CMAKE_HOST_WIN32 AND dest MATCHES "\\\\")
  # CMake's file commands take a backslash for a separator and would install elsewhere.
  message(FATAL_ERROR "Cannot install into a folder whose path holds a backslash: ${dest}")
endif()
file(STRINGS "${BV_PROGRAM_MANIFEST}" files)
set(missing)
foreach(f IN LISTS files)
  if(NOT EXISTS "${BV_PROGRAM_DIR}/${f}" OR IS_DIRECTORY "${BV_PROGRAM_DIR}/${f}")
    list(APPEND missing "${f}")
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "${BV_PROGRAM_DIR} lacks files the program folder ships: build first "
    "(cmake --build <build> --target program):\n  ${text}")
endif()
file(MAKE_DIRECTORY "${dest}")
set(failed)
foreach(f IN LISTS files)
  if(f IN_LIST BV_KEEP_IF_PRESENT AND (EXISTS "${dest}/${f}" OR IS_SYMLINK "${dest}/${f}"))
    message(STATUS "Kept: ${dest}/${f}")
    continue()
  endif()
  get_filename_component(dir "${dest}/${f}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  # Replaced through a temporary name, so a running copy of the program is not disturbed.
  file(COPY_FILE "${BV_PROGRAM_DIR}/${f}" "${dest}/${f}.new" RESULT copied)
  if(copied STREQUAL "0")
    file(RENAME "${dest}/${f}.new" "${dest}/${f}" RESULT renamed)
  else()
    set(renamed "${copied}")
  endif()
  if(renamed STREQUAL "0")
    message(STATUS "Installing: ${dest}/${f}")
  else()
    file(REMOVE "${dest}/${f}.new")
    list(APPEND failed "${f} (${renamed})")
  endif()
endforeach()
if(failed)
  list(JOIN failed "\n  " text)
  message(FATAL_ERROR "Could not install into ${dest}:\n  ${text}")
endif()
