#!/usr/bin/env python3
"""Checks that each library of src/ includes only the libraries before it, and that
third-party headers stay inside the .cpp files of the module that wraps them."""
import pathlib
import re
import sys

LAYERS = ["engine", "platform", "foundation", "world", "gameplay", "publisher_kit",
          "screens", "metagame", "store", "app"]
# Third-party headers that must not leak into our headers, and the folders allowed to use them.
WRAPPED = {
    r"^(SDL2?/|SDL)": ["engine/", "app/"],
    r"^(btBullet|Bullet|LinearMath/|BulletCollision/|BulletDynamics/)": ["engine/physics/", "engine/ragdoll/"],
    r"^(Recast|Detour|DetourCrowd)": ["engine/navigation/"],
    r"^(GLES3?/|EGL/|GL/)": ["engine/render/", "engine/ui/"],
    r"^(AL/)": ["engine/audio/"],
    r"^(ft2build|freetype/)": ["engine/ui/", "engine/render/"],
    r"^nlohmann/": ["engine/content/", "engine/core/", "platform/", "foundation/", "publisher_kit/", "store/", "app/"],
    r"^curl/": ["platform/"],
}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def main() -> int:
    root = pathlib.Path(__file__).resolve().parent.parent / "src"
    errors = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(root).as_posix()
        layer = rel.split("/", 1)[0]
        if layer not in LAYERS:
            errors.append(f"{rel}: folder '{layer}' is not a known layer")
            continue
        allowed = set(LAYERS[: LAYERS.index(layer) + 1])
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            head = target.split("/", 1)[0]
            if head in LAYERS and head not in allowed:
                errors.append(f"{rel}:{number}: '{layer}' may not include '{target}'")
            for pattern, owners in WRAPPED.items():
                if re.match(pattern, target):
                    if path.suffix == ".h" or not any(rel.startswith(owner) for owner in owners):
                        errors.append(f"{rel}:{number}: '{target}' belongs inside the .cpp files of {', '.join(owners)}")
    for error in errors:
        print(error, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
