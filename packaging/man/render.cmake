# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
# Turns one scdoc page into roff: cmake -D SOURCE=page.1.scd -D OUTPUT=page.1
# -D SCDOC=... -D GZIP=... -D VERSION=... -D EPOCH=... -P render.cmake.
# Writes OUTPUT for man -l and OUTPUT.gz, compressed as Debian wants it (-9,
# no name or time stamp), for installing. EPOCH, the release's, becomes the
# page's date, so the same sources always give the same pages.
file(READ ${SOURCE} page)
set(PROJECT_VERSION ${VERSION})
string(CONFIGURE "${page}" page @ONLY)
file(WRITE ${OUTPUT}.scd "${page}")

set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
execute_process(COMMAND ${SCDOC} INPUT_FILE ${OUTPUT}.scd OUTPUT_FILE ${OUTPUT}
  ERROR_VARIABLE error RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${SOURCE}: ${error}")
endif()
execute_process(COMMAND ${GZIP} -9 -n -k -f ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)
