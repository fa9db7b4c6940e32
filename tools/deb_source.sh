#!/bin/sh
# Unpacks Debian source packages into OUT_DIR/src, each once, from a private list of source packages
# on the mirror this machine already uses for its binaries: the system's own apt configuration is
# left as it is. apt's own output goes to standard error.
#   tools/deb_source.sh OUT_DIR PACKAGE[=VERSION]...
set -e
out=$(realpath -m "${1:?usage: deb_source.sh OUT_DIR PACKAGE[=VERSION]...}")
shift
mkdir -p "$out/apt/lists/partial" "$out/apt/cache/archives/partial" "$out/src"
mirror=$(grep -hs '^URIs:' /etc/apt/sources.list.d/*.sources | awk '{print $2}' | grep -v security | head -n1)
[ -n "$mirror" ] || mirror=$(grep -hs '^deb ' /etc/apt/sources.list | awk '{print $2}' | grep -v security | head -n1)
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main" >"$out/apt/sources.list"
APT="-o Dir::Etc::SourceList=$out/apt/sources.list -o Dir::Etc::SourceParts=/nonexistent
  -o Dir::State::Lists=$out/apt/lists -o Dir::Cache=$out/apt/cache -o Debug::NoLocking=1 -o APT::Sandbox::User=root"
cd "$out/src"
updated=""
for p in "$@"; do
  [ -f ".${p%%=*}.fetched" ] && continue
  # shellcheck disable=SC2086
  [ -n "$updated" ] || { apt-get $APT update -qq >&2; updated=1; }
  # shellcheck disable=SC2086
  apt-get $APT source -qq --only-source "$p" >&2
  touch ".${p%%=*}.fetched"
done
