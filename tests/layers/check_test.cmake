# The layer check over a small tree with one include of each kind it must
# refuse and several it must let pass:
#   cmake -DCHECK=cmake/check_layers.cmake -DTREE=tests/layers/tree -P check_test.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${TREE} -DLAYERS=${TREE}/layers.cmake
                        -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(problems "")
if(result EQUAL 0)
  list(APPEND problems "the check passed a tree whose includes cross its layers")
endif()
foreach(expected IN ITEMS
        "low/up.cpp includes \"high/high.h\" (layer high), but low stands only on nothing"
        "low/relative.cpp includes \"outside/tool.h\" (in no layer), but low stands only on nothing"
        "low/angle.cpp includes \"high/high.h\" (layer high), but low stands only on nothing"
        "high/high.cpp includes \"low/internal/detail.h\", internal to low/"
        "tests/sweep/whole.cpp includes \"low/internal/detail.h\", internal to low/"
        "5 include(s) cross the layers")
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    list(APPEND problems "missing: ${expected}")
  endif()
endforeach()
foreach(allowed IN ITEMS "low/low.cpp" "tests/sim/unit_test.cpp" "high/high.cpp includes \"low/low.h\"")
  string(FIND "${output}" "${allowed}" at)
  if(NOT at EQUAL -1)
    list(APPEND problems "refused what is allowed: ${allowed}")
  endif()
endforeach()
if(problems)
  string(REPLACE ";" "\n  " problems "${problems}")
  message(FATAL_ERROR "The layer check went wrong:\n  ${problems}\nIts output:\n${output}")
endif()
