#!/usr/bin/env bash
# The report in a real browser. For every example, headless Chromium opens
# the report as a file, with every way to the network closed, prints it to
# PDF and takes a screenshot; then (lib/report_page.py):
#  - the page made no request;
#  - the tables hold the values of the four result blocks exactly as
#    examples/<name>.out shows them, and the own extremes beside them;
#  - each drawing's plot area shows the colours of the curves it draws;
#  - the value labels of the drawings are crossed by no curve, and the
#    positive moment is drawn on the side in tension (the excavation's);
#  - the print is a PDF of A4 pages, each of which carries the project (or
#    the report's name when there is none), the date, the program's version
#    and "pagina n di N" (read by pdftotext);
#  - the page carries its input (the answers, or the case file), which runs
#    again to the same output;
#  - long words of the header and of a case file's soils wrap inside their
#    cells;
#  - no printed page starts with the tail of a part begun on the page
#    before: each starts with a heading or a long table's repeated head.
# The same for the report of each example's case file, which shows its
# soils as well, and for the quay wall's case under NTC 2018, with both
# combinations of its design.
# Chromium is found on PATH, or named by $CHROMIUM. Without it the test
# fails under CI=true and is skipped otherwise. With $REPORT_SCREENSHOTS set
# (the build sets it to tests/report_browser), the screenshots and a crop of
# each drawings page are kept there.
source "$(dirname "$0")/lib/piped.sh"
examples=$tests_dir/../examples
page_tool=$tests_dir/e2e/lib/report_page.py

browser=${CHROMIUM:-chromium}
if ! command -v "$browser" >/dev/null; then
    if [ "${CI:-}" = true ]; then
        echo "FAIL: $browser not found (install Debian's chromium, as .ci/run does)" >&2
        exit 1
    fi
    echo "SKIP: $browser not found; the report is not checked in a browser"
    exit 77
fi

source "$(dirname "$0")/lib/browser.sh"

if ! command -v pdftotext >/dev/null; then
    if [ "${CI:-}" = true ]; then
        echo "FAIL: pdftotext not found (install Debian's poppler-utils, as .ci/run does)" >&2
        exit 1
    fi
    echo "SKIP: pdftotext not found; the printed pages are not read"
    exit 77
fi
version=$("$program" --version | head -n 1)

shots=${REPORT_SCREENSHOTS:-}
[ -n "$shots" ] && mkdir -p "$shots"

# check_report <name> <report> <project> [<screens>]: the report of the
# example in the browser, whose screens are those of the file screens
# (examples/<name up to its first dot>.out when not given); project is what
# the page margins name.
check_report() {
    local name=$1 report=$2 project=$3 screens=${4:-$examples/${1%%.*}.out}
    # Nothing outside the page: its one link holds its input (data:).
    grep -Eiq 'https?:|ftp:|src=|url\(|@import' "$report" && fail "$name: the report refers to something outside it"
    grep -Eio 'href="[^"]*' "$report" | grep -vq '^href="data:' && fail "$name: a link leads outside the report"

    python3 "$page_tool" probe "$report" "$work/$name.probe.html"
    browse --window-size=900,1200 --dump-dom "file://$work/$name.probe.html" >"$work/$name.dom.html" ||
        fail "$name: the browser did not give the page"
    height=$(sed -n 's/^page [0-9]* \([0-9]*\)$/\1/p' "$work/$name.dom.html")
    [ -n "$height" ] || { fail "$name: the page was not measured"; return; }
    browse --window-size="900,$height" --screenshot="$work/$name.png" "file://$work/$name.probe.html" >/dev/null ||
        fail "$name: no screenshot"
    browse --no-pdf-header-footer --print-to-pdf="$work/$name.pdf" "file://$report" >/dev/null || fail "$name: no print"

    python3 "$page_tool" check "$work/$name.dom.html" "$work/$name.png" "$work/$name.pdf" "$screens" \
        ${shots:+"$shots/$name-drawings.png"} || fail "$name: the page in the browser"
    [ -n "$shots" ] && cp "$work/$name.png" "$shots/$name.png"

    # Every printed page's margin: the project and the date of the run, the
    # version, the page's number and the count of pages.
    local day
    day=$(grep -o ' il [0-9]\{4\}-[0-9][0-9]-[0-9][0-9]' "$report" | head -n 1 | cut -c5-)
    pdftotext "$work/$name.pdf" "$work/$name.txt" || fail "$name: the print cannot be read"
    awk -v RS='\f' -v project="$project · $day" -v version="$version" '
        NF { pages++; text[pages] = $0 }
        END {
            if (pages < 2) { print "fewer than two pages"; exit 1 }
            for (n = 1; n <= pages; n++)
                if (index(text[n], project) == 0 || index(text[n], version) == 0 ||
                    index(text[n], "pagina " n " di " pages) == 0) { print "page " n ": " text[n]; bad = 1 }
            exit bad
        }' "$work/$name.txt" >"$work/$name.pages" || fail "$name: the page margins: $(head -c 300 "$work/$name.pages")"
    # No page holds only the tail of a part begun on the page before.
    pdftotext -layout "$work/$name.pdf" "$work/$name.layout.txt" || fail "$name: the print cannot be read"
    python3 "$page_tool" page-starts "$report" "$work/$name.layout.txt" 2>"$work/$name.starts" ||
        fail "$name: $(head -c 300 "$work/$name.starts")"
    # The input the page carries, as the browser gives it.
    python3 "$page_tool" input "$work/$name.dom.html" "$work/$name.input" || fail "$name: no input on the page"
}

for input in "$examples"/*.in; do
    name=$(basename "$input" .in)
    report=$work/$name.html
    "$program" --report "$report" --project "Esempio $name" <"$input" >/dev/null ||
        fail "$name: the report was not written"
    check_report "$name" "$report" "Esempio $name"
    # Its answers, run again, give the same screens.
    "$program" <"$work/$name.input" | cmp -s - "$examples/$name.out" || fail "$name: the page's answers give another run"

    # The report of the example's case file: the same values, its soils,
    # and the case file itself to download.
    "$program" --case "$examples/$name.toml" --report "$work/$name.case.html" >/dev/null ||
        fail "$name: the case file's report was not written"
    check_report "$name.case" "$work/$name.case.html" "Palancola: relazione di calcolo"
    cmp -s "$work/$name.case.input" "$examples/$name.toml" || fail "$name: the page does not carry the case file"
    soils=$(grep -c '^\[\[soil\]\]' "$examples/$name.toml")
    python3 "$page_tool" rows "$work/$name.case.dom.html" case-soils | grep -qx "$soils" ||
        fail "$name: the case file's soils are not on the page"
done

# The worked example with a design: the same values and drawings, with the
# design's marks; its checks one row each, on a page of their own.
printf '%s\n' '[design]' 'anchor_resistance = 400' 'fy = 355' 'W = 1300' 'A_v = 70' 'EI = 56000' >"$work/design.toml"
"$program" --design "$work/design.toml" --report "$work/worked_example.design.html" --project "Progetto" \
    <"$examples/worked_example.in" >/dev/null || fail "design: the report was not written"
check_report worked_example.design "$work/worked_example.design.html" "Progetto"
checks=$(python3 "$page_tool" rows "$work/worked_example.design.html" design-checks)
[ "$checks" -gt 0 ] && python3 "$page_tool" rows "$work/worked_example.design.dom.html" design-checks | grep -qx "$checks" ||
    fail "design: not the $checks checks on the page"

# The quay wall's case without a design (with three trials, whose curves
# the pixel check must see): its case on a sheet of its own, no page
# holding only the end of the basis.
sed 's/^trial_lengths = .*/trial_lengths = [13.5, 15.0, 16.5]/' "$examples/quay_wall.toml" >"$work/quay_plain.toml"
"$program" --case "$work/quay_plain.toml" --report "$work/quay_plain.html" >/dev/null ||
    fail "quay wall: the case report was not written"
"$program" --case "$work/quay_plain.toml" --answers | "$program" >"$work/quay_plain.out" ||
    fail "quay wall: the case's answers did not run"
check_report quay_plain "$work/quay_plain.html" "Palancola: relazione di calcolo" "$work/quay_plain.out"

# The quay wall of the examples under NTC 2018, whose case, data and basis
# pass one page: both combinations, the soils of each, the box of what is
# not checked, each on the page. The screens are those of the case's own
# answers.
# Three trials, so that each pile has a curve to be seen.
sed 's/^trial_lengths = .*/trial_lengths = [13.5, 15.0, 16.5]/' "$examples/quay_wall.toml" >"$work/quay_wall.toml"
printf '%s\n' '[design]' 'approach = "NTC2018"' 'anchor_resistance = 400' 'fy = 355' 'section_class = 2' 'W = 1300' \
    'A_v = 70' 'EI = 56000' >>"$work/quay_wall.toml"
"$program" --case "$work/quay_wall.toml" --answers | "$program" >"$work/quay_wall.out" ||
    fail "quay wall: the case's answers did not run"
"$program" --case "$work/quay_wall.toml" --report "$work/quay_wall.ntc.html" >/dev/null ||
    fail "quay wall: the report was not written"
check_report quay_wall.ntc "$work/quay_wall.ntc.html" "Palancola: relazione di calcolo" "$work/quay_wall.out"
python3 "$page_tool" rows "$work/quay_wall.ntc.dom.html" design-soils | grep -qx 3 ||
    fail "quay wall: not the three soils of both combinations on the page"
for table in design-pressures-1 design-pressures-2; do
    [ "$(python3 "$page_tool" rows "$work/quay_wall.ntc.dom.html" "$table")" -gt 0 ] ||
        fail "quay wall: no $table on the page"
done
grep -q 'id="design-limits"' "$work/quay_wall.ntc.dom.html" || fail "quay wall: no box of the limits on the page"

# Header texts of long words, without a blank: they wrap inside their
# cells, and the signature boxes stay on the sheet.
word=$(printf 'Banchina%.0s' $(seq 15))xy
"$program" --report "$work/long.html" --project "$word" --author "$word" --checker "$word" \
    <"$examples/dry_sand.in" >/dev/null || fail "long header: the report was not written"
python3 "$page_tool" probe "$work/long.html" "$work/long.probe.html"
browse --window-size=900,1200 --dump-dom "file://$work/long.probe.html" >"$work/long.dom.html" ||
    fail "long header: the browser did not give the page"
python3 "$page_tool" header-fits "$work/long.dom.html" || fail "long header: the page in the browser"

# A soil's name of 10 kB without a blank: it wraps inside its cell, and the
# table of soils stays on its sheet.
name=$(head -c 10000 /dev/zero | tr '\0' 'a')
sed "s/^name = \"sabbia\"/name = \"$name\"/" "$examples/quay_wall.toml" >"$work/long_name.toml"
"$program" --case "$work/long_name.toml" --report "$work/long_name.html" >/dev/null ||
    fail "long name: the report was not written"
python3 "$page_tool" probe "$work/long_name.html" "$work/long_name.probe.html"
browse --window-size=900,1200 --dump-dom "file://$work/long_name.probe.html" >"$work/long_name.dom.html" ||
    fail "long name: the browser did not give the page"
python3 "$page_tool" soils-fit "$work/long_name.dom.html" || fail "long name: the page in the browser"

if [ "$failures" != 0 ]; then
    echo "--- browser log:" >&2
    tail -20 "$work/browser.log" >&2
fi
exit "$failures"
