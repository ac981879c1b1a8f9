#!/usr/bin/env bash
# cmake --install of the build that made the program under test, into a
# fresh prefix: the installed program must give an example's published
# output byte for byte, and the installed manual page must be the one of
# doc/, be found by man under the prefix and render without warnings.
source "$(dirname "$0")/lib/piped.sh"
build_dir=$(cd "$(dirname "$program")" && pwd)
source_dir=$(cd "$tests_dir/.." && pwd)
prefix=$work/prefix
finish() {
    [ "$failures" = 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
    echo "install: ok"
    exit 0
}

if ! cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    fail "cmake --install $build_dir failed"
    finish
fi

# The program, in <prefix>/bin, run from outside the build tree.
installed=$prefix/bin/palancola
if [ -x "$installed" ]; then
    status=0
    (cd "$work" && "$installed" <"$source_dir/examples/sand_water.in" >"$work/sand_water.out" 2>"$work/err") ||
        status=$?
    [ "$status" = 0 ] || fail "installed program: exit status $status"
    [ -s "$work/err" ] && fail "installed program wrote to standard error: $(head -c 200 "$work/err")"
    cmp -s "$work/sand_water.out" "$source_dir/examples/sand_water.out" ||
        fail "installed program: output differs from examples/sand_water.out"
else
    fail "no executable $installed"
fi

# The manual page, in <prefix>/share/man/man1.
page=$prefix/share/man/man1/palancola.1
if [ -f "$page" ]; then
    cmp -s "$page" "$source_dir/doc/palancola.1" || fail "installed manual page differs from doc/palancola.1"
    warnings=$(groff -ww -man -z "$page" 2>&1) || fail "groff failed on the manual page"
    [ -z "$warnings" ] || fail "groff warnings: $warnings"
    if command -v man >/dev/null; then
        # man looks it up by name under the prefix, as a user's MANPATH would.
        MANWIDTH=80 man -M "$prefix/share/man" palancola >"$work/page.txt" 2>"$work/man.err" ||
            fail "man -M <prefix>/share/man palancola failed: $(head -c 200 "$work/man.err")"
        [ -s "$work/man.err" ] && fail "man wrote warnings: $(head -c 200 "$work/man.err")"
    else
        groff -man -Tutf8 "$page" >"$work/page.txt" 2>/dev/null || fail "groff -Tutf8 failed"
    fi
    # The rendered page: its sections, and a prompt text as the program writes it.
    for heading in NAME SYNOPSIS DESCRIPTION "INPUT FROM A FILE" "EXIT STATUS" LIMITS EXAMPLES; do
        grep -q "^$heading" "$work/page.txt" || fail "rendered page has no $heading section"
    done
    grep -qF "Profondita' ancoraggio (m) .............." "$work/page.txt" ||
        fail "rendered page does not show the first question as the program writes it"
else
    fail "no manual page $page"
fi

finish
