#!/usr/bin/env python3
"""Checks the direction of the project's includes; exits 1 on a wrong one.

Each top-level layer may include itself and the layers below it; game/'s
folders likewise follow one order. `--components` prints instead the folders
of game/ that include each other in a circle (strongly connected components).
"""
import argparse
import os
import re
import sys

# Bottom first; layers of one rank may not include each other.
LAYERS = {"engine": 0, "platform": 0, "foundation": 1, "game": 2, "screens": 3, "app": 4}

# game/'s folders, bottom first: small shared types and the scene root, the
# board and its record, the room's values, clocks and players, the after-game
# checks and stores, the room watchdog, the game flow, its HUD, the result
# scene, the after-game processes, the scene builder and the screens that
# start a game.
GAME_FOLDERS = [
    "rating", "ranking", "review", "ads", "settings", "core", "board", "record", "customproperty", "clock",
    "player", "result", "savedata", "viewboard", "connection", "flow", "hud", "viewgame", "outgame", "scene",
    "levelselect", "matching",
]
GAME_RANK = {name: rank for rank, name in enumerate(GAME_FOLDERS)}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_ENDINGS = (".cpp", ".hpp", ".h")


def sources(root):
    for layer in LAYERS:
        for folder, _, files in os.walk(os.path.join(root, layer)):
            for name in sorted(files):
                if name.endswith(SOURCE_ENDINGS):
                    yield os.path.relpath(os.path.join(folder, name), root)


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if match and "/" in match.group(1):
                yield number, match.group(1)


def game_folder(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "game" else None


def wrong_direction(source, target):
    source_layer, target_layer = source.split("/")[0], target.split("/")[0]
    if target_layer not in LAYERS:
        return f"{target_layer}/ is no layer of the program"
    if source_layer != target_layer:
        if LAYERS[target_layer] >= LAYERS[source_layer]:
            return f"{source_layer}/ may not include {target_layer}/"
        return None
    source_folder, target_folder = game_folder(source), game_folder(target)
    if source_folder is None or target_folder is None or source_folder == target_folder:
        return None
    for folder in (source_folder, target_folder):
        if folder not in GAME_RANK:
            return f"game/{folder}/ has no place in the order of game/'s folders"
    if GAME_RANK[target_folder] > GAME_RANK[source_folder]:
        return f"game/{source_folder}/ may not include game/{target_folder}/, which stands above it"
    return None


def components(root):
    graph = {}
    for path in sources(root):
        source = game_folder(path)
        if source is None:
            continue
        graph.setdefault(source, set())
        for _, target in includes(root, path):
            folder = game_folder(target)
            if folder is not None and folder != source:
                graph[source].add(folder)
                graph.setdefault(folder, set())
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for other in sorted(graph[node]):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            component = []
            while True:
                other = stack.pop()
                on_stack.discard(other)
                component.append(other)
                if other == node:
                    break
            found.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return len(graph), sorted((c for c in found if len(c) > 1), key=len, reverse=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--components", action="store_true", help="print the include circles of game/'s folders")
    args = parser.parse_args()
    if args.components:
        folders, circles = components(args.root)
        print(f"{folders} folders of game/ include one another; {len(circles)} circle(s)")
        for circle in circles:
            print(f"{len(circle)}: {' '.join(circle)}")
        return 0
    wrong = 0
    for path in sources(args.root):
        for number, target in includes(args.root, path):
            reason = wrong_direction(path, target)
            if reason:
                print(f"{path}:{number}: includes {target}: {reason}")
                wrong += 1
    if wrong:
        print(f"{wrong} include(s) against the layering (scripts/check-includes.py)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
