#!/usr/bin/env bash
# Installs the build into a staging folder, checks every file a player's system needs is there,
# that the staged game started from an empty folder finds its pictures, then uninstalls and checks
# that no file is left.
set -euo pipefail
build=$1
prefix=$2
bindir=$3
data_folder=$4
uninstall_script=$5
doc_folder=$6
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

# The component's own manifest, so a player's install_manifest.txt in the build is kept.
DESTDIR=$stage cmake --install "$build" --component Unspecified >/dev/null
manifest=$build/install_manifest_Unspecified.txt

failed=0
expect() {
  if [ ! -s "$stage$1" ]; then
    echo "missing: $1"
    failed=1
  fi
}
expect "$prefix/$bindir/plix"
expect "$data_folder/wav/plix.wav"
for game in 0 1 2 3; do
  expect "$data_folder/pix/game$game.bmp"
done
expect "$prefix/share/applications/plix.desktop"
expect "$prefix/share/metainfo/invalid.plix.plix.metainfo.xml"
expect "$prefix/share/man/man6/plix.6"
expect "$doc_folder/README.md"
for size in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/plix.png
  expect "$icon"
  [ -s "$stage$icon" ] || continue
  # The PNG header: width and height as 4-byte numbers, bit depth 8, colour type 6 (RGBA).
  header=$(head -c 26 "$stage$icon" | tail -c 10 | od -An -tu1 | tr -s ' ')
  side="0 0 $((size / 256)) $((size % 256))"
  if [ "$header" != " $side $side 8 6" ]; then
    echo "not a $size x $size RGBA PNG: $icon"
    failed=1
  fi
done
[ -x "$stage$prefix/$bindir/plix" ] || { echo "plix is not executable"; failed=1; }
if [ "$(grep -c '' "$manifest")" -ne "$(find "$stage" -type f | wc -l)" ]; then
  echo "the manifest does not list every installed file"
  failed=1
fi
[ $failed -eq 0 ] || exit 1

# Started from an empty folder, the staged game finds its pictures under its own prefix: the help
# screen of game 1 shows one, and nothing is reported missing.
empty=$stage/empty
mkdir "$empty"
printf 'click 400 400\nwait 1000\nshot %s\nstate\n' "$stage/help.png" >"$stage/help.txt"
state=$(cd "$empty" && "$stage$prefix/$bindir/plix" --headless --script "$stage/help.txt" \
  2>"$stage/errors.txt")
if [ -s "$stage/errors.txt" ] || ! grep -q '"screen":5' <<<"$state" || [ ! -s "$stage/help.png" ]; then
  echo "the staged game run from an empty folder did not show its help picture:"
  cat "$stage/errors.txt"
  echo "$state"
  exit 1
fi
rm -r "$empty" "$stage/help.txt" "$stage/help.png" "$stage/errors.txt"

appstreamcli validate-tree --no-net "$stage" >/dev/null || {
  appstreamcli validate-tree --no-net "$stage"
  exit 1
}

DESTDIR=$stage cmake -DMANIFEST="$manifest" -DDATA_FOLDER="$data_folder" \
  -DDOC_FOLDER="$doc_folder" -P "$uninstall_script" >/dev/null
left=$(find "$stage" -type f)
if [ -n "$left" ]; then
  echo "left behind after the uninstall:"
  echo "$left"
  exit 1
fi
for own in "$data_folder" "$doc_folder"; do
  if [ -e "$stage$own" ]; then
    echo "the game's folder $own is left behind"
    exit 1
  fi
done
[ -d "$stage$prefix/share/icons/hicolor" ] || { echo "the shared icon theme folder was removed"; exit 1; }
echo "staged install complete; the uninstall removed every file"
