# Sourced by the scripts that run the program under Wine: the environment every run shares.
# Usage: crumvex_wine_env PREFIX HOME_DIR

crumvex_locale_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/locale

# Wine maps file names through the Linux locale's character set, and takes a process's code page
# from the locale it starts in. A fresh Debian machine has no zh_CN.UTF-8 locale, and then Chinese
# names on disk turn into junk; so the scripts compile the locales they use into the build tree
# (nothing under /etc changes) and point LOCPATH at them.
# Usage: crumvex_ensure_locale [NAME.UTF-8]   (zh_CN.UTF-8 when none is named)
crumvex_ensure_locale() {
    local locale=${1:-zh_CN.UTF-8} staging
    [ -f "$crumvex_locale_dir/$locale/LC_CTYPE" ] && return 0
    mkdir -p "$crumvex_locale_dir"
    staging=$(mktemp -d "$crumvex_locale_dir/.staging-XXXXXX")
    # localedef warns (and exits non-zero) about details of the source that do not matter here.
    localedef -i "${locale%%.*}" -f UTF-8 "$staging/$locale" >/dev/null 2>&1 || true
    if [ ! -f "$staging/$locale/LC_CTYPE" ]; then
        rm -rf "$staging"
        echo "wine-env: could not compile the $locale locale (is the locales package installed?)" >&2
        return 1
    fi
    # Another run may have finished first; either copy is the same.
    mv -T "$staging/$locale" "$crumvex_locale_dir/$locale" 2>/dev/null || true
    rm -rf "$staging"
}

crumvex_wine_env() {
    local prefix=$1 home=$2
    crumvex_ensure_locale
    export LOCPATH=$crumvex_locale_dir
    mkdir -p "$home/.local/share" "$home/.config" "$home/.cache" "$home/tmp"
    export WINEPREFIX=$prefix
    export WINEARCH=win64
    # Mono and Gecko cannot be downloaded here, and nothing of ours needs them.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEDEBUG=${WINEDEBUG:--all}
    # The user's files stay untouched: Wine's recycle bin is the freedesktop trash under these.
    export HOME=$home
    export XDG_DATA_HOME=$home/.local/share
    export XDG_CONFIG_HOME=$home/.config
    export XDG_CACHE_HOME=$home/.cache
    export TMPDIR=$home/tmp
    export PATH=/usr/lib/wine:$PATH
}

# Runs a Wine command in the Chinese locale: Wine then uses code page 936 for every narrow text.
crumvex_wine() {
    LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 wine64 "$@"
}

# Starts Xvfb on a free display unless one is given; sets DISPLAY and CRUMVEX_XVFB_PID.
crumvex_start_xvfb() {
    local size=${1:-1024x768}
    local fd_file
    fd_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
    CRUMVEX_XVFB_PID=$!
    # Up to a minute on a busy machine, over as soon as Xvfb says its display.
    for _ in $(seq 600); do
        [ -s "$fd_file" ] && break
        sleep 0.1
    done
    export DISPLAY=":$(head -n1 "$fd_file")"
    rm -f "$fd_file"
}

crumvex_stop_xvfb() {
    [ -n "${CRUMVEX_XVFB_PID:-}" ] && kill "$CRUMVEX_XVFB_PID" 2>/dev/null || true
    CRUMVEX_XVFB_PID=
}

# The prefix of a script's own (faces, desktop), made again whenever make-wine-prefix.sh has
# changed, and the environment for it.
# Usage: crumvex_own_wine_prefix WORK_DIR NAME   (the prefix is WORK_DIR/prefix, HOME WORK_DIR/home)
crumvex_own_wine_prefix() {
    local work=$1 name=$2 recipe
    local maker
    maker=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/make-wine-prefix.sh
    recipe=$(sha256sum "$maker" | cut -d' ' -f1)
    if [ ! -f "$work/prefix/system.reg" ] || [ "$(cat "$work/prefix.recipe" 2>/dev/null)" != "$recipe" ]; then
        echo "$name: creating the Wine prefix in $work/prefix"
        "$maker" "$work/prefix" "$work/home"
        echo "$recipe" >"$work/prefix.recipe"
    fi
    crumvex_wine_env "$work/prefix" "$work/home"
}
