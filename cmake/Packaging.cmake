# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
# The Debian package that `cpack -G DEB` makes in the build folder of what
# `cmake --install` installs: the two programs and, from packaging/, the
# files beside them. QEX_PACKAGE_MAINTAINER and QEX_HOMEPAGE are set there.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QEX_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QEX_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bitstrom aus Fünfergruppen in Text aus 32 Zeichen umwandeln")
# One line of the control file each; a line of "." is an empty line.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "qex-decoder ist ein Fenster zum Bereinigen und Dekodieren eines Bitstroms:"
  "je fünf Bit ergeben eines von 32 Zeichen (Leerzeichen, A bis Z, . , : - #),"
  "eine Tabelle zählt die Zeichen."
  ""
  "qex macht dasselbe in der Shell (decode, tally), kodiert Text zurück in"
  "einen Bitstrom (encode), bewertet die 20 Lesarten eines Bitstroms (scan)"
  "und repariert verlorene und überzählige Ziffern (repair); es liest die"
  "Ziffern auch von einem Bild (ocr). Das Fenster findet Lesart und"
  "Reparaturen ebenso. Beide Programme sprechen Deutsch.")
# dpkg-shlibdeps (from dpkg-dev) finds the libraries' packages for Depends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The picture reader's model is data, which dpkg-shlibdeps cannot see.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "tesseract-ocr-eng")
set(CPACK_STRIP_FILES ON)
# German buttons in the window's dialogs, and the fonts it asks for first.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-liberation")

include(CPack)
