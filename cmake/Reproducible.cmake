# The Windows files come out byte for byte the same from two builds of one commit, wherever the
# tree and the build folder lie and whenever they are built: no link time in the PE headers, and
# the source and build folders named by fixed names wherever a compiler writes a path (__FILE__,
# debug information). The build folder is mapped last, so that it wins inside the source tree.
if(WIN32)
    set(CRUMVEX_PREFIX_MAPS
        -ffile-prefix-map=${CMAKE_SOURCE_DIR}=/crumvex
        -ffile-prefix-map=${CMAKE_BINARY_DIR}=/crumvex/build)
    add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX,ASM>:${CRUMVEX_PREFIX_MAPS}>")
    add_link_options(-Wl,--no-insert-timestamp)
endif()
