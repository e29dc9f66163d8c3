#!/usr/bin/env bash
# CheckInstall.sh BUILD SOURCE VERSION SANITIZED: installs BUILD into a temporary prefix as a
# packager would, validates what a desktop reads, and plays the installed game headless from the
# prefix, from the prefix moved elsewhere, and with no data beside it at all.
set -euo pipefail
build=$1 source=$2 version=$3 sanitized=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
cd "$tmp/prefix"
echo "== installed files"
find . -type f | sort

id=io.curbside.parking
for f in bin/curbside lib/curbside/curbside-window.so share/curbside/levels.json share/applications/$id.desktop \
  share/icons/hicolor/scalable/apps/$id.svg share/metainfo/$id.metainfo.xml share/man/man6/curbside.6 \
  share/doc/curbside/LICENSE share/doc/curbside/CHANGELOG.md; do
  [[ -f $f ]] || fail "$f is not installed"
done
for size in 16 32 48 64 128 256 512; do
  png=share/icons/hicolor/${size}x$size/apps/$id.png
  [[ -f $png ]] || fail "$png is not installed"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r -a dims <<<"$(od -An -tu1 -j16 -N8 "$png")"
  width=$(((dims[0] << 24) | (dims[1] << 16) | (dims[2] << 8) | dims[3]))
  height=$(((dims[4] << 24) | (dims[5] << 16) | (dims[6] << 8) | dims[7]))
  [[ $width == "$size" && $height == "$size" ]] || fail "$png is ${width}x$height"
done
[[ -z $(find . -name curbside-content-dir) ]] || fail "the build folder's note on the source tree was installed"
[[ ! -e share/curbside/icons ]] || fail "the icons were installed twice, with the data too"

echo "== desktop-file-validate"
desktop-file-validate share/applications/$id.desktop
echo "== appstreamcli validate"
appstreamcli validate --no-net share/metainfo/$id.metainfo.xml
echo "== man -l"
MANWIDTH=80 man --warnings -l share/man/man6/curbside.6 >"$tmp/man.txt" 2>"$tmp/man.err"
[[ ! -s $tmp/man.err ]] || fail "man warns: $(cat "$tmp/man.err")"
head -n 3 "$tmp/man.txt"
# Every option of --help has its paragraph in the manual page.
for option in $(bin/curbside --help | grep -o -- '--[a-z-]*' | sort -u); do
  grep -q -- "$option" "$tmp/man.txt" || fail "the manual page does not describe $option"
done

echo "== one version"
[[ $(bin/curbside --version) == "curbside $version" ]] || fail "--version prints '$(bin/curbside --version)'"
grep -q "<release version=\"$version\"" share/metainfo/$id.metainfo.xml || fail "the metainfo lists no release $version"
grep -q "^## $version - " share/doc/curbside/CHANGELOG.md || fail "the changelog has no entry for $version"

if [[ $sanitized != 1 ]]; then
  echo "== no build-machine path in the program"
  for f in bin/curbside lib/curbside/curbside-window.so; do
    strip -o "$tmp/stripped" $f
    if strings "$tmp/stripped" | grep -F -e "$source" -e "$build"; then fail "$f names a folder of this machine"; fi
  done
fi

play() { # play PREFIX: a short headless run of the installed program, in its own data folder
  printf 'wait 6\nget scene\nquit\n' >"$tmp/script"
  "$1/bin/curbside" --headless --data-dir "$tmp/data" --script "$tmp/script" 2>"$tmp/stderr" >"$tmp/out" ||
    fail "the game from $1 failed: $(cat "$tmp/stderr")"
  [[ $(cat "$tmp/out") == "MainMenu" ]] || fail "the game from $1 printed '$(cat "$tmp/out")'"
  grep -q "content directory: $1/share/curbside$" "$tmp/data/curbside.log" ||
    fail "the game from $1 did not read its own data: $(cat "$tmp/data/curbside.log")"
}
echo "== the installed game, headless"
play "$tmp/prefix"
head -n 6 "$tmp/data/curbside.log"
if command -v xvfb-run >/dev/null && [[ $sanitized != 1 ]]; then
  echo "== the installed game in a window, with its icon from the icon theme"
  xvfb-run -a -s '-screen 0 800x600x24' "$tmp/prefix/bin/curbside" --data-dir "$tmp/window" --size 640x480 \
    --screenshot "$tmp/window.png" 2>"$tmp/stderr" || fail "the windowed game failed: $(cat "$tmp/stderr")"
  ! grep -i "icon" "$tmp/stderr" || fail "the window's icon was not found"
fi
echo "== the prefix moved"
cd "$tmp"
mv prefix moved
play "$tmp/moved"
[[ -f $tmp/data/curbside.log.1 ]] || fail "the previous run's log was not kept"
echo "== the program with no data beside it"
mkdir lonely
cp moved/bin/curbside lonely/
if lonely/curbside --headless --data-dir "$tmp/data" --script "$tmp/script" >/dev/null 2>"$tmp/stderr"; then
  fail "the program ran with no data"
fi
cat "$tmp/stderr"
grep -q "searched '$tmp/share/curbside'" "$tmp/stderr" || fail "the message does not say where it looked"
echo "== the program with no window part beside it"
if lonely/curbside --data-dir "$tmp/data" >/dev/null 2>"$tmp/stderr"; then fail "the program ran with no window part"; fi
cat "$tmp/stderr"
grep -q "the window part of the game cannot be loaded: .*$tmp/lib/curbside/curbside-window.so" "$tmp/stderr" ||
  fail "the message does not say what it looked for"
echo "OK"
