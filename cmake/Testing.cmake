# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
# What the tests' CMakeLists.txt use; included with BUILD_TESTING, after
# cmake/Sanitizers.cmake, whose options the tests get. Tests added with
# add_test get them from qex_sanitizer_options_for_tests there.
include(GoogleTest)

# gtest_discover_tests with the sanitizers' options on every test it finds.
function(qex_discover_gtests target)
  if(QEX_SANITIZE)
    gtest_discover_tests(${target} PROPERTIES ENVIRONMENT "${QEX_SANITIZER_ENVIRONMENT}")
  else()
    gtest_discover_tests(${target})
  endif()
endfunction()
