# Fails when a file of a layer includes a project header that the layer cannot see. Run by keldra_layer().
cmake_minimum_required(VERSION 3.25)
include(${rules})

foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^#include \"")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
        if(NOT header IN_LIST visible)
            message(SEND_ERROR "src/${file} includes \"${header}\", which is not in ${layer} or a layer that it uses")
        endif()
    endforeach()
endforeach()
