#!/bin/sh
# Installs the built program into a temporary prefix and plays it from there, from another working
# folder: the content is found beside the program, nothing is written next to it, the desktop entry
# and the metainfo pass their validators and speak the game's eleven languages, and a half install is
# named in the developer log.
# usage: install_test.sh CMAKE BUILD_DIR PROGRAM_DIR (the program's folder under the prefix)
set -eu
CMAKE=$1
BUILD=$2
PROGRAM_DIR=$3
ID=org.barnlark.Barnlark
tmp=$(mktemp -d "${TMPDIR:-/tmp}/barnlark-install-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
prefix=$(cd "$tmp" && pwd -P)/prefix # as the program sees its own folder
fail() { echo "FAIL: $*" >&2; exit 1; }

"$CMAKE" --install "$BUILD" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log"; fail "cmake --install"; }
for f in $PROGRAM_DIR/barnlark share/barnlark/scenes/World.json share/applications/$ID.desktop \
         share/metainfo/$ID.metainfo.xml share/icons/hicolor/scalable/apps/$ID.svg share/man/man6/barnlark.6.gz \
         share/doc/barnlark/copyright share/doc/barnlark/changelog.gz; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
for size in 16 24 32 48 64 128 256 512; do
  [ -f "$prefix/share/icons/hicolor/${size}x$size/apps/$ID.png" ] || fail "no ${size}px icon"
done
[ -x "$prefix/$PROGRAM_DIR/barnlark" ] || fail "the program is not executable"

desktop-file-validate "$prefix/share/applications/$ID.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$ID.metainfo.xml" >"$tmp/appstream.log" 2>&1 ||
  { cat "$tmp/appstream.log"; fail "metainfo"; }
# The game's other ten languages, by their locale codes (the game's own "dk" and "se" are da and sv).
desktop=$prefix/share/applications/$ID.desktop
meta=$prefix/share/metainfo/$ID.metainfo.xml
for code in da de es fr it nl pl pt ru sv; do
  for key in GenericName Comment Keywords; do
    grep -q "^$key\[$code\]=." "$desktop" || fail "desktop entry: no $key[$code]"
  done
  [ "$(grep -c "<summary xml:lang=\"$code\">" "$meta")" = 1 ] &&
    [ "$(grep -c "<p xml:lang=\"$code\">" "$meta")" = 2 ] &&
    [ "$(grep -c "<caption xml:lang=\"$code\">" "$meta")" = 1 ] || fail "metainfo: not every text in $code"
done
! grep -Eq '\[(dk|se)\]=|xml:lang="(dk|se)"' "$desktop" "$meta" || fail "a game-internal language code"

# Played from elsewhere, with a home folder in which nothing can be made.
mkdir "$tmp/elsewhere"
: >"$tmp/home-is-a-file"
find "$prefix" | sort >"$tmp/before"
cd "$tmp/elsewhere"
HOME=$tmp/home-is-a-file XDG_DATA_HOME= "$prefix/$PROGRAM_DIR/barnlark" --headless --scene World --frames 10 --trace - \
  >"$tmp/trace" 2>"$tmp/err" || { cat "$tmp/err"; fail "headless run"; }
grep -q " scene World$" "$tmp/trace" || fail "World never became active"
"$prefix/$PROGRAM_DIR/barnlark" --check-content >"$tmp/check" 2>&1 || { cat "$tmp/check"; fail "content check"; }
grep -qxF "$prefix/share/barnlark: the content loads" "$tmp/check" ||
  { cat "$tmp/check"; fail "the installed content was not the one found"; }
HOME=$tmp/home-is-a-file XDG_DATA_HOME= SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0 \
  "$prefix/$PROGRAM_DIR/barnlark" --frames 10 --mute --render-driver software >/dev/null 2>"$tmp/err" ||
  { cat "$tmp/err"; fail "window run without a usable home folder"; }
find "$prefix" | sort >"$tmp/after"
cmp -s "$tmp/before" "$tmp/after" || { diff "$tmp/before" "$tmp/after"; fail "files written into the prefix"; }
[ -z "$(ls -A "$tmp/elsewhere")" ] || fail "files written into the working folder: $(ls -A "$tmp/elsewhere")"

# Half an install: the log names the broken folder; given explicitly, it is refused.
rm "$prefix/share/barnlark/scenes/World.json"
"$prefix/$PROGRAM_DIR/barnlark" --headless --frames 1 >/dev/null 2>"$tmp/err" || true
grep -qF "$prefix/share/barnlark: the content is incomplete" "$tmp/err" || { cat "$tmp/err"; fail "half install not named"; }
if "$prefix/$PROGRAM_DIR/barnlark" --headless --frames 1 --assets "$prefix/share/barnlark" >/dev/null 2>"$tmp/err"; then
  fail "played without content"
fi
grep -qF "no game content" "$tmp/err" || { cat "$tmp/err"; fail "no message for a folder without content"; }
echo "installed, played from $prefix and validated"
