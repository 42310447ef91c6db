# Build speed: most of a compile here is spent in the same headers (the
# standard library, Qt Widgets, GoogleTest) and in debug information, and
# most of a link in reading debug information. docs/architecture/build.md has
# the measurements behind each choice.

# Precompiled headers: the standard library always, Qt Widgets where a target
# links it, GoogleTest in the test programs; parsing them is more than half
# of a test file's compile. Each target builds its own with its own flags, so
# -fexec-charset and every definition (Qt's, SDL's) hold in it exactly as in
# the sources; a header built with other definitions would go unused.
# The fuzzing build (clang, a few plain libraries) goes without.
option(T4_PRECOMPILED_HEADERS "Precompile the heavy headers" ON)
if(T4_FUZZ)
  set(T4_PRECOMPILED_HEADERS OFF)
endif()
# ccache caches a compile that reads a precompiled header only when told that
# the header's time stamps and the time macros need not be hashed.
if(T4_PRECOMPILED_HEADERS AND CCACHE_PROGRAM)
  set(T4_CCACHE_PCH ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${T4_CCACHE_PCH})
endif()

# How much debug information: "full" (-g, for a debugger), "lines" (line
# tables only: stack traces of the sanitizers name file and line) or "none".
# CI builds lighter: debug information is half of a compile and most of a link.
set(T4_DEBUG_INFO "full" CACHE STRING "Debug information: full, lines or none")
set_property(CACHE T4_DEBUG_INFO PROPERTY STRINGS full lines none)
if(T4_DEBUG_INFO STREQUAL "lines")
  add_compile_options(-g1)
elseif(T4_DEBUG_INFO STREQUAL "none")
  add_compile_options(-g0)
elseif(NOT T4_DEBUG_INFO STREQUAL "full")
  message(FATAL_ERROR "T4_DEBUG_INFO is full, lines or none, not ${T4_DEBUG_INFO}")
endif()

# mold links the many test programs several times faster than the default
# linker (tools/install-deps.sh installs it); without it the default serves.
find_program(T4_MOLD mold)
if(T4_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

set(T4_PCH_STD <algorithm> <array> <atomic> <cmath> <cstdint> <cstdio> <cstdlib> <cstring>
    <functional> <map> <memory> <mutex> <string> <utility> <vector>)
set(T4_PCH_QT <QApplication> <QWidget> <QDialog> <QString> <QPushButton> <QListWidget> <QLineEdit>
    <QTimer> <QKeyEvent>)
set(T4_PCH_QT_TEST <QTest>)
set(T4_PCH_GTEST <gtest/gtest.h> <gmock/gmock.h>)

# t4_link_closure(target out): every target the target links, directly or
# through others (imported ones included, not followed).
function(t4_link_closure target out)
  get_property(done GLOBAL PROPERTY T4_CLOSURE_${target} SET)
  if(done)
    get_property(closure GLOBAL PROPERTY T4_CLOSURE_${target})
    set(${out} ${closure} PARENT_SCOPE)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  set(links "")
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct ${target} LINK_LIBRARIES)
    if(direct)
      list(APPEND links ${direct})
    endif()
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND links ${interface})
  endif()
  set(closure "")
  foreach(item ${links})
    # Names inside generator expressions ($<LINK_LIBRARY:WHOLE_ARCHIVE,x>) count too.
    string(REGEX MATCHALL "[A-Za-z0-9_:.+-]+" names "${item}")
    foreach(name ${names})
      if(name IN_LIST closure)
        continue()
      endif()
      # Imported targets (Qt6::Widgets) are seen only in the folder that
      # found them: a name with "::" counts as one without being followed.
      if(name MATCHES "::")
        list(APPEND closure ${name})
      elseif(TARGET ${name})
        list(APPEND closure ${name})
        t4_link_closure(${name} deeper)
        list(APPEND closure ${deeper})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES closure)
  set_property(GLOBAL PROPERTY T4_CLOSURE_${target} ${closure})
  set(${out} ${closure} PARENT_SCOPE)
endfunction()

# t4_targets_in(dir out): the targets made in a folder and below it.
function(t4_targets_in dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    t4_targets_in(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# t4_precompile_headers(): gives every C++ library and program of the tree
# of three files or more its precompiled headers, chosen by what it links. Called once, after every folder has been added.
function(t4_precompile_headers)
  if(NOT T4_PRECOMPILED_HEADERS)
    return()
  endif()
  t4_targets_in(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "STATIC_LIBRARY" AND NOT type STREQUAL "EXECUTABLE")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(count LESS 3)
      continue()
    endif()
    t4_link_closure(${target} closure)
    set(headers ${T4_PCH_STD})
    if("Qt6::Widgets" IN_LIST closure)
      list(APPEND headers ${T4_PCH_QT})
    endif()
    if("Qt6::Test" IN_LIST closure)
      list(APPEND headers ${T4_PCH_QT_TEST})
    endif()
    if("GTest::gtest" IN_LIST closure OR "GTest::gmock" IN_LIST closure)
      list(APPEND headers ${T4_PCH_GTEST})
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
  endforeach()
endfunction()
