#!/usr/bin/env python3
"""A Monte Carlo study of quay_wall.toml: the friction angle of its sand
(soil 2) drawn normal, mean 32 degrees, standard deviation 2; Ka and Kp
follow from it by Rankine in the program. Prints the study's CSV:

    python3 examples/phi_monte_carlo.py [cases [seed]] > phi.csv
    palancola --case examples/quay_wall.toml --batch phi.csv > results.csv
    bash examples/percentiles.sh < results.csv
"""
import random
import sys

cases = int(sys.argv[1]) if len(sys.argv) > 1 else 10000
draws = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 1)
print("soil.2.phi")
for _ in range(cases):
    print(f"{draws.gauss(32, 2):.2f}")
