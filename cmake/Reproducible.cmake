# The Windows files come out byte for byte the same from two builds of one commit, whenever they
# are built: the linker writes no link time into the PE headers. A release build
# (CRUMVEX_FIXED_PATHS on) also names the source and build folders by fixed names wherever a
# compiler writes a path (__FILE__, debug information), so that it does not matter where the
# tree and the build folder lie; the build folder is mapped last, so that it wins inside the
# source tree. The test builds keep the real paths, which debuggers and test reports show.
option(CRUMVEX_FIXED_PATHS "Write fixed folder names instead of the build machine's paths" OFF)
set(CRUMVEX_PREFIX_MAPS)
if(WIN32)
    if(CRUMVEX_FIXED_PATHS)
        set(CRUMVEX_PREFIX_MAPS
            -ffile-prefix-map=${CMAKE_SOURCE_DIR}=/crumvex
            -ffile-prefix-map=${CMAKE_BINARY_DIR}=/crumvex/build)
        add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX,ASM>:${CRUMVEX_PREFIX_MAPS}>")
    endif()
    add_link_options(-Wl,--no-insert-timestamp)
endif()
