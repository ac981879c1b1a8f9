#!/usr/bin/env bash
# The README as a newcomer meets it:
#  - it stays under 500 lines, and its first 80 hold the two commands (build
#    and start, build and run every test) and the whole quick start;
#  - the quick start runs as written, from a copy of the tree with the
#    program built: the quay wall, its report, its design, a study of the
#    excavation depth with its picture;
#  - every link of the README and of doc/*.md to a heading finds it.
source "$(dirname "$0")/lib/piped.sh"
readme=$tests_dir/../README.md

lines=$(wc -l <"$readme")
[ "$lines" -lt 500 ] || fail "the README has $lines lines, not under 500"
head -n 80 "$readme" >"$work/first80.md"
grep -qxF '    cmake -S . -B build -DBUILD_TESTING=OFF && cmake --build build -j && ./build/palancola' "$work/first80.md" ||
    fail "the command that builds and starts the program is not in the README's first 80 lines"
grep -qxF '    bash tests/run_all.sh' "$work/first80.md" ||
    fail "the command that runs every test is not in the README's first 80 lines"
grep -qx '## Quick start' "$work/first80.md" && sed -n '/^## Quick start$/,$p' "$work/first80.md" | tail -n +2 | grep -q '^## ' ||
    fail "the quick start does not begin and end within the README's first 80 lines"

# The quick start's commands: its code blocks, at the top level (four
# blanks) or in a step of its list (seven), in order.
sed -n '/^## Quick start$/,/^## /p' "$readme" | sed -n -E 's/^( {7}| {4})//p' >"$work/quick_start.sh"
grep -q -- '--study-report' "$work/quick_start.sh" || fail "no study with its picture in the quick start"
mkdir -p "$work/tree/build" "$work/tree/examples"
cp "$tests_dir/../examples/quay_wall.toml" "$work/tree/examples/"
ln -s "$(realpath "$program")" "$work/tree/build/palancola"
(cd "$work/tree" && bash -euo pipefail "$work/quick_start.sh") >"$work/quick_start.out" 2>"$work/quick_start.err" ||
    fail "the quick start failed: $(cat "$work/quick_start.err")"
muro=$work/tree/muro
[ "$(grep -c 'SOLUZIONE PER PALO OTTIMIZZATO' "$work/quick_start.out")" = 3 ] ||
    fail "the quick start: not three runs of the case"
grep -q '4\. Verifiche' "$muro/quay_wall.html" || fail "the quick start's report has no design checks"
[ "$(wc -l <"$muro/rows.csv")" = 10 ] || fail "the quick start's study: not a header and 9 rows"
head -n 1 "$muro/rows.csv" | grep -q '^excavation_depth,.*,design_length_m,' || fail "the quick start's study has no design columns"
grep -q '<svg' "$muro/excavation.html" || fail "the quick start's study page has no drawing"
grep -v '^palancola: [0-9]* of 9 cases ha[sv]e\? warnings$' "$work/quick_start.err" >&2 &&
    fail "the quick start said more on standard error than the study's count of warnings"

# Links to headings: GitHub's anchors (lower case, blanks to hyphens, other
# signs dropped; a repeated heading gets -1, -2, ...).
python3 - "$tests_dir/.." >"$work/links.txt" <<'EOF'
import os, re, sys
root = sys.argv[1]
def anchors(path):
    seen, found, fence = {}, set(), False
    for line in open(path, encoding='utf-8'):
        if line.startswith('```'):
            fence = not fence
        m = None if fence else re.match(r'^#{1,6} (.*)', line)
        if m:
            slug = re.sub(r'[^\w\- ]', '', m.group(1).strip().lower()).replace(' ', '-')
            n = seen.get(slug, 0)
            seen[slug] = n + 1
            found.add(slug if n == 0 else f'{slug}-{n}')
    return found
pages = ['README.md'] + ['doc/' + f for f in sorted(os.listdir(os.path.join(root, 'doc'))) if f.endswith('.md')]
for page in pages:
    text = open(os.path.join(root, page), encoding='utf-8').read()
    for target, anchor in re.findall(r'\]\(([^)#\s]*)#([^)\s]+)\)', text):
        path = os.path.normpath(os.path.join(os.path.dirname(page), target)) if target else page
        full = os.path.join(root, path)
        if os.path.exists(full) and anchor not in anchors(full):
            print(f'{page}: no heading for {target}#{anchor}')
EOF
[ -s "$work/links.txt" ] && fail "links without their heading: $(cat "$work/links.txt")"

exit "$failures"
