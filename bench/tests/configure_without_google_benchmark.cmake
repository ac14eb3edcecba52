# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
# cmake -D SOURCE_DIR=.. -D SCRATCH_DIR=.. -D GENERATOR=.. -D CXX_COMPILER=.. -P this:
# configures the project as if Google Benchmark were missing, once as it
# comes, which must succeed without the benchmarks and say so, and once with
# QEX_BUILD_BENCHMARKS=ON, which must fail.
function(configure_without_google_benchmark result output)
  file(REMOVE_RECURSE ${SCRATCH_DIR})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${SCRATCH_DIR} -G ${GENERATOR}
      -D CMAKE_CXX_COMPILER=${CXX_COMPILER} -D BUILD_TESTING=OFF
      -D CMAKE_DISABLE_FIND_PACKAGE_benchmark=ON ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  file(REMOVE_RECURSE ${SCRATCH_DIR})
  set(${result} ${status} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

configure_without_google_benchmark(status out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "A plain configure failed without Google Benchmark:\n${out}")
endif()
if(NOT out MATCHES "-- Benchmarks: not built \\(Google Benchmark not found")
  message(FATAL_ERROR "A plain configure without Google Benchmark did not say that it leaves out the benchmarks:\n${out}")
endif()

configure_without_google_benchmark(status out -D QEX_BUILD_BENCHMARKS=ON)
if(status EQUAL 0)
  message(FATAL_ERROR "QEX_BUILD_BENCHMARKS=ON configured without Google Benchmark:\n${out}")
endif()
