# Sourced by the scripts that read cmake/image-library-sources.sha256: its lines and the folder
# each source package is unpacked into (cmake/ImageLibraries.cmake names them the same way).

# Prints "SHA256 POOL_PATH" for every pinned file, comments and blank lines left out.
crumvex_pinned_files() {
    grep -Ev '^[[:space:]]*(#|$)' "$1"
}

# The folder of a source package: name-upstreamversion, as dpkg-source names it
# (libjpeg-turbo_2.1.5-2.dsc unpacks into libjpeg-turbo-2.1.5).
crumvex_source_folder() {
    local base=${1%.dsc}
    local name=${base%%_*} version=${base#*_}
    echo "$name-${version%-*}"
}
