# Debug information kept out of a program's loaded image. The loader of a file with 512-byte
# section alignment reads the debug sections into the process's private memory, and start-up
# pays for it; so every build we run keeps them in a file beside the program, named by a debug
# link that gdb follows, and the program carries only what users get.
#
# A release build (CRUMVEX_SPLIT_DEBUG_INFO off) only strips: the file it ships must not depend
# on a debug file whose contents, and so whose checksum in the debug link, vary with the build.
#
#   crumvex_split_debug_info(TARGET)   writes $<TARGET_FILE>.debug and strips the target
option(CRUMVEX_SPLIT_DEBUG_INFO "Keep the debug information in a file beside each program" ON)
function(crumvex_split_debug_info target)
    if(NOT CMAKE_OBJCOPY)
        message(FATAL_ERROR "crumvex_split_debug_info(${target}): no objcopy")
    endif()
    set(file $<TARGET_FILE:${target}>)
    if(NOT CRUMVEX_SPLIT_DEBUG_INFO)
        # Stripped by the linker: objcopy would write the time of the day into the PE header.
        target_link_options(${target} PRIVATE -s)
        return()
    endif()
    set(debug $<TARGET_FILE:${target}>.debug)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${file} ${debug}
        COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${debug}
            ${file}
        COMMENT "Moving the debug information of ${target} beside it"
        VERBATIM)
endfunction()
