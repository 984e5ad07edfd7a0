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

# Where the desktop's own checker is installed, every entry written must
# pass it; without it the checks below still run.
find_program(VALIDATE desktop-file-validate)
function(validate_entry entry label)
  if(VALIDATE)
    execute_process(COMMAND ${VALIDATE} "${entry}"
                    RESULT_VARIABLE valid OUTPUT_VARIABLE said ERROR_VARIABLE said)
    if(NOT valid EQUAL 0)
      string(APPEND failures "desktop-file-validate${label}: ${said}\n")
      set(failures "${failures}" PARENT_SCOPE)
    endif()
  endif()
endfunction()
validate_entry("${PREFIX}/share/applications/hygrodesk.desktop" "")

# The menu entry is an application entry that shows the program's icon.
file(STRINGS "${PREFIX}/share/applications/hygrodesk.desktop" entry)
foreach(line "Type=Application" "Icon=hygrodesk" "Terminal=false")
  if(NOT line IN_LIST entry)
    string(APPEND failures "desktop entry lacks ${line}\n")
  endif()
endforeach()

# The menu starts the installed program by its full path, whatever the
# desktop session's PATH: one case per prefix, the Exec line it must give
# written out as the desktop entry's quoting rules have it.
set(cases
  "plain"           "Exec=${PREFIX}/plain/bin/hygrodesk"
  "with space"      "Exec=\"${PREFIX}/with space/bin/hygrodesk\""
  "100%"            "Exec=${PREFIX}/100%%/bin/hygrodesk"
  "it's $HOME"      "Exec=\"${PREFIX}/it's \\\\$HOME/bin/hygrodesk\"")
# A staged install (DESTDIR) puts the files elsewhere, but the entry still
# names the place the program is going to.
list(APPEND cases "staged" "Exec=/opt/hygrodesk/bin/hygrodesk")

set(check "${PREFIX}/entries")
while(cases)
  list(POP_FRONT cases name expected)
  if(name STREQUAL "staged")
    set(prefix "/opt/hygrodesk")
    set(stage "${check}/stage")
    set(env ${CMAKE_COMMAND} -E env "DESTDIR=${stage}")
  else()
    set(prefix "${PREFIX}/${name}")
    set(stage "")
    set(env "")
  endif()
  execute_process(COMMAND ${env} ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}"
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  set(installed "${stage}${prefix}/share/applications/hygrodesk.desktop")
  if(NOT result EQUAL 0 OR NOT EXISTS "${installed}")
    string(APPEND failures "install into \"${name}\" failed: ${errors}\n")
    continue()
  endif()
  if(NOT EXISTS "${stage}${prefix}/bin/hygrodesk")
    string(APPEND failures "install into \"${name}\": no bin/hygrodesk\n")
  endif()
  file(STRINGS "${installed}" lines REGEX "^Exec=")
  if(NOT lines STREQUAL expected)
    string(APPEND failures "install into \"${name}\": ${lines}, expected ${expected}\n")
  endif()
  validate_entry("${installed}" " (\"${name}\")")
  # A staged install wrote below the stage only, so the stage is what goes.
  if(stage)
    file(REMOVE_RECURSE "${stage}")
  else()
    file(REMOVE_RECURSE "${prefix}")
  endif()
endwhile()

file(REMOVE_RECURSE "${PREFIX}")
if(failures)
  message(FATAL_ERROR "Installation incomplete:\n${failures}")
endif()
