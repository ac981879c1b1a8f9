#!/usr/bin/env bash
# The template of the messages: every message the program's sources mark
# for translation, with the marks it knows (tr, trn and the faults that
# take a message as an argument), committed or not yet.
#   bash po/template.sh <output .pot>      (run from anywhere in the tree)
set -euo pipefail
output=$(realpath -m "$1")
cd "$(dirname "$0")/.."
sources=$(mktemp)
trap 'rm -f "$sources"' EXIT
git ls-files 'io/*.cpp' 'text/*.cpp' 'terminal/*.cpp' 'console/*.cpp' 'analysis/*.cpp' 'case/*.cpp' 'dialogue/*.cpp' \
    'design/*.cpp' 'csv/*.cpp' 'report/*.cpp' 'batch/*.cpp' 'app/*.cpp' >"$sources"
git ls-files --others --exclude-standard -- '*/*.cpp' | grep -v '^tests/\|^fuzz/\|^bench/' >>"$sources" || true
xgettext --language=C++ --from-code=UTF-8 --keyword= --keyword=tr --keyword=trn:1,2 --keyword=fault:2 \
    --keyword=notNegative:3 --keyword=keyFault --keyword=setFault:2 --keyword=englishName --add-comments=Translators \
    --files-from="$sources" -o "$output"
