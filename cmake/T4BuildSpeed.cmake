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
