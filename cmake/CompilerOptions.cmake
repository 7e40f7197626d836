# Options shared by the project's own code (not by the third-party libraries).
add_library(crumvex_options INTERFACE)
target_compile_options(crumvex_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# Sources are UTF-8; every narrow literal of the program is GBK (code page 936). Clang has no
# other execution character set, so GBK literals only appear in code that GCC compiles.
add_library(crumvex_gbk INTERFACE)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(crumvex_gbk INTERFACE
        $<$<COMPILE_LANGUAGE:CXX>:-finput-charset=UTF-8 -fexec-charset=CP936>)
endif()
target_link_libraries(crumvex_options INTERFACE crumvex_gbk)

if(CRUMVEX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

if(WIN32)
    # A clean Windows has neither libgcc nor libstdc++ DLLs.
    add_link_options(-static -static-libgcc -static-libstdc++)
endif()
