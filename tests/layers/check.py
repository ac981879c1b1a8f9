#!/usr/bin/env python3
"""Holds the sources to the table of layers.

Reads every #include "folder/file.h" of the folders that allowed.txt
names, and fails when a folder includes one it may not, when a folder has
sources but no line in the table, or when files include one another in a
circle. A header leads to its source of the same name, which defines what
it declares: a.cpp including b.h while b.cpp includes a.h is a circle.

    check.py SOURCE_DIR             the check
    check.py SOURCE_DIR --planted   the check must fail on a copy of the
                                    tree with one wrong include planted in
                                    it; fails if it does not
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/([^"]+)"')


def read_table(path):
    allowed = {}
    for line in open(path, encoding="utf-8"):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        folder, _, below = line.partition(":")
        allowed[folder.strip()] = set(below.split())
    return allowed


def sources(root, folder):
    base = os.path.join(root, folder)
    for name in sorted(os.listdir(base)):
        if name.endswith((".h", ".cpp")):
            yield os.path.join(folder, name)


def unit(path):
    return os.path.splitext(path)[0]


def find_circle(edges):
    """A circle of units, as a list, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for after in sorted(edges.get(node, ())):
            if state.get(after) == "open":
                return stack[stack.index(after):] + [after]
            if after not in state:
                found = visit(after)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def check(root):
    allowed = read_table(os.path.join(root, "tests", "layers", "allowed.txt"))
    faults = []
    for name in sorted(os.listdir(root)):
        if name in allowed or name.startswith(".") or not os.path.isdir(os.path.join(root, name)):
            continue
        if name in ("tests", "fuzz", "bench", "doc", "examples") or name.startswith("build"):
            continue
        if any(f.endswith((".h", ".cpp")) for f in os.listdir(os.path.join(root, name))):
            faults.append(f"{name}/: sources in a folder that the table of layers does not name")
    edges = {}
    for folder, below in allowed.items():
        if not os.path.isdir(os.path.join(root, folder)):
            faults.append(f"{folder}/: named in the table of layers, but not there")
            continue
        for path in sources(root, folder):
            for number, line in enumerate(open(os.path.join(root, path), encoding="utf-8"), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target_folder, target = match.groups()
                included = f"{target_folder}/{target}"
                if target_folder != folder and target_folder not in below:
                    faults.append(f"{path}:{number}: {folder}/ may not include {included}")
                if unit(included) != unit(path):  # a source includes its own header
                    edges.setdefault(path, set()).add(included)
            if path.endswith(".h") and os.path.exists(os.path.join(root, unit(path) + ".cpp")):
                edges.setdefault(path, set()).add(unit(path) + ".cpp")
    circle = find_circle(edges)
    if circle:
        faults.append("files include one another in a circle: " + " -> ".join(circle))
    return faults


def planted(root):
    """The check must catch a wrong include and a circle planted in a copy."""
    with tempfile.TemporaryDirectory() as copy:
        for folder in list(read_table(os.path.join(root, "tests", "layers", "allowed.txt"))) + ["tests"]:
            shutil.copytree(os.path.join(root, folder), os.path.join(copy, folder))
        if check(copy):
            print("the copy fails before anything is planted", file=sys.stderr)
            return 1
        cases = [
            ("analysis/analysis.cpp", '#include "app/outputs.h"\n'),
            ("io/streams.cpp", '#include "terminal/terminal.h"\n'),
        ]
        for path, line in cases:
            target = os.path.join(copy, path)
            original = open(target, encoding="utf-8").read()
            open(target, "w", encoding="utf-8").write(line + original)
            faults = check(copy)
            open(target, "w", encoding="utf-8").write(original)
            if not faults:
                print(f"planted {line.strip()} in {path}: not caught", file=sys.stderr)
                return 1
        # A circle inside one folder: two files of io/ that include each other.
        a, b = os.path.join(copy, "io", "planted_a.h"), os.path.join(copy, "io", "planted_b.h")
        open(a, "w").write('#include "io/planted_b.h"\n')
        open(b, "w").write('#include "io/planted_a.h"\n')
        if not any("circle" in fault for fault in check(copy)):
            print("planted circle io/planted_a.h <-> io/planted_b.h: not caught", file=sys.stderr)
            return 1
    return 0


def main():
    root = sys.argv[1]
    if sys.argv[2:] == ["--planted"]:
        return planted(root)
    faults = check(root)
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
