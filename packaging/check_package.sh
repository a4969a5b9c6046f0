#!/usr/bin/env bash
# Builds the Debian package from a built tree, checks it with lintian, unpacks it into a
# scratch root and plays it from there, offscreen, the way a player's machine would run it.
# Usage: check_package.sh BUILD_DIR WORK_DIR SOURCE_DIR TITLE_FONT
set -euo pipefail
build=$1 work=$2 source=$3 font=$4

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  fail "cpack could not build the package"
fi
debs=("$work"/out/deskfish_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "cpack made no .deb"
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"

# lintian: every error and every warning fails; informational tags are shown, not judged.
# initial-upload-closes-no-bugs asks for the ITP bug of an upload to Debian itself, which this
# package is not.
lintian_rc=0
lintian -I --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs "$deb" \
  >"$work/lintian.log" 2>&1 || lintian_rc=$?
sed 's/^/lintian: /' "$work/lintian.log"
[ "$lintian_rc" -eq 0 ] || fail "lintian found errors or warnings (exit $lintian_rc)"

root=$work/root
dpkg-deb -x "$deb" "$root"
game=$root/usr/games/deskfish
[ -x "$game" ] || fail "no /usr/games/deskfish in the package"
[ ! -e "$root/usr/bin" ] || fail "the package installs into /usr/bin"
# The installed game must not know where it was built.
for path in "$source" "$build"; do
  if grep -q -F "$path" "$game"; then fail "the installed binary holds the path $path"; fi
done

# What apt would bring along: the title font of the font package the .deb depends on.
[ -f "$font" ] || fail "no $font here (install fonts-smiley-sans)"
mkdir -p "$root$(dirname "$font")"
cp "$font" "$root$font"
[ -f "$root/usr/share/deskfish/assets/fonts/SmileySans-Oblique.ttf" ] ||
  fail "the title font's link does not lead to the font package's file"

run_game() {
  env -u LC_ALL -u LC_MESSAGES LANG=C QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" \
    "$game" "$@"
}
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"

# Started from the scratch root, it takes its resources from there and shows the main menu.
rc=0
run_game --verbose --data-dir "$work/data" --window-size 720x1280 \
  --screenshot "$work/installed.png" >"$work/run.log" 2>&1 || rc=$?
cat "$work/run.log"
[ "$rc" -eq 0 ] || fail "the installed game exited with $rc"
grep -q -F "Deskfish: 资源目录 $root/usr/share/deskfish" "$work/run.log" ||
  fail "the installed game did not use $root/usr/share/deskfish"
grep -q -F "Deskfish: 字体 Smiley Sans" "$work/run.log" || fail "the title font did not load"
if grep -q "声音模块" "$work/run.log"; then fail "the installed game did not load its sound module"; fi
[ -f "$work/installed.png" ] || fail "no screenshot"

# The same menu as the build tree's own game draws it, give or take the edges of some glyphs.
reference=$build/packaging/screenshots/MainMenu.png
differing=$(compare -metric AE -fuzz 10% "$work/installed.png" "$reference" null: 2>&1 || true)
echo "installed menu against the build tree's: $differing of 921600 pixels differ"
[[ "$differing" =~ ^[0-9]+$ ]] || fail "could not compare the screenshots: $differing"
[ "$differing" -lt 9216 ] || fail "the installed game's menu differs from the build tree's in $differing pixels"

# Without its installed resources it stops and says where it looked: no build tree to fall back on.
mv "$root/usr/share/deskfish" "$root/usr/share/deskfish.away"
rc=0
run_game --data-dir "$work/data" >"$work/missing.log" 2>&1 || rc=$?
mv "$root/usr/share/deskfish.away" "$root/usr/share/deskfish"
cat "$work/missing.log"
[ "$rc" -eq 2 ] || fail "without resources the installed game exited with $rc, not 2"
grep -q -F "$root/usr/share/deskfish" "$work/missing.log" || fail "the error does not name the resource directory"

# The manual pages list every option --help lists, in both languages.
check_man() {
  local lang=$1 page=$2
  local help_options man_text
  help_options=$(env -u LC_ALL -u LC_MESSAGES LANG="$lang" "$game" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
  man_text=$(LANG=C.UTF-8 MANWIDTH=100 man -l "$page" 2>&1 | sed 's/\xe2\x88\x92/-/g; s/\xe2\x80\x90/-/g')
  for option in $help_options; do
    grep -q -F -- "$option" <<<"$man_text" || fail "$page does not describe $option"
  done
}
check_man C "$root/usr/share/man/man6/deskfish.6.gz"
check_man zh_CN.UTF-8 "$root/usr/share/man/zh_CN/man6/deskfish.6.gz"

echo "package check passed"
