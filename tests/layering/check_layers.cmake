cmake_minimum_required(VERSION 3.25)
# Checks that each library includes only the libraries below it, so that no
# two libraries depend on each other, and that the headless libraries never
# include Qt. Run as: cmake -DROOT=<source dir> -P check_layers.cmake

# library: folder, then the libraries its sources may include.
set(layers
  "platform|platform|platform"
  "calc|calc|calc"
  "util|util|util platform calc"
  "draw|draw|draw platform"
  "climate|climate|climate platform"
  "chart|chart|chart calc draw util climate platform"
)
set(headless calc util draw climate chart)

set(failures "")
foreach(entry IN LISTS layers)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 library)
  list(GET parts 1 folder)
  list(GET parts 2 allowed)
  separate_arguments(allowed)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      if(line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/")
        set(target "${CMAKE_MATCH_1}")
        if(NOT target IN_LIST allowed)
          string(APPEND failures "${source}: ${library} may not include ${target}: ${line}\n")
        endif()
      elseif(library IN_LIST headless AND line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*|qt)")
        string(APPEND failures "${source}: ${library} builds headless and may not include Qt: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Layering broken:\n${failures}")
endif()
