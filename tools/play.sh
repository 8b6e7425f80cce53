#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game (extra arguments go to the game).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/build.sh"
exec "$root/build/crashline" "$@"
