cmake_minimum_required(VERSION 3.25)
# Checks the layering from both sides: what the sources include and declare,
# and what the build gives each library to compile and link with. Each
# library reaches only the libraries below it, so no two depend on each
# other; app/ may reach everything and nothing reaches app/; the headless
# libraries see neither Qt nor the platform headers whose interface is Qt.
#
# Run as: cmake -DROOT=<source dir> -DTARGETS=<file> -P check_layers.cmake
# TARGETS is the file the build writes with each library's link list,
# include folders and compile definitions (tests/CMakeLists.txt).

if(NOT ROOT OR NOT TARGETS)
  message(FATAL_ERROR "Usage: cmake -DROOT=<source dir> -DTARGETS=<file> -P check_layers.cmake")
endif()
include("${TARGETS}")
# Qt's own folders, not the system folders its modules bring with them.
list(FILTER qt_includes INCLUDE REGEX "[Qq][Tt]")

# part|folder|what its files may include and its target may link|Qt
# platform's own headers (platform/*.h) are what the headless libraries
# include, so they are held to the headless rules; its sources use Qt, and
# the headers under platform/qt/ expose it.
set(parts
  "platform|platform|platform platform_qt|in sources"
  "platform_qt|platform/qt|platform platform_qt|yes"
  "calc|calc|calc|no"
  "util|util|util platform|no"
  "draw|draw|draw platform|no"
  "chart|chart|chart calc draw util climate platform|no"
  "climate|climate|climate platform|no"
  "app|app|app platform platform_qt calc util draw climate chart|yes"
)
# The parts that are library targets of the same name, whose links and
# compile flags are checked too.
set(libraries platform calc util draw climate chart)

# Which part a path from ROOT belongs to, the deeper folder first.
set(owners
  "platform/qt|platform_qt" "platform|platform"
  "calc|calc" "util|util" "draw|draw" "chart|chart" "climate|climate" "app|app"
  "tests|tests" "bench|bench" "tools|tools")

function(owner_of path out)
  string(TOLOWER "${path}" path)
  foreach(entry IN LISTS owners)
    string(REPLACE "|" ";" pair "${entry}")
    list(GET pair 0 folder)
    list(GET pair 1 part)
    if(path MATCHES "^${folder}/")
      set(${out} "${part}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The file of the tree an include names, as a path from ROOT, the way the
# compiler finds it (beside the source, then from ROOT, then from the folder
# of the Qt-exposing headers), whatever the spelling's case. A header from
# outside the tree comes back as it was spelled.
function(resolve_include source spelled out)
  get_filename_component(dir "${source}" DIRECTORY)
  string(TOLOWER "${spelled}" lower)
  foreach(name IN ITEMS "${spelled}" "${lower}")
    foreach(base IN ITEMS "${dir}" "${ROOT}" "${ROOT}/platform/qt")
      cmake_path(ABSOLUTE_PATH name BASE_DIRECTORY "${base}" NORMALIZE OUTPUT_VARIABLE candidate)
      if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
        file(RELATIVE_PATH found "${ROOT}" "${candidate}")
        set(${out} "${found}" PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
  # Not there: a relative spelling still says which folder it means.
  if(spelled MATCHES "^\\.")
    cmake_path(ABSOLUTE_PATH spelled BASE_DIRECTORY "${dir}" NORMALIZE OUTPUT_VARIABLE candidate)
    file(RELATIVE_PATH found "${ROOT}" "${candidate}")
    set(${out} "${found}" PARENT_SCOPE)
  else()
    set(${out} "${spelled}" PARENT_SCOPE)
  endif()
endfunction()

# Whether a header from outside the tree is Qt's: a module folder (QtCore/,
# qt6/), a class header (<QString>), or any header found in Qt's include
# folders, such as <qstring.h>.
function(is_qt_header spelled out)
  set(${out} TRUE PARENT_SCOPE)
  string(REPLACE "/" ";" pieces "${spelled}")
  list(POP_BACK pieces name)
  foreach(piece IN LISTS pieces)
    if(piece MATCHES "^[Qq][Tt][A-Za-z0-9]*$")
      return()
    endif()
  endforeach()
  if(name MATCHES "^Q[A-Z][A-Za-z0-9]*(\\.h)?$" OR name MATCHES "^Qt[A-Z]")
    return()
  endif()
  foreach(dir IN LISTS qt_includes)
    file(GLOB found "${dir}/${spelled}" "${dir}/*/${name}")
    if(found)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

set(failures "")
macro(fail text)
  string(APPEND failures "${text}\n")
endmacro()

# The globals and classes of app/, which nothing below may declare to reach
# the window without including it. A declaration is named by its global.
set(app_globals "")
set(app_classes "")
file(GLOB_RECURSE app_headers "${ROOT}/app/*.h" "${ROOT}/app/*.hpp")
foreach(header IN LISTS app_headers)
  file(STRINGS "${header}" lines REGEX "^[ \t]*(extern|class|struct)[ \t]")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*extern[ \t].*[^A-Za-z0-9_]([A-Za-z_][A-Za-z0-9_]*)[ \t]*(\\[.*)?(=.*)?[;]")
      list(APPEND app_globals "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^[ \t]*(class|struct)[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]*(final[ \t]*)?[:{]")
      list(APPEND app_classes "${CMAKE_MATCH_2}")
    endif()
  endforeach()
endforeach()
set(app_names ${app_globals} ${app_classes})
list(REMOVE_DUPLICATES app_names)

set(word_end "([^A-Za-z0-9_]|$)")

foreach(entry IN LISTS parts)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 part)
  list(GET fields 1 folder)
  list(GET fields 2 allowed)
  list(GET fields 3 qt)
  separate_arguments(allowed)
  file(GLOB_RECURSE sources
    "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.hpp" "${ROOT}/${folder}/*.inc"
    "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.cc")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH name "${ROOT}" "${source}")
    owner_of("${name}" owner)
    if(NOT owner STREQUAL part)
      continue() # a deeper folder's file: platform/qt/ within platform/
    endif()
    set(may_use_qt "${qt}")
    if(qt STREQUAL "in sources")
      set(may_use_qt no)
      if(source MATCHES "\\.(cpp|cc)$")
        set(may_use_qt yes)
      endif()
    endif()
    set(may_include ${allowed})
    if(may_use_qt STREQUAL "no")
      list(REMOVE_ITEM may_include platform_qt)
    endif()

    file(STRINGS "${source}" lines REGEX "(#[ \t]*include|^[ \t]*(extern|class|struct)[ \t])")
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
        set(spelled "${CMAKE_MATCH_1}")
        resolve_include("${source}" "${spelled}" included)
        owner_of("${included}" target)
        if(target)
          if(NOT target IN_LIST may_include)
            fail("${name}: ${part} may not include ${target}: ${line}")
          endif()
        elseif(NOT included MATCHES "^\\.\\./" AND may_use_qt STREQUAL "no")
          is_qt_header("${spelled}" qt_header)
          if(qt_header)
            fail("${name}: ${part} builds headless and may not include Qt: ${line}")
          endif()
        endif()
      elseif(NOT part STREQUAL "app")
        foreach(app_name IN LISTS app_names)
          if(line MATCHES "^[ \t]*extern[^A-Za-z0-9_](.*[^A-Za-z0-9_])?${app_name}${word_end}"
             OR line MATCHES "^[ \t]*(class|struct)[ \t]+${app_name}[ \t]*[;]")
            fail("${name}: ${part} may not declare app's ${app_name}: ${line}")
            break()
          endif()
        endforeach()
      endif()
    endforeach()
  endforeach()

  # What the build gives the library.
  if(NOT part IN_LIST libraries)
    continue()
  endif()
  if(NOT DEFINED links_${part})
    fail("${TARGETS}: no link list of ${part}")
    continue()
  endif()
  foreach(link IN LISTS links_${part})
    if(link MATCHES "^Qt6?::" AND part STREQUAL "platform")
      continue() # privately, as its interface shows below
    endif()
    if(NOT link IN_LIST allowed)
      fail("${part}: may not link ${link}")
    endif()
  endforeach()
  if(part STREQUAL "platform")
    # A private link shows in the interface only as $<LINK_ONLY:...>.
    foreach(link IN LISTS interface_links_${part})
      if(link MATCHES "^Qt6?::")
        fail("${part}: passes ${link} on to what links it")
      endif()
    endforeach()
    continue() # it compiles with Qt, and with the folder of its Qt headers
  endif()
  foreach(folder_used IN LISTS includes_${part})
    if(folder_used IN_LIST qt_includes OR folder_used STREQUAL "${ROOT}/platform/qt")
      fail("${part}: compiles with ${folder_used} on its include path")
    endif()
  endforeach()
  foreach(definition IN LISTS definitions_${part})
    if(definition MATCHES "^QT_")
      fail("${part}: compiles with Qt's definition ${definition}")
    endif()
  endforeach()
endforeach()

if(failures)
  # One fault a line, as written: an error message would be re-wrapped.
  message(NOTICE "Layering broken:\n${failures}")
  message(FATAL_ERROR "Layering broken: the faults are listed above.")
endif()
