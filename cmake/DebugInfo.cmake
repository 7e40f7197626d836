# Debug information kept out of a program's loaded image. The loader of a file with 512-byte
# section alignment reads the debug sections into the process's private memory, and start-up
# pays for it; so every build we run keeps them in a file beside the program, named by a debug
# link that gdb follows, and the program carries only what users get.
#
#   crumvex_split_debug_info(TARGET)   writes $<TARGET_FILE>.debug and strips the target
function(crumvex_split_debug_info target)
    if(NOT CMAKE_OBJCOPY)
        message(FATAL_ERROR "crumvex_split_debug_info(${target}): no objcopy")
    endif()
    set(file $<TARGET_FILE:${target}>)
    set(debug $<TARGET_FILE:${target}>.debug)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${file} ${debug}
        COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${debug}
            ${file}
        COMMENT "Moving the debug information of ${target} beside it"
        VERBATIM)
endfunction()
