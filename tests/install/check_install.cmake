cmake_minimum_required(VERSION 3.25)
# Installs the build into a fresh prefix and checks that the program, its
# data folder, the desktop entry and the icon land where a Linux desktop
# looks for them, and where the installed program looks for its data.
# Run as: cmake -DBUILD=<build dir> -DPREFIX=<empty dir> -DDATA_FROM_BIN=<path> -P check_install.cmake

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()

set(failures "")
foreach(file
    bin/hygrodesk
    share/applications/hygrodesk.desktop
    share/icons/hicolor/scalable/apps/hygrodesk.svg
    bin/${DATA_FROM_BIN}/Disclaimer.txt
    bin/${DATA_FROM_BIN}/help/index.html
    bin/${DATA_FROM_BIN}/help/files.html
    bin/${DATA_FROM_BIN}/help/style.css)
  if(NOT EXISTS "${PREFIX}/${file}")
    string(APPEND failures "missing: ${file}\n")
  endif()
endforeach()

# The menu entry starts the program by name and shows its icon.
file(STRINGS "${PREFIX}/share/applications/hygrodesk.desktop" entry)
foreach(line "Type=Application" "Exec=hygrodesk" "Icon=hygrodesk" "Terminal=false")
  if(NOT line IN_LIST entry)
    string(APPEND failures "desktop entry lacks ${line}\n")
  endif()
endforeach()
find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} "${PREFIX}/share/applications/hygrodesk.desktop"
                  RESULT_VARIABLE valid OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT valid EQUAL 0)
    string(APPEND failures "desktop-file-validate: ${said}\n")
  endif()
endif()

file(REMOVE_RECURSE "${PREFIX}")
if(failures)
  message(FATAL_ERROR "Installation incomplete:\n${failures}")
endif()
