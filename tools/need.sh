# Sourced by the content scripts: checks every tool first, so that a missing one stops a run before
# anything is rewritten, and names the Debian package to install.
#   need COMMAND PACKAGE    a command on the PATH
#   need_file PATH PACKAGE  a file a package installs
#   need_done               exits 2 when anything was missing
missing=0
need() {
    if ! command -v "$1" >/dev/null 2>&1; then
        echo "$1 missing: apt-get install $2" >&2
        missing=1
    fi
}
need_file() {
    if [ ! -f "$1" ]; then
        echo "$1 missing: apt-get install $2" >&2
        missing=1
    fi
}
need_done() {
    [ "$missing" = 0 ] || exit 2
}
