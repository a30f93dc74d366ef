# Installs the build into a scratch prefix and checks that both programs, the demo game and its
# picture, the manual pages and the docs are there, and what a Linux desktop needs to open .teg
# files with talewisp: its menu entry, its icons and the MIME type, which the desktop's own tool
# must accept and map to *.teg; the menu entry passes desktop-file-validate.
# cmake -DBUILD_DIR=... -DPREFIX=... -P packaging_check.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()

foreach(path bin/talewisp bin/talewisp-term share/applications/talewisp.desktop
             share/mime/packages/talewisp.xml share/talewisp/games/demo.teg
             share/talewisp/games/demo.png
             share/man/man6/talewisp.6.gz share/man/man6/talewisp-term.6.gz
             share/man/ru/man6/talewisp.6.gz share/man/ru/man6/talewisp-term.6.gz
             share/doc/talewisp/README.md share/doc/talewisp/copyright
             share/doc/talewisp/changelog.Debian.gz share/doc/talewisp/guide.md
             share/doc/talewisp/player.md)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

# Each icon is a PNG of the size its folder names (the width and height of the IHDR chunk).
foreach(size 32 64 128 256)
  set(icon "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/talewisp.png")
  if(NOT EXISTS "${icon}")
    message(FATAL_ERROR "no ${size}x${size} icon")
  endif()
  file(READ "${icon}" header HEX LIMIT 24)
  math(EXPR expected "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${expected}" 2 -1 digits)
  string(LENGTH "${digits}" length)
  math(EXPR pad "8 - ${length}")
  string(REPEAT "0" ${pad} zeros)
  set(dimension "${zeros}${digits}")
  if(NOT header MATCHES "^89504e470d0a1a0a0000000d49484452${dimension}${dimension}$")
    message(FATAL_ERROR "the ${size}x${size} icon is not a ${size}x${size} PNG: ${header}")
  endif()
endforeach()

file(READ "${PREFIX}/share/applications/talewisp.desktop" entry)
foreach(line "Type=Application" "Exec=talewisp %f" "Icon=talewisp"
             "MimeType=application/x-talewisp-game;")
  string(FIND "${entry}" "\n${line}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "the menu entry lacks the line: ${line}")
  endif()
endforeach()

# The desktop's own validator of menu entries: no error and no warning.
find_program(DESKTOP_VALIDATE desktop-file-validate REQUIRED)
execute_process(COMMAND "${DESKTOP_VALIDATE}" "${PREFIX}/share/applications/talewisp.desktop"
                RESULT_VARIABLE valid OUTPUT_VARIABLE complaints ERROR_VARIABLE complaints)
if(NOT valid EQUAL 0 OR NOT complaints STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate rejects the menu entry: ${complaints}")
endif()

find_program(UPDATE_MIME update-mime-database REQUIRED)
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "XDG_DATA_DIRS=${PREFIX}/share"
                        "XDG_DATA_HOME=${PREFIX}/share" "${UPDATE_MIME}" "${PREFIX}/share/mime"
                RESULT_VARIABLE updated
                ERROR_VARIABLE complaints)
if(NOT updated EQUAL 0 OR NOT complaints STREQUAL "")
  message(FATAL_ERROR "update-mime-database rejected the MIME type: ${complaints}")
endif()
file(STRINGS "${PREFIX}/share/mime/globs2" globs REGEX "talewisp")
if(NOT globs MATCHES "application/x-talewisp-game:\\*\\.teg")
  message(FATAL_ERROR "*.teg is not mapped to the game type: ${globs}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
