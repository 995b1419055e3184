# SPDX-License-Identifier: GPL-3.0-or-later
# Installs like any Linux desktop program: the executable, a desktop entry, the icon in the hicolor theme
# and the help document where packages keep documents. `make package` wraps the same files in a .deb.
include(GNUInstallDirs)
# `make install` and `make package` build what they install themselves; packaging must not build the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS quiven RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# quiven is a launcher: it hands its command-line options over to quiven-ctl and starts the window program,
# quiven-window, otherwise. Users do not start those two themselves: they live with the program's private
# executables (<bin>/../libexec/quiven), where quiven looks for them.
install(TARGETS quiven-ctl quiven-window RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/quiven)
# The browser remote control: beside the program, which starts it from there, and run on its own by the
# systemd user unit.
install(TARGETS quiven-remote RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quiven-remote.service DESTINATION lib/systemd/user)
install(FILES ${CMAKE_SOURCE_DIR}/resources/quiven.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS QUIVEN_ICON_SIZES)
  install(FILES ${QUIVEN_ICON_DIR}/${size}x${size}/apps/quiven.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# The help button looks here, relative to the executable: <bin>/../share/doc/quiven/help.pdf.
install(FILES ${QUIVEN_HELP_PDF} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quiven)
# The pages on control from other programs, the command protocol and the remote control: the manual pages
# point to them.
install(FILES ${CMAKE_SOURCE_DIR}/docs/automation.md ${CMAKE_SOURCE_DIR}/docs/command-protocol.md
  ${CMAKE_SOURCE_DIR}/docs/remote-control.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quiven)
# What a distribution asks of a package: the licence in machine-readable form, the changelog and the
# manual page (both compressed, as Debian keeps them), and the software centres' description.
set(QUIVEN_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
add_custom_command(OUTPUT ${QUIVEN_PACKAGING_DIR}/quiven.1.gz ${QUIVEN_PACKAGING_DIR}/quiven-remote.1.gz
    ${QUIVEN_PACKAGING_DIR}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUIVEN_PACKAGING_DIR}
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/docs/quiven.1 > ${QUIVEN_PACKAGING_DIR}/quiven.1.gz
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/docs/quiven-remote.1 > ${QUIVEN_PACKAGING_DIR}/quiven-remote.1.gz
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/debian/changelog > ${QUIVEN_PACKAGING_DIR}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/quiven.1 ${CMAKE_SOURCE_DIR}/docs/quiven-remote.1
    ${CMAKE_SOURCE_DIR}/debian/changelog VERBATIM)
add_custom_target(quiven-packaging-files ALL
  DEPENDS ${QUIVEN_PACKAGING_DIR}/quiven.1.gz ${QUIVEN_PACKAGING_DIR}/quiven-remote.1.gz
    ${QUIVEN_PACKAGING_DIR}/changelog.gz)
install(FILES ${QUIVEN_PACKAGING_DIR}/quiven.1.gz ${QUIVEN_PACKAGING_DIR}/quiven-remote.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/debian/copyright ${QUIVEN_PACKAGING_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quiven)
install(FILES ${CMAKE_SOURCE_DIR}/resources/org.example.quiven.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_PACKAGE_NAME quiven)
set(CPACK_PACKAGE_VENDOR "Quiven encoder control")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Control program for the Quiven RDS encoder")
# The package's long description, in lines short enough for package managers.
set(CPACK_PACKAGE_DESCRIPTION [=[Sets and sends PI, PS, radio text, PTY, DI, TP/TA/M/S, the AF list and
the clock time to a stand-alone Quiven RDS encoder over a serial port,
runs dynamic PS and RT from text files or weekly schedules and shows the
encoder's temperatures.]=])
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quiven encoder control developers <developers@quiven.example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
# The dependencies come from dpkg-shlibdeps. Qt's X11 platform plugin, loaded at run time, is in
# libqt6gui6, which the program links anyway.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# xdg-open hands help.pdf and other documents to the desktop's viewer; qt6-wayland lets the program run as a
# native Wayland client.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland")
set(CPACK_STRIP_FILES ON)
include(CPack)
