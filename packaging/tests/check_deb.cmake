# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
# Reads the .deb in WORK_DIR back: its files, its control fields, and the
# hardening of its programs that lintian does not look for (the stack
# protector); lintian checks the rest.
file(GLOB deb ${WORK_DIR}/*.deb)

execute_process(COMMAND dpkg-deb --contents ${deb} OUTPUT_VARIABLE contents COMMAND_ERROR_IS_FATAL ANY)
foreach(path IN LISTS EXPECTED)
  string(FIND "${contents}" "./usr/${path}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "not in the package: /usr/${path}\n${contents}")
  endif()
endforeach()

foreach(field Depends Maintainer Description Section Priority Homepage)
  execute_process(COMMAND dpkg-deb --field ${deb} ${field} OUTPUT_VARIABLE value COMMAND_ERROR_IS_FATAL ANY)
  if(value STREQUAL "")
    message(FATAL_ERROR "no ${field} in the package")
  endif()
endforeach()
execute_process(COMMAND dpkg-deb --field ${deb} Depends OUTPUT_VARIABLE depends)
foreach(library libc6 libstdc++6 libqt6widgets6 libtesseract5 tesseract-ocr-eng)
  string(FIND "${depends}" "${library}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "Depends lacks ${library}: ${depends}")
  endif()
endforeach()

set(unpacked ${WORK_DIR}/unpacked)
file(REMOVE_RECURSE ${unpacked})
execute_process(COMMAND dpkg-deb --extract ${deb} ${unpacked} COMMAND_ERROR_IS_FATAL ANY)
foreach(program bin/qex bin/qex-decoder libexec/qex/qex-read-picture)
  execute_process(COMMAND ${READELF} --wide --dyn-syms ${unpacked}/usr/${program}
    OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  if(NOT symbols MATCHES "__stack_chk_fail")
    message(FATAL_ERROR "${program} is built without the stack protector")
  endif()
endforeach()
