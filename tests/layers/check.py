#!/usr/bin/env python3
"""Holds the sources to the table of layers.

Reads every #include of a project folder, in quotes or in angle
brackets, of every source under the folders that allowed.txt names (their
sub-folders too), and fails when a folder includes one it may not, when a
folder has sources but no line in the table, when the table and the
libraries of CMakeLists.txt disagree, or when files include one another in
a circle. A header leads to every source that defines what it declares
(its source of the same name, and any other that defines one of its
functions or objects): a.cpp including b.h while b.cpp includes a.h is a
circle.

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

INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^"<>/]+)/([^">]+)[">]')
# A declaration in a header: a function's name before its parameters, on a
# line that ends the declaration; or an object declared extern.
DECLARED_FUNCTION = re.compile(r'^[A-Za-z_][\w:<>,*& ]*?[\s*&]([A-Za-z_]\w*)\s*\([^;{]*(\)\s*(const)?\s*;)?\s*$')
DECLARED_OBJECT = re.compile(r'^extern\s+[\w:<> ]+?\b([A-Za-z_]\w*)\s*(\[\])?\s*;')
LIBRARY = re.compile(r'^\s*palancola_library\((\w+)([^)]*)\)', re.M)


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
    """Every source under the folder, its sub-folders too."""
    for base, folders, names in os.walk(os.path.join(root, folder)):
        folders.sort()
        for name in sorted(names):
            if name.endswith((".h", ".cpp")):
                yield os.path.relpath(os.path.join(base, name), root)


def declared(text):
    """The names of the functions and objects a header declares at its top
    level (not in a class or a function: lines that do not start with a
    blank)."""
    names = set()
    for line in text.splitlines():
        if not line or line[0].isspace() or line.startswith(("#", "//", "return", "static_assert")):
            continue
        for pattern in (DECLARED_FUNCTION, DECLARED_OBJECT):
            match = pattern.match(line)
            if match and match.group(1) not in ("if", "for", "while", "switch", "operator"):
                names.add(match.group(1))
    return names


def defines(text, names):
    """Whether a source defines one of the names at its top level: a line
    that starts with the definition (the name before its first parenthesis,
    or an object's before its brackets), not ending in a semicolon."""
    for line in text.splitlines():
        if not line or line[0].isspace() or line.rstrip().endswith(";") or line.startswith(("#", "//")):
            continue
        match = re.match(r'[^({=\[]*?\b([A-Za-z_]\w*)\s*(?:\(|\[\]\s*=)', line)
        if match and match.group(1) in names:
            return True
    return False


def libraries(root):
    """The folders each library of CMakeLists.txt links: directly, and
    reachable through its links' public ones."""
    text = open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8").read()
    direct, public = {}, {}
    for name, arguments in LIBRARY.findall(text):
        words = arguments.split()
        direct[name] = {w for w in words if w not in ("PUBLIC", "PRIVATE") and "::" not in w}
        public[name] = set()
        scope = "PRIVATE"
        for word in words:
            if word in ("PUBLIC", "PRIVATE"):
                scope = word
            elif scope == "PUBLIC" and "::" not in word:
                public[name].add(word)
    reachable = {}
    for name in direct:
        seen, todo = set(), list(direct[name])
        while todo:
            library = todo.pop()
            if library not in seen:
                seen.add(library)
                todo.extend(public.get(library, ()))
        reachable[name] = seen
    return direct, reachable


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
    direct, reachable = libraries(root)
    for folder, below in allowed.items():
        if folder not in direct:
            faults.append(f"{folder}/: no palancola_library({folder}) in CMakeLists.txt")
            continue
        for library in sorted(direct[folder] - below):
            faults.append(f"CMakeLists.txt: {folder} links {library}, which the table of layers does not allow it")
        for library in sorted(below - reachable[folder]):
            faults.append(f"CMakeLists.txt: {folder} may include {library}/ but does not link it")
    texts = {}
    for folder in allowed:
        if os.path.isdir(os.path.join(root, folder)):
            for path in sources(root, folder):
                texts[path] = open(os.path.join(root, path), encoding="utf-8").read()
    # Each header leads to the sources that define what it declares.
    definers = {}
    for header in (p for p in texts if p.endswith(".h")):
        names = declared(texts[header])
        for source in (p for p in texts if p.endswith(".cpp")):
            if unit(source) == unit(header) or (names and defines(texts[source], names)):
                definers.setdefault(header, set()).add(source)
    edges = {header: set(sources) for header, sources in definers.items()}
    for folder, below in allowed.items():
        if not os.path.isdir(os.path.join(root, folder)):
            faults.append(f"{folder}/: named in the table of layers, but not there")
            continue
        for path in sources(root, folder):
            for number, line in enumerate(texts[path].splitlines(), 1):
                match = INCLUDE.match(line)
                if not match or match.group(1) not in allowed:
                    continue
                target_folder, target = match.groups()
                included = f"{target_folder}/{target}"
                if target_folder != folder and target_folder not in below:
                    faults.append(f"{path}:{number}: {folder}/ may not include {included}")
                # A source that defines a header includes it: no circle.
                if path not in definers.get(included, ()):
                    edges.setdefault(path, set()).add(included)
    circle = find_circle(edges)
    if circle:
        faults.append("files include one another in a circle: " + " -> ".join(circle))
    return faults


def planted(root):
    """The check must catch a wrong include and a circle planted in a copy."""
    with tempfile.TemporaryDirectory() as copy:
        for folder in list(read_table(os.path.join(root, "tests", "layers", "allowed.txt"))) + ["tests"]:
            shutil.copytree(os.path.join(root, folder), os.path.join(copy, folder))
        shutil.copy(os.path.join(root, "CMakeLists.txt"), copy)
        if check(copy):
            print("the copy fails before anything is planted", file=sys.stderr)
            return 1
        cases = [
            ("analysis/analysis.cpp", '#include "app/outputs.h"\n'),
            ("io/streams.cpp", '#include "terminal/terminal.h"\n'),
            # An include in angle brackets.
            ("analysis/analysis.cpp", "#include <report/report.h>\n"),
            # A header defined in a source of another name: svg_chart.cpp
            # including parts.h, whose parts drawings.cpp defines, while
            # drawings.cpp includes svg_chart.h.
            ("report/svg_chart.cpp", '#include "report/parts.h"\n'),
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
        # An upward include from a sub-folder.
        os.makedirs(os.path.join(copy, "analysis", "planted"))
        sub = os.path.join(copy, "analysis", "planted", "x.h")
        open(sub, "w").write('#include "report/report.h"\n')
        if not check(copy):
            print("planted analysis/planted/x.h including report/report.h: not caught", file=sys.stderr)
            return 1
        shutil.rmtree(os.path.join(copy, "analysis", "planted"))
        # A library linked against the table, and one that does not link
        # what the table lets it include.
        cmake = os.path.join(copy, "CMakeLists.txt")
        original = open(cmake, encoding="utf-8").read()
        for old, new in (("palancola_library(analysis)", "palancola_library(analysis PRIVATE report)"),
                         ("palancola_library(csv PUBLIC analysis PRIVATE text)", "palancola_library(csv PUBLIC analysis)")):
            open(cmake, "w", encoding="utf-8").write(original.replace(old, new))
            if not check(copy):
                print(f"planted {new} in CMakeLists.txt: not caught", file=sys.stderr)
                return 1
        open(cmake, "w", encoding="utf-8").write(original)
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
