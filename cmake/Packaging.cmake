# What `cmake --install` puts beside the two programs, and the Debian package
# that `cpack -G DEB` makes of it in the build folder.
include(GNUInstallDirs)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/qex-decoder.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/qex-decoder.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(QEX_PACKAGE_MAINTAINER "qex-Entwickler <qex@example.org>"
  CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QEX_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bitstrom aus Fünfergruppen in Text aus 32 Zeichen umwandeln")
set(CPACK_PACKAGE_DESCRIPTION
  "qex-decoder ist ein Fenster zum Bereinigen und Dekodieren eines Bitstroms: "
  "je fünf Bit ergeben eines von 32 Zeichen (Leerzeichen, A bis Z, . , : - #), "
  "eine Tabelle zählt die Zeichen. qex macht dasselbe in der Shell "
  "(decode, tally) und kodiert Text zurück in einen Bitstrom (encode).")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
# dpkg-shlibdeps (from dpkg-dev) finds the libraries' packages for Depends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# German buttons in the window's dialogs, and the fonts it asks for first.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-liberation")

include(CPack)
