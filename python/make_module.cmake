# Writes tolvenar.py: the operation rows, which the preprocessor gave as
# one marked Python tuple a line, put into the module's template.
#   cmake -DROWS=python_rows.i -DTEMPLATE=tolvenar.py.in -DOUT=tolvenar.py
#         -DVERSION=1.2.3 -P make_module.cmake
file(STRINGS ${ROWS} lines REGEX "__tolvenar_python_row__")
set(rows "")
set(count 0)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^ *__tolvenar_python_row__ *(\\(\"[A-Za-z0-9]+\", \".*\\)\\)) *$")
    message(FATAL_ERROR "a row not on one line of its own: ${line}")
  endif()
  string(APPEND rows "    ${CMAKE_MATCH_1},\n")
  math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "no operation rows in ${ROWS}")
endif()
if(NOT VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "VERSION must be MAJOR.MINOR.PATCH, not \"${VERSION}\"")
endif()

file(READ ${TEMPLATE} module)
string(REPLACE "@TOLVENAR_VERSION@" "${VERSION}" module "${module}")
string(REPLACE "@TOLVENAR_ROWS@\n" "${rows}" module "${module}")
file(WRITE ${OUT}.new "${module}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
