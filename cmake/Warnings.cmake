# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
# One place for the compiler warnings every target of ours builds with.
# QEX_WARNINGS_AS_ERRORS turns them into errors; scripts/test, and so CI,
# builds that way.
option(QEX_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

add_library(qex_warnings INTERFACE)
add_library(qex::warnings ALIAS qex_warnings)
target_compile_options(qex_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Wunused
    -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion
    -Wimplicit-fallthrough
    $<$<BOOL:${QEX_WARNINGS_AS_ERRORS}>:-Werror>>)
