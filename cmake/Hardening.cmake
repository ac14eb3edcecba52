# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
# The hardening a Debian package is expected to carry, on every target: PIE,
# stack protector and stack clash protection, control-flow protection on x86,
# full RELRO with immediate binding, and FORTIFY where the build optimizes.
# FORTIFY stays out of sanitized builds: its checked functions bypass
# AddressSanitizer's interceptors.
option(QEX_HARDENING "Build with the hardening flags Debian expects (PIE, RELRO, BIND_NOW, FORTIFY, stack protector)" ON)

if(QEX_HARDENING AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)

  include(CheckCXXCompilerFlag)
  set(qex_hardening_flags -fstack-protector-strong -fstack-clash-protection)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86)$")
    list(APPEND qex_hardening_flags -fcf-protection)
  endif()
  foreach(flag IN LISTS qex_hardening_flags)
    string(MAKE_C_IDENTIFIER "QEX_HAS${flag}" supported)
    check_cxx_compiler_flag(${flag} ${supported})
    if(${supported})
      add_compile_options(${flag})
    endif()
  endforeach()

  if(NOT QEX_SANITIZE)
    # glibc refuses FORTIFY without optimization.
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  endif()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
