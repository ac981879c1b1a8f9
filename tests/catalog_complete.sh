#!/usr/bin/env bash
# Every message the program marks for translation (tr, trn) has its Italian
# text in po/it.po, none of them fuzzy or empty, and the catalog passes
# msgfmt --check (the places of each translation match its message's).
#   bash catalog_complete.sh <source dir>
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$source_dir"
bash po/template.sh "$work/palancola.pot"
failures=0
msgfmt --check -o /dev/null po/it.po || { echo "msgfmt --check fails on po/it.po" >&2; failures=$((failures + 1)); }
# msgcmp fails on a message of the sources that the catalog lacks, leaves
# untranslated or marks fuzzy.
msgcmp po/it.po "$work/palancola.pot" || { echo "po/it.po lacks translations (above)" >&2; failures=$((failures + 1)); }
fuzzy=$(msgattrib --only-fuzzy --no-obsolete po/it.po | grep -c '^msgid' || true)
[ "$fuzzy" = 0 ] || { echo "po/it.po has $fuzzy fuzzy entries" >&2; failures=$((failures + 1)); }
messages=$(grep -c '^msgid ' "$work/palancola.pot")
[ "$failures" = 0 ] || exit 1
echo "catalog_complete: ok, $((messages - 1)) messages"
