#!/usr/bin/env bash
# Runs every asset generator (tools/make_*.py, tools/make_*.sh) with --out into a scratch folder
# and compares what each wrote with the committed copy: a generator changed without its outputs,
# or an output edited by hand, fails here with the files that differ. Quiet on success.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# The generators' modules (numpy, fontTools) come from Debian packages, which serve the system's
# interpreter, not one a user put first on PATH.
python="$(command -v /usr/bin/python3 || command -v python3)"

status=0
for generator in "$root"/tools/make_*.py "$root"/tools/make_*.sh; do
  name="$(basename "$generator")"
  out="$scratch/$name"
  mkdir -p "$out"
  case "$generator" in
    *.py) run=("$python" "$generator") ;;
    *) run=(bash "$generator") ;;
  esac
  if ! "${run[@]}" --out "$out" >"$scratch/$name.log" 2>&1; then
    echo "check_assets: $name failed:"
    cat "$scratch/$name.log"
    status=1
    continue
  fi
  while IFS= read -r -d '' written; do
    relative="${written#"$out"/}"
    if [ ! -f "$root/$relative" ]; then
      echo "check_assets: $name writes $relative, which is not committed"
      status=1
    elif ! cmp -s "$written" "$root/$relative"; then
      echo "check_assets: $relative differs from what $name writes"
      status=1
    fi
  done < <(find "$out" -type f -print0 | sort -z)
done
[ $status -eq 0 ] || echo "check_assets: run the generators named above and commit their outputs"
exit $status
