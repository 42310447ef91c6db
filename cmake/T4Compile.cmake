# Compile settings shared by the whole tree.
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-fast-math)
# Narrow literals are held in CP932, exactly as the project files hold text.
# clang cannot do this; only the fuzzing build uses clang and goes without it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fexec-charset=CP932>)
elseif(NOT T4_FUZZ)
  message(FATAL_ERROR "The programs need GCC: their literals are compiled to CP932")
endif()
# No narrow string reaches Qt unconverted.
add_compile_definitions(QT_NO_CAST_FROM_ASCII)

if(T4_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # A standard container indexed past its end fails the test as well.
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  # Every cached shortcut (kept scans, hit entries, activity in one pass,
  # kept layouts, narrowed rows, ...) is held to the slow path it stands in
  # for, each time it answers.
  add_compile_definitions(T4_CHECK_SHORTCUTS)
  # The build's own generators run sanitized too; they use the system font
  # library, whose caches live until exit, so they take the tests' suppressions.
  set(T4_RUN_TOOL ${CMAKE_COMMAND} -E env
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/lsan.supp:print_suppressions=0")
else()
  set(T4_RUN_TOOL)
endif()
if(T4_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # A standard container indexed past its end stops the run. (The vector
  # annotations of _GLIBCXX_SANITIZE_VECTOR would need libFuzzer's own
  # vectors built with them too; without, they report false overflows.)
  # Crafted files meet the shortcuts' checks too.
  add_compile_definitions(_GLIBCXX_ASSERTIONS T4_CHECK_SHORTCUTS)
endif()

# t4_add_test(name SOURCES ... LIBS ...): one GoogleTest executable whose tests
# run as separate CTest entries (or as one, T4_CTEST_PROGRAMS), headless (the
# test main sets the drivers).
option(T4_CTEST_PROGRAMS "Run each test program as one CTest entry" OFF)
function(t4_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T4_UNITY_TESTS)
    t4_unity_sources(${CMAKE_CURRENT_SOURCE_DIR} ${T_SOURCES})
    t4_unity_target(${name})
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} t4_test_support GTest::gtest GTest::gmock)
  # tools/repeat-tests.sh runs every test program as a whole from this list.
  set_property(GLOBAL APPEND PROPERTY T4_TEST_PROGRAMS "$<TARGET_FILE:${name}>")
  if(T4_CTEST_PROGRAMS)
    # One CTest entry a program, run whole (CI): started once per test, the
    # programs spent most of the test time starting up.
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES TIMEOUT 2400)
  else()
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES TIMEOUT 300)
  endif()
endfunction()
