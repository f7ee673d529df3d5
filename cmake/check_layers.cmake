# Fails when an include crosses the layers (cmake/layers.cmake says what
# they are):
#   cmake -DROOT=<source tree> -DLAYERS=<the layer file> -P check_layers.cmake
# Every include of a file in the tree is resolved as the compiler resolves
# it ("..." beside the including file, then from the tree's root, which is
# every target's include folder; <...> from the root); one that names no
# file of the tree is not ours to check.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT OR NOT LAYERS)
  message(FATAL_ERROR "Usage: cmake -DROOT=<source tree> -DLAYERS=<layer file> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
include(${LAYERS})

# The layer a path of the tree belongs to: the one with the longest folder
# that holds it (platform/forms/forms.h is forms', platform/win.h
# platform's); empty for none.
function(layer_of path out)
  set(found "")
  set(found_length 0)
  foreach(layer IN LISTS layers)
    set(folder ${folder_${layer}})
    string(LENGTH "${folder}" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL folder AND length GREATER found_length)
      string(SUBSTRING "${path}" ${length} 1 next)
      if(next STREQUAL "/")
        set(found ${layer})
        set(found_length ${length})
      endif()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The tree's paths of what `file` includes.
function(included_files file out)
  file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
  get_filename_component(folder ${file} DIRECTORY)
  set(paths "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">].*" "\\1\\2" quoted
           "${line}")
    string(SUBSTRING "${quoted}" 0 1 quote)
    string(SUBSTRING "${quoted}" 1 -1 name)
    if(quote STREQUAL "\"" AND folder AND EXISTS ${ROOT}/${folder}/${name})
      set(path ${folder}/${name})
    elseif(EXISTS ${ROOT}/${name})
      set(path ${name})
    else()
      continue()
    endif()
    cmake_path(NORMAL_PATH path)
    list(APPEND paths ${path})
  endforeach()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()

set(faults "")

# Each layer's files include only their own layer's headers and those of
# the layers below it.
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${folder_${layer}}/*.cpp
       ${ROOT}/${folder_${layer}}/*.h)
  list(SORT sources)
  foreach(source IN LISTS sources)
    layer_of(${source} owner)
    if(NOT owner STREQUAL layer)
      continue()  # a layer of its own inside this one's folder
    endif()
    included_files(${source} paths)
    foreach(path IN LISTS paths)
      layer_of(${path} target)
      # (an empty name is IN_LIST an empty list)
      if(NOT target STREQUAL "" AND (target STREQUAL layer OR target IN_LIST below_${layer}))
        continue()
      endif()
      if(target STREQUAL "")
        set(what "in no layer")
      else()
        set(what "layer ${target}")
      endif()
      string(REPLACE ";" ", " stands_on "${below_${layer}}")
      if(stands_on STREQUAL "")
        set(stands_on "nothing")
      endif()
      list(APPEND faults
           "${source} includes \"${path}\" (${what}), but ${layer} stands only on ${stands_on}")
    endforeach()
  endforeach()
endforeach()

# Internal headers: only their own folder and the folders that test their
# parts include them.
file(GLOB tops RELATIVE ${ROOT} LIST_DIRECTORIES true ${ROOT}/*)
set(everything "")
foreach(top IN LISTS tops)
  if(top MATCHES "^(build|\\..*)$" OR NOT IS_DIRECTORY ${ROOT}/${top})
    continue()  # the builds hold copies of the tree
  endif()
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${top}/*.cpp ${ROOT}/${top}/*.h)
  list(APPEND everything ${files})
endforeach()
list(SORT everything)
foreach(source IN LISTS everything)
  included_files(${source} paths)
  foreach(path IN LISTS paths)
    if(NOT path MATCHES "^(.*)/internal/")
      continue()
    endif()
    set(owner ${CMAKE_MATCH_1})
    set(allowed FALSE)
    foreach(folder IN ITEMS ${owner} ${internals_seen_by})
      string(FIND "${source}" "${folder}/" at)
      if(at EQUAL 0)
        set(allowed TRUE)
      endif()
    endforeach()
    if(NOT allowed)
      string(REPLACE ";" ", " seen_by "${internals_seen_by}")
      string(CONCAT fault "${source} includes \"${path}\", internal to ${owner}/ (only it and "
                          "${seen_by} may include it: use the folder's public header)")
      list(APPEND faults "${fault}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults count)
  foreach(fault IN LISTS faults)
    message("Layers: ${fault}")
  endforeach()
  message(FATAL_ERROR "${count} include(s) cross the layers declared in CMakeLists.txt "
                      "(tolvenar_area and tolvenar_layer there say what stands on what)")
endif()
