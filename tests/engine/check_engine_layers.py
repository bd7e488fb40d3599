#!/usr/bin/env python3
"""Fails when a file of the engine includes a header of a layer above its own.

The engine's folders are layers, lowest first (LAYERS). A file may include
headers of its own layer and of the layers below it. The few places where the
design needs a way up are listed in REACHING_UP with the reason; an include
against the order that is not listed there is reported with its file and line.
"""

import fnmatch
import pathlib
import re
import sys

LAYERS = ["base", "platform", "render", "input", "nodes", "actions", "core", "context", "layout"]

NODES_REACH_THE_DIRECTOR = (
    "a node reaches its scheduler, action manager and input dispatchers through the director"
)
# (file pattern relative to engine/, included header relative to engine/, reason)
REACHING_UP = [
    ("nodes/*.cpp", "core/Director.h", NODES_REACH_THE_DIRECTOR),
    ("nodes/*.cpp", "core/Scheduler.h", NODES_REACH_THE_DIRECTOR),
    ("nodes/*.cpp", "actions/ActionManager.h", NODES_REACH_THE_DIRECTOR),
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"engine/([^"]+)"')


def layer_of(relative_path):
    top = relative_path.split("/", 1)[0]
    return top if top in LAYERS else None


def is_allowed(source, header):
    return any(fnmatch.fnmatch(source, pattern) and header == target for pattern, target, _ in REACHING_UP)


def main(arguments):
    if len(arguments) != 2:
        print("usage: check_engine_layers.py ENGINE_DIR")
        return 2
    engine = pathlib.Path(arguments[1])
    problems = []
    for path in sorted(engine.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        source = path.relative_to(engine).as_posix()
        own = layer_of(source)
        if own is None:
            problems.append(f"engine/{source}: not in any layer folder ({', '.join(LAYERS)})")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            header = match.group(1)
            target = layer_of(header)
            if target is None:
                problems.append(f"engine/{source}:{number}: includes engine/{header}, which is in no layer")
            elif LAYERS.index(target) > LAYERS.index(own) and not is_allowed(source, header):
                problems.append(
                    f"engine/{source}:{number}: the {own} layer includes engine/{header} of the {target} layer above it"
                )
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) against the layer order " + " < ".join(LAYERS))
        return 1
    print("every engine include follows the layer order " + " < ".join(LAYERS))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
