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

# Extra compile flags for the test code alone (tests/CMakeLists.txt); CI's
# main build gives -O1.
set(T4_TEST_CODE_FLAGS "" CACHE STRING "Extra compile flags for the test code")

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
# T4_UNITY_LIBRARIES does the same for the libraries (both of CI's builds;
# developers' builds compile them file by file, as they ship).
option(T4_UNITY_TESTS "Compile the test programs' files several to a unit" OFF)
option(T4_UNITY_LIBRARIES "Compile the libraries' files several to a unit" OFF)
set(T4_UNITY_FILES 8 CACHE STRING "Files at most in one unity unit")

# _t4_file_level_declarations(SOURCE DEFINED USED ALONE DIRECTIVES): what SOURCE
# declares at file level, from the lines starting in the first column (this
# tree does not indent namespace contents): DEFINED the names it defines
# (functions, variables, types, aliases, the enumerators of unscoped
# enumerations; members defined outside their class excepted; every operator
# counts as "operator"), USED its using-declarations
# and namespace aliases as NAME=TARGET, DIRECTIVES the namespaces its
# "using namespace" lines name (those in a block marked "block:"). ALONE is
# true for a file with a macro or a "using namespace" of a qualified name:
# what they bring in would reach the files after it in a unit, and lose to
# (or override) the names those define. t4_unity_sources keeps a file alone
# as well when a namespace it uses at file level holds more than constants.
function(_t4_file_level_declarations source defined_out used_out alone_out directives_out)
  file(STRINGS "${source}" lines REGEX "^[A-Za-z_#]")
  set(defined)
  set(used)
  set(directives)
  set(alone FALSE)
  set(id "[A-Za-z_][A-Za-z0-9_]*")
  foreach(line IN LISTS lines)
    if(line MATCHES "^using namespace (${id}) *;")
      list(APPEND directives "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^(using namespace |#[ ]*define )")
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
  # The enumerators of the unscoped enumerations at file level.
  file(READ "${source}" text)
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  string(REGEX MATCHALL "\nenum +[A-Za-z0-9_ :]*{[^}]*}" enums "${text}")
  foreach(enum IN LISTS enums)
    if(enum MATCHES "^\nenum +(class|struct) ")
      continue()
    endif()
    string(REGEX REPLACE "^.*{" "" body "${enum}")
    string(REGEX MATCHALL "(^|,)[ \t\n]*${id}" enumerators "${body}")
    foreach(enumerator IN LISTS enumerators)
      string(REGEX REPLACE "[, \t\n]" "" enumerator "${enumerator}")
      list(APPEND defined "${enumerator}")
    endforeach()
  endforeach()
  # A "using namespace" in a block, marked "block:": of a namespace of
  # constants, it meets another file's the same way.
  file(STRINGS "${source}" lines REGEX "^[ \t]+using namespace ${id} *;")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]+using namespace (${id}).*" "block:\\1" directive "${line}")
    list(APPEND directives "${directive}")
  endforeach()
  list(REMOVE_DUPLICATES defined)
  list(REMOVE_DUPLICATES used)
  list(REMOVE_DUPLICATES directives)
  set(${defined_out} "${defined}" PARENT_SCOPE)
  set(${used_out} "${used}" PARENT_SCOPE)
  set(${alone_out} ${alone} PARENT_SCOPE)
  set(${directives_out} "${directives}" PARENT_SCOPE)
endfunction()

# _t4_constant_names(NAMESPACE HEADERS OUT): the names NAMESPACE declares in
# HEADERS when it holds nothing but constants (each a one-line "constexpr"
# variable at file level, comments aside), as NAME=NAMESPACE::NAME for each;
# empty when it holds anything else or is not there. The dialogs' control
# identifiers are such namespaces. A "using namespace" of one is safe in a
# unit once no other file there defines or using-declares one of its names
# otherwise: a variable never joins an overload set, so a name it brings in
# is either the same entity, or hidden by a nearer declaration just as in the
# file alone, or makes the use ambiguous, a compile error.
function(_t4_constant_names namespace headers out)
  set(names)
  set(found FALSE)
  set(id "[A-Za-z_][A-Za-z0-9_]*")
  foreach(header IN LISTS headers)
    file(STRINGS "${header}" lines ENCODING UTF-8)
    set(inside FALSE)
    foreach(line IN LISTS lines)
      if(NOT inside)
        if(line MATCHES "^namespace ${namespace} *{ *$")
          set(inside TRUE)
          set(found TRUE)
        endif()
      elseif(line MATCHES "^}")
        set(inside FALSE)
      elseif(line MATCHES "^(inline )?constexpr [A-Za-z0-9_:]+ +([^;]*); *(//.*)?$")
        # Each declarator of the line, initialisers in braces set aside.
        string(REGEX REPLACE "{[^}]*}" "0" declarators "${CMAKE_MATCH_2}")
        string(REPLACE "," ";" declarators "${declarators}")
        foreach(declarator IN LISTS declarators)
          if(NOT declarator MATCHES "^ *(${id}) *(\\[[0-9]*\\])? *= *[^=]+$")
            set(${out} "" PARENT_SCOPE)
            return()
          endif()
          list(APPEND names "${CMAKE_MATCH_1}=${namespace}::${CMAKE_MATCH_1}")
        endforeach()
      elseif(NOT line MATCHES "^ *(//.*)?$")
        set(${out} "" PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
  if(NOT found)
    set(names)
  endif()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# _t4_header_names(SOURCE OUT HEADERS): the file-level names of the project
# headers SOURCE includes, directly or through other headers (cached per
# header); HEADERS those headers.
function(_t4_header_names source out headers_out)
  set(queue "${source}")
  set(headers)
  while(queue)
    list(POP_FRONT queue file)
    string(MAKE_C_IDENTIFIER "${file}" key)
    get_property(known GLOBAL PROPERTY T4_INCLUDES_${key} SET)
    if(NOT known)
      file(STRINGS "${file}" lines REGEX "^#[ ]*include \"")
      get_filename_component(dir "${file}" DIRECTORY)
      set(found)
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^#[ ]*include \"([^\"]+)\".*" "\\1" name "${line}")
        foreach(base IN ITEMS "${dir}" "${PROJECT_SOURCE_DIR}")
          if(EXISTS "${base}/${name}")
            get_filename_component(header "${base}/${name}" REALPATH)
            list(APPEND found "${header}")
            break()
          endif()
        endforeach()
      endforeach()
      set_property(GLOBAL PROPERTY T4_INCLUDES_${key} "${found}")
    endif()
    get_property(found GLOBAL PROPERTY T4_INCLUDES_${key})
    foreach(header IN LISTS found)
      if(NOT header IN_LIST headers)
        list(APPEND headers "${header}")
        list(APPEND queue "${header}")
      endif()
    endforeach()
  endwhile()
  set(names)
  foreach(header IN LISTS headers)
    string(MAKE_C_IDENTIFIER "${header}" key)
    get_property(known GLOBAL PROPERTY T4_NAMES_${key} SET)
    if(NOT known)
      _t4_file_level_declarations("${header}" defined used alone directives)
      set_property(GLOBAL PROPERTY T4_NAMES_${key} "${defined}")
    endif()
    get_property(defined GLOBAL PROPERTY T4_NAMES_${key})
    list(APPEND names ${defined})
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} "${names}" PARENT_SCOPE)
  set(${headers_out} "${headers}" PARENT_SCOPE)
endfunction()

# t4_unity_sources(FOLDER SOURCE...): assigns the sources to unity units of at most
# T4_UNITY_FILES files, first fit. A file joins a unit when no name it
# defines is defined, using-declared or declared in an included project
# header there, no name its headers declare is defined there, and each name
# it using-declares is either absent there or declared for the same entity.
# (A name a file defines that its own headers declare is theirs, not the
# file's: a library's file defines what its header declares.)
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
    _t4_file_level_declarations("${path}" defined used alone directives)
    if(alone)
      continue()
    endif()
    _t4_header_names("${path}" declared headers)
    # A namespace of constants a "using namespace" names counts as
    # using-declarations of its names; any other at file level keeps the
    # file alone (one in a block reaches no other file).
    foreach(directive IN LISTS directives)
      string(REGEX REPLACE "^block:" "" namespace "${directive}")
      _t4_constant_names(${namespace} "${headers}" constants)
      if(NOT constants AND directive STREQUAL namespace)
        set(alone TRUE)
      endif()
      list(APPEND used ${constants})
    endforeach()
    if(alone)
      continue()
    endif()
    # OWN: the names it defines that its headers declare too. Two files
    # defining the same such name do not share a unit: both may be a
    # header's (a function defined in two files for two signatures), or
    # each file's own, a constant or helper of its anonymous namespace.
    set(own)
    if(declared AND defined)
      set(own ${defined})
      list(REMOVE_ITEM defined ${declared})
      list(REMOVE_ITEM own ${defined} operator)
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
    list(APPEND unit_${chosen}_declared ${declared})
    list(APPEND unit_${chosen}_own ${own})
    foreach(entry IN LISTS used)
      string(REGEX REPLACE "=.*" "" name "${entry}")
      list(APPEND unit_${chosen}_used_names ${name})
    endforeach()
    set_source_files_properties("${source}" DIRECTORY "${folder}" PROPERTIES UNITY_GROUP "unit${chosen}")
  endforeach()
endfunction()

# _t4_unit_takes(INDEX OUT): whether unit INDEX takes the file whose
# declarations are in the caller's DEFINED, USED, DECLARED and OWN (a macro:
# it reads them).
macro(_t4_unit_takes index out)
  set(${out} TRUE)
  if(NOT "${unit_${index}_size}" LESS T4_UNITY_FILES)
    set(${out} FALSE)
  endif()
  foreach(name IN LISTS defined)
    if("${name}" IN_LIST unit_${index}_defined OR "${name}" IN_LIST unit_${index}_used_names
       OR "${name}" IN_LIST unit_${index}_declared)
      set(${out} FALSE)
    endif()
  endforeach()
  foreach(name IN LISTS declared)
    if(${out} AND "${name}" IN_LIST unit_${index}_defined)
      set(${out} FALSE)
    endif()
  endforeach()
  foreach(name IN LISTS own)
    if(${out} AND "${name}" IN_LIST unit_${index}_own)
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
        t4_unity_target(${target})
      endif()
    endforeach()
  endforeach()
endfunction()

# t4_unity_target(TARGET): a target whose files t4_unity_sources grouped.
# Included from a unit, a file's anonymous namespace counts as a header's,
# and GCC warns of every class of the file (a test's) that derives from one
# of its types; in a file compiled alone the same code is silent.
function(t4_unity_target target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()
