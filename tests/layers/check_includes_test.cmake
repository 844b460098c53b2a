# Runs the include check of the build on a small tree of two layers: "low" may not include "high", in any spelling.
cmake_minimum_required(VERSION 3.25)
set(tree ${CMAKE_CURRENT_BINARY_DIR}/layer_check_tree)
file(REMOVE_RECURSE ${tree})
file(WRITE ${tree}/high/top.h "#pragma once\n")
file(WRITE ${tree}/low/base.h "#pragma once\n")

function(expect_check source outcome)
    file(WRITE ${tree}/low/base.cpp "${source}")
    file(WRITE ${tree}/rules.cmake "set(layer low)\nset(files low/base.cpp low/base.h)\nset(visible low/base.cpp low/base.h)\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -D rules=${tree}/rules.cmake -P ${check}
                    WORKING_DIRECTORY ${tree} RESULT_VARIABLE result ERROR_VARIABLE errors)
    if(outcome STREQUAL "passes" AND NOT result EQUAL 0)
        message(SEND_ERROR "The check refused:\n${source}\n${errors}")
    elseif(outcome STREQUAL "fails" AND (result EQUAL 0 OR NOT errors MATCHES "low/base.cpp includes \"high/top.h\""))
        message(SEND_ERROR "The check let through:\n${source}")
    endif()
endfunction()

expect_check("#include \"low/base.h\"\n#include <QString>\n#include <vector>\n" passes)
expect_check("#include \"high/top.h\"\n" fails)
expect_check("  #  include \"high/top.h\" // indented\n" fails)
expect_check("#include <high/top.h>\n" fails)
