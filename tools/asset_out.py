"""The `--out DIR` argument of the asset generators. DIR stands in for the repository's root: a
generator writes DIR/Assets/GameMain/... instead of Assets/GameMain/..., while its inputs still
come from the repository, so tools/check_assets.sh can compare a fresh run with what is committed."""

import os
import sys

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def output_root(argv=None):
    """The folder outputs go under: the value of --out, or the repository itself."""
    argv = sys.argv[1:] if argv is None else argv
    if "--out" not in argv:
        return REPOSITORY
    at = argv.index("--out")
    if at + 1 == len(argv):
        sys.exit("%s: --out needs a folder" % os.path.basename(sys.argv[0]))
    return os.path.abspath(argv[at + 1])
