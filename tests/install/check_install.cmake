# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh DESTDIR with the prefix /usr and checks that every file a desktop
# program needs landed where the desktop and the help button look for it, and nothing else.
#   cmake -DBUILD=<build dir> -DDEST=<scratch dir> -P check_install.cmake
file(REMOVE_RECURSE ${DEST})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${DEST} ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
  usr/bin/quiven
  usr/bin/quiven-remote
  usr/lib/systemd/user/quiven-remote.service
  usr/libexec/quiven/quiven-ctl
  usr/libexec/quiven/quiven-window
  usr/share/applications/quiven.desktop
  usr/share/doc/quiven/help.pdf
  usr/share/doc/quiven/automation.md
  usr/share/doc/quiven/command-protocol.md
  usr/share/doc/quiven/remote-control.md
  usr/share/doc/quiven/copyright
  usr/share/doc/quiven/changelog.gz
  usr/share/man/man1/quiven.1.gz
  usr/share/man/man1/quiven-remote.1.gz
  usr/share/metainfo/org.example.quiven.metainfo.xml)
foreach(size 16 32 48 64 128 256)
  list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/quiven.png)
endforeach()
file(GLOB_RECURSE installed RELATIVE ${DEST} ${DEST}/*)
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed files differ\n  expected: ${expected}\n  installed: ${installed}")
endif()

foreach(program bin/quiven bin/quiven-remote libexec/quiven/quiven-ctl)
  execute_process(COMMAND test -x ${DEST}/usr/${program} RESULT_VARIABLE not_executable)
  if(not_executable)
    message(FATAL_ERROR "usr/${program} is not executable")
  endif()
endforeach()
file(READ ${DEST}/usr/share/doc/quiven/help.pdf head LIMIT 5 HEX)
if(NOT head STREQUAL "255044462d") # "%PDF-"
  message(FATAL_ERROR "help.pdf is not a PDF document")
endif()
# The desktop entry starts the program through PATH and names the themed icon.
file(STRINGS ${DEST}/usr/share/applications/quiven.desktop entry)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=quiven" "Icon=quiven")
  list(FIND entry "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "quiven.desktop lacks the line ${line}")
  endif()
endforeach()
# The user unit starts the installed remote control.
file(STRINGS ${DEST}/usr/lib/systemd/user/quiven-remote.service unit)
foreach(line "ExecStart=/usr/bin/quiven-remote" "WantedBy=default.target")
  list(FIND unit "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "quiven-remote.service lacks the line ${line}")
  endif()
endforeach()
file(REMOVE_RECURSE ${DEST})
