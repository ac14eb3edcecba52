# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
# Instrumented builds. QEX_SANITIZE builds everything, tests included, with
# AddressSanitizer and UndefinedBehaviorSanitizer; any report ends the program
# with a failure, so ctest sees it. QEX_FUZZ adds libFuzzer's coverage
# instrumentation to every target, so the fuzz targets see into the coding
# libraries they call, and needs clang.
option(QEX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QEX_FUZZ "Build the libFuzzer targets in fuzz/ (clang only; implies QEX_SANITIZE)" OFF)

if(QEX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QEX_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  set(QEX_SANITIZE ON CACHE BOOL "" FORCE)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(QEX_SANITIZE)
  set(qex_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(${qex_sanitizer_flags} -fno-omit-frame-pointer)
  add_link_options(${qex_sanitizer_flags})
  # Stricter than the defaults; every test gets them (below, and
  # cmake/Testing.cmake), and the sanitized window has them built in
  # (app/sanitizer_defaults.cpp).
  set(QEX_ASAN_OPTIONS
    "detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1")
  set(QEX_UBSAN_OPTIONS "print_stacktrace=1")
  set(QEX_SANITIZER_ENVIRONMENT "ASAN_OPTIONS=${QEX_ASAN_OPTIONS}" "UBSAN_OPTIONS=${QEX_UBSAN_OPTIONS}")
endif()

# Gives every test that the calling directory has added so far the sanitizers'
# options, so that a run of ctest needs no environment of its own. Call at the
# end of each CMakeLists.txt that uses add_test: before CMake 3.28 a directory
# cannot set properties on another's tests. Tests that GoogleTest finds at
# build time get their options from qex_discover_gtests (cmake/Testing.cmake).
function(qex_sanitizer_options_for_tests)
  if(NOT QEX_SANITIZE)
    return()
  endif()
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT ${QEX_SANITIZER_ENVIRONMENT})
  endif()
endfunction()
