# Installs the desktop's menu entry with the installed program's full path in
# its Exec key, so the menu starts the program even when the installation's
# bin/ folder is not on the desktop session's PATH.
# Run by cmake --install with ENTRY (the entry's source), BINDIR and
# APPLICATIONS_DIR (as GNUInstallDirs gives them, relative to the prefix or
# absolute) and CMAKE_INSTALL_PREFIX (the prefix given at install time).

function(hygrodesk_full_path dir out)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# The program as one argument of an Exec key: a path holding any of the
# desktop entry's reserved characters is double-quoted, with ", `, $ and \
# escaped inside the quotes; % is always doubled, since a single one starts a
# field code; last, the escapes every string value has.
function(hygrodesk_exec_argument path out)
  set(argument "${path}")
  if(argument MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" argument "${argument}")
    set(argument "\"${argument}\"")
  endif()
  string(REPLACE "%" "%%" argument "${argument}")
  string(REPLACE "\\" "\\\\" argument "${argument}")
  string(REPLACE "\n" "\\n" argument "${argument}")
  string(REPLACE "\t" "\\t" argument "${argument}")
  set(${out} "${argument}" PARENT_SCOPE)
endfunction()

hygrodesk_full_path("${BINDIR}" bindir)
hygrodesk_full_path("${APPLICATIONS_DIR}" applications)
hygrodesk_exec_argument("${bindir}/hygrodesk" program)

# The entry is copied as it is, but for the value of its Exec key.
file(READ "${ENTRY}" entry)
string(FIND "${entry}" "\nExec=" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${ENTRY} has no Exec key")
endif()
math(EXPR start "${start} + 6")
string(SUBSTRING "${entry}" 0 ${start} head)
string(SUBSTRING "${entry}" ${start} -1 tail)
string(FIND "${tail}" "\n" end)
if(end EQUAL -1)
  set(tail "\n")
else()
  string(SUBSTRING "${tail}" ${end} -1 tail)
endif()
set(entry "${head}${program}${tail}")

# DESTDIR stages the files elsewhere; the entry still names the final place.
set(target "$ENV{DESTDIR}${applications}/hygrodesk.desktop")
message(STATUS "Installing: ${target}")
file(WRITE "${target}" "${entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${target}")
