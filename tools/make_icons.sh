#!/usr/bin/env bash
# Renders the game's menu icon, packaging/org.crashline.crashline.svg, into the PNG sizes a
# desktop's icon theme looks for: packaging/icons/<N>x<N>/org.crashline.crashline.png.
# Run it again whenever the SVG changes, and commit the PNGs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
svg="$root/packaging/org.crashline.crashline.svg"
for size in 16 32 48 64 128 256; do
  out="$root/packaging/icons/${size}x${size}/org.crashline.crashline.png"
  mkdir -p "$(dirname "$out")"
  rsvg-convert --width "$size" --height "$size" "$svg" --output "$out"
done
