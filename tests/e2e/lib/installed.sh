# Checks of an installed tree, shared by the tests that install. Use, after
# lib/piped.sh:
#   source "$(dirname "$0")/lib/installed.sh"
#   check_installed_tree <prefix> <source folder>
# The installed program, run from outside any build tree, must give an
# example's published output byte for byte; the installed manual page must
# be the one of doc/, be found by man under the prefix and render without
# warnings. Each fault counts through fail.
check_installed_tree() {
    local prefix=$1 source_dir=$2
    local out
    out=$(mktemp -d "$work/installed.XXXXXX")

    # The program, in <prefix>/bin.
    local installed=$prefix/bin/palancola
    if [ -x "$installed" ]; then
        local status=0
        (cd "$out" && "$installed" <"$source_dir/examples/sand_water.in" >"$out/sand_water.out" 2>"$out/err") ||
            status=$?
        [ "$status" = 0 ] || fail "installed program: exit status $status"
        [ -s "$out/err" ] && fail "installed program wrote to standard error: $(head -c 200 "$out/err")"
        cmp -s "$out/sand_water.out" "$source_dir/examples/sand_water.out" ||
            fail "installed program: output differs from examples/sand_water.out"
    else
        fail "no executable $installed"
    fi

    # The manual page, in <prefix>/share/man/man1.
    local page=$prefix/share/man/man1/palancola.1
    if [ -f "$page" ]; then
        cmp -s "$page" "$source_dir/doc/palancola.1" || fail "installed manual page differs from doc/palancola.1"
        local warnings
        warnings=$(groff -ww -man -z "$page" 2>&1) || fail "groff failed on the manual page"
        [ -z "$warnings" ] || fail "groff warnings: $warnings"
        if command -v man >/dev/null; then
            # man looks it up by name under the prefix, as a user's MANPATH would.
            MANWIDTH=80 man -M "$prefix/share/man" palancola >"$out/page.txt" 2>"$out/man.err" ||
                fail "man -M <prefix>/share/man palancola failed: $(head -c 200 "$out/man.err")"
            [ -s "$out/man.err" ] && fail "man wrote warnings: $(head -c 200 "$out/man.err")"
        else
            groff -man -Tutf8 "$page" >"$out/page.txt" 2>/dev/null || fail "groff -Tutf8 failed"
        fi
        # The rendered page: its sections, and a prompt text as the program writes it.
        local heading
        for heading in NAME SYNOPSIS DESCRIPTION "INPUT FROM A FILE" "EXIT STATUS" LIMITS EXAMPLES; do
            grep -q "^$heading" "$out/page.txt" || fail "rendered page has no $heading section"
        done
        grep -qF "Profondita' ancoraggio (m) .............." "$out/page.txt" ||
            fail "rendered page does not show the first question as the program writes it"
    else
        fail "no manual page $page"
    fi
}
