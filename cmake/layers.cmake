# The layers of the tree and the check that keeps them.
#
# A layer is a folder whose code may include, besides its own headers,
# only the headers of the layers it stands on: the ones it names after
# DEPENDS, and what those stand on in turn. A layer can name only layers
# declared before it, so the graph has no cycles. Every build checks the
# `#include "folder/..."` lines of every layer against this (the
# `layers` target, cmake/check_layers.cmake) and fails on the first
# include that crosses a layer.
#
# Headers in a folder's `internal/` are for that folder alone. Besides it,
# only the unit tests, the fuzz targets and the benchmarks (which test or
# stand in for an area's own parts) may include them; the whole-program
# tests, the sessions and the front ends go through the public headers.
set(TOLVENAR_INTERNALS_SEEN_BY tests/sim tests/common tests/win32 fuzz bench)

set(TOLVENAR_LAYER_FILE ${CMAKE_BINARY_DIR}/layers.cmake)
file(WRITE ${TOLVENAR_LAYER_FILE}
     "# Written by CMakeLists.txt: the layers and what each stands on.\n"
     "set(internals_seen_by \"${TOLVENAR_INTERNALS_SEEN_BY}\")\n")

# tolvenar_layer(NAME [FOLDER folder] [DEPENDS layer...])
# Declares the folder (NAME's own by default) a layer over DEPENDS.
function(tolvenar_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "FOLDER" "DEPENDS")
  if(NOT layer_FOLDER)
    set(layer_FOLDER ${name})
  endif()
  get_property(declared GLOBAL PROPERTY tolvenar_layers)
  if(name IN_LIST declared)
    message(FATAL_ERROR "Layer ${name} is declared twice")
  endif()
  set(below "")
  foreach(dependency IN LISTS layer_DEPENDS)
    if(NOT dependency IN_LIST declared)
      message(FATAL_ERROR "Layer ${name} stands on ${dependency}, which is not declared "
                          "before it: a layer stands only on layers declared above it")
    endif()
    get_property(dependency_below GLOBAL PROPERTY tolvenar_layer_below_${dependency})
    list(APPEND below ${dependency} ${dependency_below})
  endforeach()
  list(REMOVE_DUPLICATES below)
  set_property(GLOBAL PROPERTY tolvenar_layer_below_${name} ${below})
  set_property(GLOBAL APPEND PROPERTY tolvenar_layers ${name})
  file(APPEND ${TOLVENAR_LAYER_FILE}
       "list(APPEND layers ${name})\n"
       "set(folder_${name} \"${layer_FOLDER}\")\n"
       "set(depends_${name} \"${layer_DEPENDS}\")\n"
       "set(below_${name} \"${below}\")\n")
endfunction()

# tolvenar_area(NAME [FOLDER folder] [SOURCES file...] [DEPENDS layer...])
# A layer made into the static library tolvenar_NAME, from its folder's
# .cpp files unless SOURCES are given, linked to the libraries of the
# layers it names.
function(tolvenar_area name)
  cmake_parse_arguments(PARSE_ARGV 1 area "" "FOLDER" "SOURCES;DEPENDS")
  if(NOT area_FOLDER)
    set(area_FOLDER ${name})
  endif()
  if(NOT area_SOURCES)
    file(GLOB area_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${area_FOLDER}/*.cpp)
  endif()
  tolvenar_layer(${name} FOLDER ${area_FOLDER} DEPENDS ${area_DEPENDS})
  add_library(tolvenar_${name} STATIC ${area_SOURCES})
  target_include_directories(tolvenar_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  foreach(dependency IN LISTS area_DEPENDS)
    target_link_libraries(tolvenar_${name} PUBLIC tolvenar_${dependency})
  endforeach()
  add_dependencies(tolvenar_${name} layers)
endfunction()

# The check, on every build and as a test. Always run: it reads only the
# include lines, and it sees a new file without a new configure.
add_custom_target(layers ALL
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DLAYERS=${TOLVENAR_LAYER_FILE}
          -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
  COMMENT "Checking that every include stays within its layers"
  VERBATIM)
add_test(NAME Layers.EveryIncludeStaysWithinItsLayers
         COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DLAYERS=${TOLVENAR_LAYER_FILE}
                 -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake)
add_test(NAME Layers.TheCheckRefusesEveryKindOfCrossingInclude
         COMMAND ${CMAKE_COMMAND} -DCHECK=${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
                 -DTREE=${CMAKE_SOURCE_DIR}/tests/layers/tree
                 -P ${CMAKE_SOURCE_DIR}/tests/layers/check_test.cmake)
