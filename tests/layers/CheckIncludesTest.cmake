# The include rules on a small tree with one breach of each kind beside includes that keep the rules:
# the check must fail and name exactly the breaches, in file order.
#
#   cmake -DCHECK=<CheckIncludes.cmake> -P CheckIncludesTest.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_CURRENT_LIST_DIR}/breaches -P ${CHECK}
                RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree that breaks the layers:\n${output}")
endif()

# The fault lines, without CMake's own closing error.
string(REPLACE "\n" ";" lines "${output}")
list(FILTER lines INCLUDE REGEX ": includes \"")
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/breaches.expected expected)
if(NOT lines STREQUAL expected)
  string(REPLACE ";" "\n" got "${lines}")
  string(REPLACE ";" "\n" want "${expected}")
  message(FATAL_ERROR "the check reported\n${got}\ninstead of\n${want}")
endif()
