# keldra_layer(<folder> [USES <folder>...] [LIBRARIES <target>...] [EXCEPT <sub-folder>...])
#
# Makes the library keldra_<folder> of the sources below src/<folder>. They may include the headers of the layers
# that it USES, and of those they use; any other project include fails the build (see check_includes.cmake).
function(keldra_layer folder)
    cmake_parse_arguments(arg "" "" "USES;LIBRARIES;EXCEPT" ${ARGN})
    keldra_layer_target(target ${folder})
    set(root ${PROJECT_SOURCE_DIR}/src)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${root} ${root}/${folder}/*.cpp ${root}/${folder}/*.h)
    foreach(excepted IN LISTS arg_EXCEPT)
        list(FILTER files EXCLUDE REGEX "^${folder}/${excepted}/")
    endforeach()
    list(REMOVE_ITEM files app/main.cpp)

    set(visible ${files})
    set(libraries ${arg_LIBRARIES})
    foreach(used IN LISTS arg_USES)
        keldra_layer_target(used_target ${used})
        get_target_property(used_files ${used_target} KELDRA_VISIBLE_FILES)
        list(APPEND visible ${used_files})
        list(APPEND libraries ${used_target})
    endforeach()
    list(REMOVE_DUPLICATES visible)

    set(rules ${PROJECT_BINARY_DIR}/layers/${target}.cmake)
    file(CONFIGURE OUTPUT ${rules} CONTENT "set(layer ${folder})\nset(files ${files})\nset(visible ${visible})\n")
    add_custom_command(OUTPUT ${rules}.checked
        COMMAND ${CMAKE_COMMAND} -D rules=${rules} -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${rules}.checked
        DEPENDS ${rules} ${files} ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
        WORKING_DIRECTORY ${root}
        COMMENT "Checking the includes of ${folder}")

    add_library(${target} STATIC ${files} ${rules}.checked)
    set_target_properties(${target} PROPERTIES KELDRA_VISIBLE_FILES "${visible}" LINKER_LANGUAGE CXX)
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${libraries})
endfunction()

function(keldra_layer_target result folder)
    string(REPLACE "/" "_" name ${folder})
    set(${result} keldra_${name} PARENT_SCOPE)
endfunction()
