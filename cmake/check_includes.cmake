# Fails when a file of a layer includes a project header that the layer cannot see. Run by keldra_layer() in the
# folder src/. A header counts as the project's when it is written in quotes, or in angle brackets and found below src/.
cmake_minimum_required(VERSION 3.25)
include(${rules})

foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" header "${line}")
        if(line MATCHES "include[ \t]*<" AND NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
            continue()
        endif()
        if(NOT header IN_LIST visible)
            message(SEND_ERROR "src/${file} includes \"${header}\", which is not in ${layer} or a layer that it uses")
        endif()
    endforeach()
endforeach()
