#!/usr/bin/env bash
# The game as a player installs it: `cmake --install` into a scratch DESTDIR, the install moved
# to another folder, the menu entry and AppStream metainfo validated without a single remark, and
# the installed binary started headless to the menu. Then its assets are taken away: a copy
# outside the build must say where it looked, never fall back to the source tree's assets.
#   tests/install/check_install.sh BUILD_DIR [CMAKE]
set -euo pipefail
build="$1"
cmake_command="${2:-cmake}"
id=org.crashline.crashline
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "install check: $*" >&2; exit 1; }

DESTDIR="$work/stage" "$cmake_command" --install "$build" --prefix /usr >"$work/install.log" || fail "cmake --install failed: $(cat "$work/install.log")"
mv "$work/stage" "$work/moved"
prefix="$work/moved/usr"

expected=(bin/crashline share/crashline/GameMain/Scenes/Menu.scene share/crashline/GameMain/Fonts/MainFont.ttf
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg
  share/doc/crashline/MainFont.LICENSE.txt share/doc/crashline/SOUNDS.LICENSE.txt)
for size in 16 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done
for file in "${expected[@]}"; do [ -s "$prefix/$file" ] || fail "the install has no $file"; done
[ -x "$prefix/bin/crashline" ] || fail "bin/crashline is not executable"

remarks="$(desktop-file-validate "$prefix/share/applications/$id.desktop" 2>&1)" || fail "desktop-file-validate: $remarks"
[ -z "$remarks" ] || fail "desktop-file-validate: $remarks"
# validate reads the metainfo alone; validate-tree also follows it to the menu entry and icon.
for validation in "validate $prefix/share/metainfo/$id.metainfo.xml" "validate-tree $work/moved"; do
  remarks="$(appstreamcli $validation --no-net --pedantic 2>&1)" || fail "appstreamcli $validation: $remarks"
  [ "$(printf '%s\n' "$remarks" | grep -v '^[[:space:]]*$')" = "✔ Validation was successful." ] ||
    fail "appstreamcli $validation: $remarks"
done

# From a folder with no Assets/ in it, so nothing relative to the working folder can help.
run() { (cd "$work" && SDL_AUDIODRIVER=dummy "$prefix/bin/crashline" --headless --seed 1 --frames 120 --log - \
  --save-dir "$work/save" 2>&1); }
log="$(run)" || fail "the installed game failed: $log"
for line in "INFO Menu流程" "INFO Load scene 'Assets/GameMain/Scenes/Menu.scene' OK."; do
  grep -qF "$line" <<<"$log" || fail "the installed game did not reach the menu (no '$line'): $log"
done

mv "$prefix/share/crashline" "$work/assets-taken-away"
status=0
log="$(run)" || status=$?
[ "$status" -eq 2 ] || fail "without its assets the installed game exited $status: $log"
[ "$(head -n 1 <<<"$log")" = "crashline: no game assets (a GameMain folder) in $prefix/share/crashline; name them with --assets DIR" ] ||
  fail "without its assets the installed game said: $log"
echo "install check: installed, moved, validated, reached the menu, and named its one place when the assets were gone"
