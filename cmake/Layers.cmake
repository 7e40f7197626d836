# Each part of the program sees only what it may use: its own headers, and the public headers of
# the parts it depends on. The headers are shown to it through folders of links in the build
# tree, so an include of anything else is not found and an arrow that runs the wrong way breaks
# the build.
#
#   crumvex_layer(TARGET FOLDER folder PUBLIC header... [PRIVATE header...])
#
# Headers are named relative to FOLDER (a folder of the source tree) and included as
# "FOLDER/header". Public headers are seen by the targets that link TARGET; private ones only by
# TARGET itself.
function(crumvex_layer target)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "FOLDER" "PUBLIC;PRIVATE")
    set(views ${CMAKE_BINARY_DIR}/layers/${target})
    file(REMOVE_RECURSE ${views})
    foreach(header IN LISTS layer_PUBLIC layer_PRIVATE)
        set(original ${CMAKE_SOURCE_DIR}/${layer_FOLDER}/${header})
        if(NOT EXISTS ${original})
            message(FATAL_ERROR "crumvex_layer(${target}): no header ${layer_FOLDER}/${header}")
        endif()
        set(views_of_header own)
        if(header IN_LIST layer_PUBLIC)
            list(APPEND views_of_header public)
        endif()
        foreach(view IN LISTS views_of_header)
            set(link ${views}/${view}/${layer_FOLDER}/${header})
            get_filename_component(folder ${link} DIRECTORY)
            file(MAKE_DIRECTORY ${folder})
            file(CREATE_LINK ${original} ${link} SYMBOLIC)
        endforeach()
    endforeach()
    file(MAKE_DIRECTORY ${views}/public ${views}/own)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${views}/public)
    else()
        target_include_directories(${target} PUBLIC ${views}/public PRIVATE ${views}/own)
    endif()
endfunction()
