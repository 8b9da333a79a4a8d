# Registers a QtTest program's test functions with ctest, as the program
# itself lists them (`-functions`): one test named qt.<group>.<function>
# each, on the offscreen platform in the C locale. Run after each build of
# the program:
#   cmake -DTEST_EXECUTABLE=… -DTEST_GROUP=… -DOUTPUT=… -P qt-test-functions.cmake
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${TEST_EXECUTABLE} -functions
    OUTPUT_VARIABLE listed
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} -functions failed (${result}):\n${errors}")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z_0-9]*\\(\\)" functions "${listed}")
if(NOT functions)
    message(FATAL_ERROR "${TEST_EXECUTABLE} lists no test functions:\n${listed}${errors}")
endif()
set(script "")
foreach(function IN LISTS functions)
    string(REPLACE "()" "" function "${function}")
    string(APPEND script "add_test([=[qt.${TEST_GROUP}.${function}]=] [=[${TEST_EXECUTABLE}]=] [=[${function}]=])\n")
    string(APPEND script "set_tests_properties([=[qt.${TEST_GROUP}.${function}]=] PROPERTIES ENVIRONMENT [=[QT_QPA_PLATFORM=offscreen;LC_ALL=C]=])\n")
endforeach()
file(WRITE "${OUTPUT}" "${script}")
