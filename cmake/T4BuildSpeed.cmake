# Build speed: debug information was half of a compile and most of a link,
# and the default linker the slowest step of every test program.
# docs/architecture/build.md has the measurements behind each choice.

# How much debug information: "full" (-g, for a debugger), "lines" (line
# tables only: all the sanitizers' and libFuzzer's stack traces need) or
# "none". CI builds lighter (.ci/run, tools/fuzz.sh).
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

# Unity builds of the test programs (T4_UNITY_TESTS, CI's builds): a test
# file spends most of its compile on the Qt, GoogleTest and standard headers,
# so several files compiled as one parse them once. The files of a unit share
# one scope, and test files of a folder define helpers and fixtures of the
# same names, each in its own anonymous namespace. t4_unity_sources puts two
# files into one unit only when nothing either declares at file level could
# meet the other's: a clash would not always fail to compile (an overload of
# another signature, or a name hiding one a "using namespace" brings in,
# would be chosen silently).
# T4_UNITY_LIBRARIES does the same for the libraries (the sanitizer build;
# CI's main build compiles them file by file, as they ship).
option(T4_UNITY_TESTS "Compile the test programs' files several to a unit" OFF)
option(T4_UNITY_LIBRARIES "Compile the libraries' files several to a unit" OFF)
set(T4_UNITY_FILES 8 CACHE STRING "Files at most in one unity unit")

# _t4_file_level_declarations(SOURCE DEFINED USED ALONE): what SOURCE
# declares at file level, from the lines starting in the first column (this
# tree does not indent namespace contents): DEFINED the names it defines
# (functions, variables, types, aliases; members defined outside their class
# excepted; every operator counts as "operator"), USED its using-declarations
# and namespace aliases as NAME=TARGET. ALONE is true for a file with a
# "using namespace" line or a macro: what they bring in would reach the
# files after it in a unit, and lose to (or override) the names those define.
function(_t4_file_level_declarations source defined_out used_out alone_out)
  file(STRINGS "${source}" lines REGEX "^[A-Za-z_#]")
  set(defined)
  set(used)
  set(alone FALSE)
  set(id "[A-Za-z_][A-Za-z0-9_]*")
  foreach(line IN LISTS lines)
    if(line MATCHES "^(using namespace |#[ ]*define )")
      set(alone TRUE)
    elseif(line MATCHES "^using ([A-Za-z0-9_:]*::)(${id}) *;")
      list(APPEND used "${CMAKE_MATCH_2}=${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
    elseif(line MATCHES "^namespace (${id}) *= *([A-Za-z0-9_:]+)")
      list(APPEND used "${CMAKE_MATCH_1}=${CMAKE_MATCH_2}")
    elseif(line MATCHES "^(#|namespace [A-Za-z0-9_:]* *{|template|extern \"C\"|[A-Z][A-Z0-9_]*\\()")
      # Includes, namespaces, template heads, test and other macros.
    elseif(line MATCHES "^using (${id})")
      list(APPEND defined "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^(struct|class|union|enum)( class| struct)? +(${id})")
      list(APPEND defined "${CMAKE_MATCH_3}")
    elseif(line MATCHES "operator")
      list(APPEND defined "operator")
    elseif(line MATCHES "^([^(=\\[{;]*[^A-Za-z0-9_:(=\\[{;])?(${id}) *[(=\\[{;]")
      list(APPEND defined "${CMAKE_MATCH_2}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES defined)
  list(REMOVE_DUPLICATES used)
  set(${defined_out} "${defined}" PARENT_SCOPE)
  set(${used_out} "${used}" PARENT_SCOPE)
  set(${alone_out} ${alone} PARENT_SCOPE)
endfunction()

# t4_unity_sources(FOLDER SOURCE...): assigns the sources to unity units of at most
# T4_UNITY_FILES files, first fit. A file joins a unit when no name it
# defines is defined or using-declared there, and each name it
# using-declares is either absent there or declared for the same entity.
# A file that must be ALONE is compiled on its own.
# FOLDER is the source folder whose CMakeLists.txt lists them. The target
# then takes UNITY_BUILD ON and UNITY_BUILD_MODE GROUP.
function(t4_unity_sources folder)
  set(unit_count 0)
  foreach(source IN LISTS ARGN)
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${folder}")
    if(NOT path MATCHES "\\.cpp$")
      continue()
    endif()
    _t4_file_level_declarations("${path}" defined used alone)
    if(alone)
      continue()
    endif()
    set(chosen "")
    set(index 0)
    while(index LESS unit_count AND chosen STREQUAL "")
      _t4_unit_takes(${index} fits)
      if(fits)
        set(chosen ${index})
      endif()
      math(EXPR index "${index} + 1")
    endwhile()
    if(chosen STREQUAL "")
      set(chosen ${unit_count})
      set(unit_${chosen}_size 0)
      math(EXPR unit_count "${unit_count} + 1")
    endif()
    math(EXPR unit_${chosen}_size "${unit_${chosen}_size} + 1")
    list(APPEND unit_${chosen}_defined ${defined})
    list(APPEND unit_${chosen}_used ${used})
    foreach(entry IN LISTS used)
      string(REGEX REPLACE "=.*" "" name "${entry}")
      list(APPEND unit_${chosen}_used_names ${name})
    endforeach()
    set_source_files_properties("${source}" DIRECTORY "${folder}" PROPERTIES UNITY_GROUP "unit${chosen}")
  endforeach()
endfunction()

# _t4_unit_takes(INDEX OUT): whether unit INDEX takes the file whose
# declarations are in the caller's DEFINED and USED (a macro: it reads them).
macro(_t4_unit_takes index out)
  set(${out} TRUE)
  if(NOT "${unit_${index}_size}" LESS T4_UNITY_FILES)
    set(${out} FALSE)
  endif()
  foreach(name IN LISTS defined)
    if("${name}" IN_LIST unit_${index}_defined OR "${name}" IN_LIST unit_${index}_used_names)
      set(${out} FALSE)
    endif()
  endforeach()
  foreach(entry IN LISTS used)
    string(REGEX REPLACE "=.*" "" name "${entry}")
    if("${name}" IN_LIST unit_${index}_defined)
      set(${out} FALSE)
    elseif("${name}" IN_LIST unit_${index}_used_names AND NOT "${entry}" IN_LIST unit_${index}_used)
      set(${out} FALSE)
    endif()
  endforeach()
endmacro()

# t4_unity_libraries(FOLDER...): the static libraries of the folders, their
# files grouped as t4_unity_sources does.
function(t4_unity_libraries)
  foreach(folder IN LISTS ARGN)
    get_filename_component(folder "${folder}" ABSOLUTE BASE_DIR "${PROJECT_SOURCE_DIR}")
    if(NOT EXISTS "${folder}/CMakeLists.txt")
      continue()
    endif()
    get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        get_target_property(sources ${target} SOURCES)
        t4_unity_sources("${folder}" ${sources})
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
      endif()
    endforeach()
  endforeach()
endfunction()
