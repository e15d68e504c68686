#!/usr/bin/env bash
# Installs the build into a staging folder, checks every file a player's system needs is there,
# then uninstalls and checks that no file is left.
set -euo pipefail
build=$1
prefix=$2
data_folder=$3
uninstall_script=$4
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
expect "$prefix/bin/plix"
expect "$data_folder/wav/plix.wav"
for game in 0 1 2 3; do
  expect "$data_folder/pix/game$game.bmp"
done
expect "$prefix/share/applications/plix.desktop"
expect "$prefix/share/metainfo/invalid.plix.plix.metainfo.xml"
expect "$prefix/share/man/man6/plix.6"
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
[ -x "$stage$prefix/bin/plix" ] || { echo "plix is not executable"; failed=1; }
if [ "$(grep -c '' "$manifest")" -ne "$(find "$stage" -type f | wc -l)" ]; then
  echo "the manifest does not list every installed file"
  failed=1
fi
[ $failed -eq 0 ] || exit 1

appstreamcli validate-tree --no-net "$stage" >/dev/null || {
  appstreamcli validate-tree --no-net "$stage"
  exit 1
}

DESTDIR=$stage cmake -DMANIFEST="$manifest" -DDATA_FOLDER="$data_folder" -P "$uninstall_script" \
  >/dev/null
left=$(find "$stage" -type f)
if [ -n "$left" ]; then
  echo "left behind after the uninstall:"
  echo "$left"
  exit 1
fi
if [ -e "$stage$data_folder" ]; then
  echo "the game's folder $data_folder is left behind"
  exit 1
fi
[ -d "$stage$prefix/share/icons/hicolor" ] || { echo "the shared icon theme folder was removed"; exit 1; }
echo "staged install complete; the uninstall removed every file"
