#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer it may not depend on.

The allowed dependencies are the layer order of the project: inside platform/, every layer sits on
the engine and only on the layers listed for it; among the game folders the order is data < flow <
{levels, vehicles, ragdoll} < ui < ads < app, and every game folder may use every platform layer.
Prints one line per offending include (file:line: what it includes, and why it may not) and exits 1.
"""
import pathlib
import re
import sys

PLATFORM = {
    "platform/engine": set(),
    "platform/physics": {"platform/engine"},
    "platform/anim": {"platform/engine"},
    "platform/render": {"platform/engine"},
    "platform/audio": {"platform/engine"},
    "platform/audio/mixer": {"platform/engine", "platform/audio"},
    "platform/widgets": {"platform/engine", "platform/render"},
    "platform/widgets/gl": {"platform/engine", "platform/render", "platform/widgets"},
    "platform/framework": {"platform/engine", "platform/audio"},
    "platform/kits": {"platform/engine", "platform/physics", "platform/render", "platform/widgets", "platform/anim"},
    "platform/native": {"platform/engine"},
    "platform/native/desktop": {"platform/engine", "platform/native", "platform/render", "platform/widgets"},
    "platform/jni": {"platform/engine", "platform/native"},
    "platform/gamepad": {"platform/engine"},
}
GAME_ORDER = [["data"], ["flow"], ["levels", "vehicles", "ragdoll"], ["ui"], ["ads"], ["app"]]
# Only the application picks the SDL_mixer back end, the desktop native layer (a phone build
# links its own) and the gamepads, and draws the widgets through GL; the game reaches them
# through their seams (the gamepads through the input layer).
APP_ONLY = {"platform/audio/mixer", "platform/native/desktop", "platform/jni", "platform/gamepad",
            "platform/widgets/gl"}
GAME_PLATFORM = set(PLATFORM) - APP_ONLY


def allowed_for(layer):
    if layer in PLATFORM:
        return PLATFORM[layer] | {layer}
    rank = next(i for i, group in enumerate(GAME_ORDER) if layer in group)
    below = {folder for group in GAME_ORDER[:rank] for folder in group}
    extra = APP_ONLY if layer == "app" else set()
    return below | GAME_PLATFORM | extra | {layer}


def layer_of(relative):
    """The layer a path under src/ belongs to: its folder, or the deepest known platform folder."""
    parts = pathlib.PurePosixPath(relative).parts[:-1]
    for depth in range(len(parts), 0, -1):
        candidate = "/".join(parts[:depth])
        if candidate in PLATFORM or any(candidate in group for group in GAME_ORDER):
            return candidate
    return None


INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def check(src):
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        relative = path.relative_to(src).as_posix()
        layer = layer_of(relative)
        if layer is None:
            continue
        allowed = allowed_for(layer)
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = layer_of(match.group(1))
            if target is not None and target not in allowed:
                problems.append(f"src/{relative}:{number}: includes {match.group(1)}, but {layer} may not depend on {target}")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    problems = check(root / "src")
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) against the layer order")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
