#!/usr/bin/env bash
# cmake --install of the build that made the program under test, into a
# fresh prefix: the installed tree must pass the checks of lib/installed.sh
# (an example's published output byte for byte, the manual page of doc/
# found by man under the prefix).
source "$(dirname "$0")/lib/piped.sh"
source "$(dirname "$0")/lib/installed.sh"
build_dir=$(cd "$(dirname "$program")" && pwd)
source_dir=$(cd "$tests_dir/.." && pwd)
prefix=$work/prefix

if cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1; then
    check_installed_tree "$prefix" "$source_dir"
else
    cat "$work/install.log" >&2
    fail "cmake --install $build_dir failed"
fi

[ "$failures" = 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "install: ok"
