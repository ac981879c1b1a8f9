#!/usr/bin/env bash
# The report in a real browser. For every example, headless Chromium opens
# the report as a file, with every way to the network closed, prints it to
# PDF and takes a screenshot; then (lib/report_page.py):
#  - the page made no request;
#  - the tables hold the values of the four result blocks exactly as
#    examples/<name>.out shows them, and the own extremes beside them;
#  - each drawing's plot area shows the colours of the curves it draws;
#  - the print is a PDF of A4 pages.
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

# The flags of a quiet headless start; a proxy that leads nowhere, for
# loopback too, so that nothing the page might ask for could arrive.
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --hide-scrollbars --force-device-scale-factor=1
       --proxy-server=127.0.0.1:9 --proxy-bypass-list='<-loopback>')
# Chromium refuses to start as root with its sandbox on.
[ "$(id -u)" = 0 ] && flags+=(--no-sandbox)
runs=0
browse() {
    runs=$((runs + 1))
    "$browser" "${flags[@]}" --user-data-dir="$work/profile.$runs" "$@" 2>>"$work/browser.log"
}

shots=${REPORT_SCREENSHOTS:-}
[ -n "$shots" ] && mkdir -p "$shots"

for input in "$examples"/*.in; do
    name=$(basename "$input" .in)
    report=$work/$name.html
    "$program" --report "$report" --project "Esempio $name" <"$input" >/dev/null ||
        fail "$name: the report was not written"
    grep -Eiq 'https?:|ftp:|src=|href=|url\(|@import' "$report" &&
        fail "$name: the report refers to something outside it"

    python3 "$page_tool" probe "$report" "$work/$name.probe.html"
    browse --window-size=900,1200 --dump-dom "file://$work/$name.probe.html" >"$work/$name.dom.html" ||
        fail "$name: the browser did not give the page"
    height=$(sed -n 's/^page [0-9]* \([0-9]*\)$/\1/p' "$work/$name.dom.html")
    [ -n "$height" ] || { fail "$name: the page was not measured"; continue; }
    browse --window-size="900,$height" --screenshot="$work/$name.png" "file://$work/$name.probe.html" >/dev/null ||
        fail "$name: no screenshot"
    browse --no-pdf-header-footer --print-to-pdf="$work/$name.pdf" "file://$report" >/dev/null || fail "$name: no print"

    python3 "$page_tool" check "$work/$name.dom.html" "$work/$name.png" "$work/$name.pdf" "$examples/$name.out" \
        ${shots:+"$shots/$name-drawings.png"} || fail "$name: the page in the browser"
    [ -n "$shots" ] && cp "$work/$name.png" "$shots/$name.png"
done

# Header texts of long words, without a blank: they wrap inside their
# cells, and the signature boxes stay on the sheet.
word=$(printf 'Banchina%.0s' $(seq 15))xy
"$program" --report "$work/long.html" --project "$word" --author "$word" --checker "$word" \
    <"$examples/dry_sand.in" >/dev/null || fail "long header: the report was not written"
python3 "$page_tool" probe "$work/long.html" "$work/long.probe.html"
browse --window-size=900,1200 --dump-dom "file://$work/long.probe.html" >"$work/long.dom.html" ||
    fail "long header: the browser did not give the page"
python3 "$page_tool" header-fits "$work/long.dom.html" || fail "long header: the page in the browser"

if [ "$failures" != 0 ]; then
    echo "--- browser log:" >&2
    tail -20 "$work/browser.log" >&2
fi
exit "$failures"
