#!/usr/bin/env bash
# Answers from a pipe that are not wholly the number taken: each warned at
# once, with its line (and its layer), on standard error; the transcript that of the values
# taken; the report's box Avvertenze lists the same. Empty answers and the
# answers to the pauses are not warned of.
source "$(dirname "$0")/lib/piped.sh"

# The worked example's answers in odd forms: text after a number, a line
# that reads as a decimal comma (two answers, 7 and 8, as always), a word,
# a sign of another keyboard, an empty field; the pauses answered with a
# word and a decimal comma.
printf '%s\n' '1.5m' '8.4' '7,8' '2' '5,,0.33 3.0 abc 0 100 18 20 100' '10 ±1.5 0.3 3.3 18 20 100 18 20 100' \
    'abc' '1,5' '' '' >"$work/odd.in"
# The values taken, plainly.
printf '%s\n' 1.5 8.4 7 8 2 '5 0 0.33 3.0 0 0 100 18 20 100' '10 0 0.3 3.3 18 20 100 18 20 100' '' '' '' '' \
    >"$work/plain.in"

status=0
"$program" --report "$work/odd.html" <"$work/odd.in" >"$work/odd.out" 2>"$work/odd.err" || status=$?
[ "$status" = 0 ] || fail "exit status $status"
"$program" <"$work/plain.in" >"$work/plain.out" 2>"$work/plain.err"
cmp -s "$work/odd.out" "$work/plain.out" || fail "the transcript is not that of the values taken"

cat >"$work/expected.err" <<'ERR'
palancola: warning: line 1: "Profondita' ancoraggio": "1.5m" was read as 1.5; the text after the number was not read
palancola: warning: line 3: "7,8" was taken as two answers, 7 and 8; the decimal separator is the point
palancola: warning: line 5: layer 1: "Peso secco a sinistra": "abc" was read as 0; it holds no number
palancola: warning: line 6: layer 2: "Coesione": "±1.5" was read as 0; it holds no number
ERR
# Then the results' own warnings, the same as for the plain answers.
cat "$work/plain.err" >>"$work/expected.err"
diff "$work/expected.err" "$work/odd.err" >&2 || fail "standard error differs"

# The report: the same four, in Italian, in the box above the results.
expect_warning_box "$work/odd.html" \
    "Riga 1 dei dati: «Profondita&#39; ancoraggio»: scritto «1.5m», letto 1.5: il testo dopo il numero non è stato letto." \
    "Riga 3 dei dati: «7,8» letta come due risposte, 7 e 8: il separatore decimale è il punto." \
    "Riga 5 dei dati: «Peso secco a sinistra»: scritto «abc», letto 0: non contiene un numero." \
    "Riga 6 dei dati: «Coesione»: scritto «±1.5», letto 0: non contiene un numero."

# The input's own warnings in the box too: a field cut at 67 characters on
# line 6 (its rest the next answer: 7 answers in all), and the input ended
# 18 answers early.
nines=$(printf '9%.0s' $(seq 70))
{ sed -n 1,5p "$work/plain.in"; echo "$nines"; } >"$work/cut.in"
"$program" --report "$work/cut.html" <"$work/cut.in" >/dev/null 2>"$work/cut.err"
grep -qxF "palancola: warning: line 6: a field longer than 67 characters was cut; the rest of it was read as the next answer" \
    "$work/cut.err" || fail "cut: standard error '$(cat "$work/cut.err")'"
sed -n '/<aside class="warnings"/,/<\/aside>/p' "$work/cut.html" | grep -q '^<li>' || fail "cut: no box"
for item in "Riga 6 dei dati: un campo più lungo di 67 caratteri è stato troncato; il resto è stato letto come la risposta seguente." \
    "I dati sono finiti 18 risposte prima dell&#39;ultima domanda; sono state prese come 0."; do
    grep -qxF "<li>$item</li>" "$work/cut.html" || fail "cut: the box does not say: $item"
done

[ "$failures" = 0 ] && echo "answer warnings: all cases pass"
exit "$failures"
