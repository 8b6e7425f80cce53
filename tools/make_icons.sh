#!/usr/bin/env bash
# Renders the game's menu icon, packaging/org.crashline.crashline.svg, into the PNG sizes a
# desktop's icon theme looks for: packaging/icons/<N>x<N>/org.crashline.crashline.png.
# Run it again whenever the SVG changes, and commit the PNGs. --out DIR writes under DIR/packaging/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
svg="$root/packaging/org.crashline.crashline.svg"
out_root="$root"
[ "${1:-}" != "--out" ] || out_root="${2:?make_icons: --out needs a folder}"
for size in 16 32 48 64 128 256; do
  out="$out_root/packaging/icons/${size}x${size}/org.crashline.crashline.png"
  mkdir -p "$(dirname "$out")"
  rsvg-convert --width "$size" --height "$size" "$svg" --output "$out"
done
