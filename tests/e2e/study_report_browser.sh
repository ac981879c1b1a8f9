#!/usr/bin/env bash
# A study's page (--study-report) in a real browser, for a sweep of one key
# without a design, a sweep of one key and one of two keys with a design
# (NTC 2018), and a Monte Carlo of φ′ with the same design. Headless
# Chromium opens each page as a file, with every way to the network closed,
# takes a screenshot and prints it to PDF; then (lib/study_page.py):
#  - the page made no request, and has no script of its own;
#  - the header counts the cases, the error rows and the warnings of the
#    rows, and names each key with its range;
#  - a sweep: each curve's points, read back from the SVG through its axes,
#    are the rows' values, in their order, broken where a value is left out
#    (an error row, a NAN or a pile without a toe in the profile, a check
#    not made), and each chart counts what it leaves out as the rows do; a
#    utilisation has its limit 1; a sweep of one key with a design shades
#    the stretches where a case is NON OK, and only those;
#  - a Monte Carlo: each histogram holds every value drawn, bin by bin; the
#    empirical distribution passes through the rows' shares; the 5 %, 50 %
#    and 95 % values are those of the rows at the nearest rank, in the
#    drawing and the table; the caption says the share of NON OK;
#  - every chart shows the colours of its curves; the print is A4, each page
#    with the study, its date, the program's version and "pagina n di N".
# Chromium is found on PATH, or named by $CHROMIUM; without it, or without
# pdftotext, the test fails under CI=true and is skipped otherwise.
source "$(dirname "$0")/lib/piped.sh"
examples=$tests_dir/../examples
page_tool=$tests_dir/e2e/lib/study_page.py

browser=${CHROMIUM:-chromium}
for tool in "$browser" pdftotext; do
    if ! command -v "$tool" >/dev/null; then
        [ "${CI:-}" = true ] && { echo "FAIL: $tool not found" >&2; exit 1; }
        echo "SKIP: $tool not found; the study's page is not checked in a browser"
        exit 77
    fi
done
source "$(dirname "$0")/lib/browser.sh"
version=$("$program" --version | head -n 1)

# check_page <name> <curves|distributions>: $work/<name>.html against the
# rows $work/<name>.csv.
check_page() {
    local name=$1 kind=$2 page=$work/$1.html
    [ -s "$page" ] || { fail "$name: no page"; return; }
    grep -Eiq '<script|https?:|src=|url\(|@import' "$page" && fail "$name: the page has a script or refers outside"
    python3 "$page_tool" probe "$page" "$work/$name.probe.html"
    browse --window-size=900,1200 --dump-dom "file://$work/$name.probe.html" >"$work/$name.dom.html" ||
        fail "$name: the browser did not give the page"
    local height
    height=$(sed -n 's/^page [0-9]* \([0-9]*\)$/\1/p' "$work/$name.dom.html")
    [ -n "$height" ] || { fail "$name: the page was not measured"; return; }
    browse --window-size="900,$height" --screenshot="$work/$name.png" "file://$work/$name.probe.html" >/dev/null ||
        fail "$name: no screenshot"
    browse --no-pdf-header-footer --print-to-pdf="$work/$name.pdf" "file://$page" >/dev/null || fail "$name: no print"
    python3 "$page_tool" check "$work/$name.dom.html" "$work/$name.png" "$work/$name.pdf" "$work/$name.csv" "$kind" ||
        fail "$name: the page in the browser"
    local day
    day=$(grep -o ' il [0-9]\{4\}-[0-9][0-9]-[0-9][0-9]' "$page" | head -n 1 | cut -c5-)
    pdftotext "$work/$name.pdf" "$work/$name.txt" || fail "$name: the print cannot be read"
    awk -v RS='\f' -v study="Palancola: studio · $day" -v version="$version" '
        NF { pages++; text[pages] = $0 }
        END {
            for (n = 1; n <= pages; n++)
                if (index(text[n], study) == 0 || index(text[n], version) == 0 ||
                    index(text[n], "pagina " n " di " pages) == 0) { print "page " n ": " text[n]; bad = 1 }
            exit bad || pages == 0
        }' "$work/$name.txt" >"$work/$name.pages" || fail "$name: the page margins: $(head -c 300 "$work/$name.pages")"
}

# The dry sand without trials, its floor from 6 to 14 m: below 12.5 m the
# wall finds no toe in the profile (the anchor force NAN). A floor above
# the anchor and a value that is no number are error rows.
grep -v '^trial_lengths' "$examples/dry_sand.toml" >"$work/dry.toml"
{ echo excavation_depth; echo 1.0; seq 6 0.5 9; echo abc; seq 9.5 0.5 14; } >"$work/one.keys"
"$program" --case "$work/dry.toml" --batch "$work/one.keys" --study-report "$work/one.html" \
    >"$work/one.csv" 2>"$work/one.err" && fail "one: no error row"
grep -q ',optimized:no_embedment$' "$work/one.csv" || fail "one: no case without a toe in the profile"
check_page one curves

# The quay wall with a design under NTC 2018 whose wall is too short for
# the deeper floors: a sweep of the floor, and of the floor for four φ′ of
# its sand, then φ′ drawn at random.
{ cat "$examples/quay_wall.toml"
  printf '%s\n' '[design]' 'approach = "NTC2018"' 'anchor_spacing = 2.4' 'anchor_inclination = 15' \
      'anchor_resistance = 400' 'fy = 355' 'section_class = 2' 'W = 1300' 'A_v = 70' 'EI = 56000' 'pile_length = 16'
} >"$work/quay.toml"
{ echo excavation_depth; seq 5 0.25 9; } >"$work/sweep.keys"
"$program" --case "$work/quay.toml" --batch "$work/sweep.keys" --study-report "$work/sweep.html" \
    >"$work/sweep.csv" 2>/dev/null || fail "sweep: status $?"
check_page sweep curves

{ echo excavation_depth,soil.2.phi
  for phi in 28 30 32 34; do for depth in $(seq 5 0.5 9); do echo "$depth,$phi"; done; done
} >"$work/two.keys"
"$program" --case "$work/quay.toml" --batch "$work/two.keys" --study-report "$work/two.html" \
    >"$work/two.csv" 2>/dev/null || fail "two: status $?"
check_page two curves

python3 "$examples/phi_monte_carlo.py" 400 7 >"$work/phi.keys"
"$program" --case "$work/quay.toml" --batch "$work/phi.keys" --study-report "$work/phi.html" \
    >"$work/phi.csv" 2>/dev/null || fail "phi: status $?"
check_page phi distributions

if [ "$failures" != 0 ]; then
    echo "--- browser log:" >&2
    tail -20 "$work/browser.log" >&2
fi
exit "$failures"
