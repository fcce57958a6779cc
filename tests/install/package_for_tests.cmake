# Makes the Debian package of a build into a folder of its own for the
# package tests: cmake -DCONFIG=<build>/CPackConfig.cmake -DOUTPUT=<folder> -P
file(REMOVE_RECURSE "${OUTPUT}")
execute_process(COMMAND "${CMAKE_CPACK_COMMAND}" --config "${CONFIG}" -B "${OUTPUT}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed: ${result}")
endif()
