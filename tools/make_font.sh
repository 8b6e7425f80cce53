#!/usr/bin/env bash
# Builds the game's font, Assets/GameMain/Fonts/MainFont.ttf: WenQuanYi Micro Hei (Apache-2.0,
# from fonts-wqy-microhei) cut down to the characters the game shows, so a CJK font costs tens of
# kilobytes instead of megabytes. Run it again whenever texts change.
#
#   tools/make_font.sh [--fresh] [--out DIR] [TEXT_FILE...]   (--out DIR: write under DIR/Assets/...)
#
# Characters come from:
#   - printable ASCII and common Chinese punctuation;
#   - every non-ASCII character of the sources (src/) and of the game's text assets under
#     Assets/GameMain/ (tables, dictionaries, layouts, scenes);
#   - the double-quoted texts of each TEXT_FILE given (notes or drafts of texts to come);
#   - the list kept beside the font (MainFont.chars.txt) from earlier runs, unless --fresh, so a
#     re-run never loses a character another run added.
# The list is written back, then the font is subset and its licence written beside it.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root"
source_font="/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
copyright="/usr/share/doc/fonts-wqy-microhei/copyright"
apache="/usr/share/common-licenses/Apache-2.0"

fresh=0
extra=()
while [ $# -gt 0 ]; do
  arg="$1"; shift
  case "$arg" in
    --fresh) fresh=1 ;;
    --out) [ $# -gt 0 ] || { echo "make_font: --out needs a folder" >&2; exit 1; }; out="$1"; shift ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    *) [ -f "$arg" ] || { echo "make_font: no such text file: $arg" >&2; exit 1; }; extra+=("$arg") ;;
  esac
done

bash "$root/tools/setup.sh"
[ -f "$source_font" ] || { echo "make_font: $source_font is missing (package fonts-wqy-microhei)" >&2; exit 1; }
command -v pyftsubset >/dev/null || { echo "make_font: pyftsubset is missing (package fonttools)" >&2; exit 1; }
fonts="$out/Assets/GameMain/Fonts"
mkdir -p "$fonts"

# The list of earlier runs is read from the repository, and written with the font.
kept="$root/Assets/GameMain/Fonts/MainFont.chars.txt"
chars="$fonts/MainFont.chars.txt"
python3 - "$root" "$kept" "$chars" "$fresh" "${extra[@]}" <<'PY'
import os, re, sys

root, kept_path, chars_path, fresh, extra = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4] == "1", sys.argv[5:]
wanted = {chr(c) for c in range(0x20, 0x7F)}
wanted |= set("，。！？：；、“”‘’（）《》【】…—·％～　")

def text_of(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except (UnicodeDecodeError, OSError):
        return ""  # binary assets (sounds, pictures, binary tables) hold no texts

def keep(text):
    return {c for c in text if ord(c) > 0x7F and c.isprintable()}

text_suffixes = (".h", ".cpp", ".txt", ".json", ".tmpl", ".scene", ".xml")
for folder in ("src", "Assets/GameMain"):
    for base, dirs, files in os.walk(os.path.join(root, folder)):
        for name in files:
            path = os.path.join(base, name)
            if name.endswith(text_suffixes) and os.path.abspath(path) != os.path.abspath(kept_path):
                wanted |= keep(text_of(path))

quoted = re.compile(r'"([^"\n]*)"|“([^”\n]*)”')
for path in extra:
    for m in quoted.finditer(text_of(path)):
        wanted |= keep(m.group(1) or m.group(2) or "")

if not fresh and os.path.exists(kept_path):
    wanted |= set(text_of(kept_path).replace("\n", ""))

ordered = sorted(wanted)
with open(chars_path, "w", encoding="utf-8") as f:
    for i in range(0, len(ordered), 64):
        f.write("".join(ordered[i:i + 64]) + "\n")
print(f"make_font: {len(ordered)} characters")
PY

pyftsubset "$source_font" --font-number=0 --text-file="$chars" --output-file="$fonts/MainFont.ttf" \
  --layout-features='' --no-hinting --desubroutinize --name-IDs='*' --name-languages='*' --name-legacy \
  --notdef-outline --recommended-glyphs --drop-tables+=FFTM

{
  echo "MainFont.ttf is a subset of WenQuanYi Micro Hei (文泉驿微米黑) 0.2.0-beta, reduced by"
  echo "tools/make_font.sh to the characters listed in MainFont.chars.txt. It is used under the"
  echo "Apache License 2.0 (the font is dual-licensed Apache-2.0 or GPL-3+ with font exception)."
  echo
  sed -n '/^Files: \*$/,/^License:/p' "$copyright"
  echo
  cat "$apache"
} > "$fonts/MainFont.LICENSE.txt"

echo "make_font: wrote $fonts/MainFont.ttf ($(stat -c %s "$fonts/MainFont.ttf") bytes)"
