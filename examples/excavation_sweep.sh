#!/usr/bin/env bash
# The quay wall of quay_wall.toml with its excavation floor from 5 to 9 m,
# by 0.25 m: one CSV column names the key, each line gives its value, and
# every result row begins with that value.
#
#   bash examples/excavation_sweep.sh [palancola] > excavation.csv
set -euo pipefail
palancola=${1:-palancola}
{ echo excavation_depth; seq 5 0.25 9; } |
    "$palancola" --case "$(dirname "$0")/quay_wall.toml" --batch
