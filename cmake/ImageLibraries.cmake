# The image libraries behind the picture box: libjpeg and giflib, as the targets image::jpeg and
# image::gif. The native unit tests use the system's libraries. The Windows build compiles
# Debian's sources of both into static libraries, so crumvex.exe needs no DLL beside it; the fuzz
# build compiles the same sources with the fuzzer's coverage and sanitizers, so that the fuzzer
# sees into the decoders and a fault inside them is a finding.

# The flags the fuzz build gives every decoder, ours and the libraries'.
set(crumvex_fuzz_flags -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)

# The unpacked Debian source of a package at its pinned version (image-library-sources.sha256),
# as scripts/fetch-sources.sh leaves it: build/sources/NAME-UPSTREAMVERSION, with the SHA-256 of
# the .dsc it came from inside.
set(crumvex_source_pins ${CMAKE_CURRENT_LIST_DIR}/image-library-sources.sha256)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${crumvex_source_pins})
function(crumvex_debian_source result package)
    file(STRINGS ${crumvex_source_pins} pins REGEX "/${package}_[^/]*\\.dsc$")
    if(NOT pins MATCHES "^([0-9a-f]+) +[^ ]*/${package}_([^/]+)-[^-/]+\\.dsc$")
        message(FATAL_ERROR "No pinned .dsc of ${package} in ${crumvex_source_pins}")
    endif()
    set(sum ${CMAKE_MATCH_1})
    set(folder ${CMAKE_SOURCE_DIR}/build/sources/${package}-${CMAKE_MATCH_2})
    set(stamp ${folder}/.crumvex-dsc-sha256)
    if(EXISTS ${stamp})
        file(STRINGS ${stamp} unpacked LIMIT_COUNT 1)
    endif()
    if(NOT unpacked STREQUAL sum)
        message(FATAL_ERROR "No checked Debian source of ${package} in ${folder}: "
                            "run scripts/setup.sh to fetch it.")
    endif()
    set(${result} ${folder} PARENT_SCOPE)
endfunction()

# libjpeg from libjpeg-turbo, compiled with this build's compilers: the static library only,
# without the TurboJPEG API, tools or tests. Further CMake arguments (SIMD, flags) follow ARGN.
function(crumvex_build_libjpeg)
    include(ExternalProject)
    crumvex_debian_source(source libjpeg-turbo)
    set(binary ${CMAKE_BINARY_DIR}/image-libraries/libjpeg-turbo)
    set(include ${CMAKE_BINARY_DIR}/image-libraries/include/libjpeg)
    set(library ${binary}/libjpeg.a)
    if(CMAKE_TOOLCHAIN_FILE)
        set(compilers -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE})
    else()
        set(compilers -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER})
    endif()
    ExternalProject_Add(libjpeg_turbo
        SOURCE_DIR ${source}
        BINARY_DIR ${binary}
        PREFIX ${CMAKE_BINARY_DIR}/image-libraries/libjpeg-turbo-steps
        CMAKE_ARGS
            ${compilers}
            -DCMAKE_BUILD_TYPE=Release
            -DCMAKE_INSTALL_PREFIX=${binary}/unused-install-prefix
            -DENABLE_SHARED=OFF
            -DENABLE_STATIC=ON
            -DWITH_TURBOJPEG=OFF
            -DWITH_JAVA=OFF
            -DWITH_FUZZ=OFF
            # Its old minimum version would warn about byproducts under Ninja.
            -DCMAKE_POLICY_DEFAULT_CMP0058=NEW
            ${ARGN}
        BUILD_COMMAND ${CMAKE_COMMAND} --build ${binary} --target jpeg-static
        BUILD_BYPRODUCTS ${library}
        # Only the four public headers, so that nothing else of the source tree is on the path.
        INSTALL_COMMAND ${CMAKE_COMMAND} -E copy_if_different
            ${source}/jpeglib.h ${source}/jmorecfg.h ${source}/jerror.h ${binary}/jconfig.h
            ${include})
    file(MAKE_DIRECTORY ${include})
    add_library(image::jpeg STATIC IMPORTED GLOBAL)
    set_target_properties(image::jpeg PROPERTIES
        IMPORTED_LOCATION ${library}
        INTERFACE_INCLUDE_DIRECTORIES ${include})
    add_dependencies(image::jpeg libjpeg_turbo)
endfunction()

# giflib's decoder: a handful of C files, compiled here into a static library.
function(crumvex_build_giflib)
    crumvex_debian_source(source giflib)
    set(include ${CMAKE_BINARY_DIR}/image-libraries/include/giflib)
    configure_file(${source}/gif_lib.h ${include}/gif_lib.h COPYONLY)
    add_library(crumvex_giflib STATIC
        ${source}/dgif_lib.c
        ${source}/gif_err.c
        ${source}/gifalloc.c
        ${source}/openbsd-reallocarray.c)
    target_include_directories(crumvex_giflib SYSTEM PUBLIC ${include})
    target_include_directories(crumvex_giflib PRIVATE ${source})
    add_library(image::gif ALIAS crumvex_giflib)
endfunction()

if(WIN32)
    # The SIMD code (assembled by nasm) more than halves the time of a large decode.
    # In a release with this build's folder names mapped, as for our own code (Reproducible.cmake).
    set(prefix_maps)
    if(CRUMVEX_PREFIX_MAPS)
        list(JOIN CRUMVEX_PREFIX_MAPS " " joined)
        set(prefix_maps "-DCMAKE_C_FLAGS=${joined}")
    endif()
    crumvex_build_libjpeg(-DWITH_SIMD=ON -DREQUIRE_SIMD=ON -DCMAKE_ASM_NASM_COMPILER=nasm
        ${prefix_maps})
    crumvex_build_giflib()
elseif(CRUMVEX_FUZZ)
    # Plain C only: the sanitizers cannot see into the SIMD assembly.
    list(JOIN crumvex_fuzz_flags " " fuzz_flags)
    set(ignored ${CMAKE_CURRENT_LIST_DIR}/libjpeg-fuzz-ignorelist.txt)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ignored})
    crumvex_build_libjpeg(-DWITH_SIMD=OFF
        "-DCMAKE_C_FLAGS=${fuzz_flags} -fsanitize-ignorelist=${ignored}")
    crumvex_build_giflib()
    target_compile_options(crumvex_giflib PRIVATE ${crumvex_fuzz_flags})
else()
    find_package(JPEG REQUIRED)
    find_package(GIF REQUIRED)
    add_library(image::jpeg ALIAS JPEG::JPEG)
    add_library(image::gif ALIAS GIF::GIF)
endif()
