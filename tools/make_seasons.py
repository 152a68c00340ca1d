#!/usr/bin/env python3
"""Writes the shipped season files assets/1986.tms, 1987.tms and 1988.tms.

Each season holds the same 24 clubs with ratings drawn around each club's
strength that year, so that seasons differ and good clubs stay good for a
while. Reproducible: the same seed always writes the same files.

    python3 tools/make_seasons.py [--seed N] [--out assets] [--set K=LOW,HIGH ...]

--set replaces the range of rating K (1 to 11) for one run, for trying ranges
out with the simulator (tools/simulate.cpp) before writing them in below.
"""
import argparse
import os
import random

CLUBS = [
    "Ironclads", "Kestrels", "Anvils", "Comets", "Gulls", "Harriers",
    "Foxhounds", "Tritons", "Lumberjax", "Sentinels", "Voyagers", "Quarrymen",
    "Riveters", "Hornbills", "Squalls", "Nomads", "Ospreys", "Wardens",
    "Ferrymen", "Drovers", "Smelters", "Keelboats", "Millers", "Prowlers",
]
SEASONS = [1986, 1987, 1988]

# Each rating: (low, high) for the weakest and the strongest club, and how much
# a club varies around its place. Ratings that hurt the opponent when high
# (run and pass defence) run from high for weak clubs to low for strong ones.
RANGES = {
    1: (0, 7),     # running strength
    2: (0, 7),     # passing strength
    3: (8, 13),    # kick returns
    4: (3, -3),    # run defence (added to the opponent's running)
    5: (3, -3),    # pass defence (added to the opponent's passing)
    6: (3, 1),     # fumbles
    7: (4, 1),     # interceptions thrown
    8: (4, 9),     # quarterback scrambles
    9: (2, 9),     # punting
    10: (46, 58),  # field goals
    11: (0, 3),    # interceptions made (added to the opponent's throws)
}


def rating(number, strength, rng):
    low, high = RANGES[number]
    value = low + (high - low) * strength + rng.uniform(-1.0, 1.0) * abs(high - low) / 6
    lo, hi = min(low, high), max(low, high)
    return max(lo, min(hi, round(value)))


def write_season(year, strengths, rng, out):
    lines = []
    for club, strength in zip(CLUBS, strengths):
        name = f"{year % 100:02d} {club}"[:13]
        ratings = [rating(n, strength, rng) for n in range(1, 12)]
        mix = rng.randint(38, 62)                     # 12: run share of the calls
        preferred = rng.choice([0] * 18 + [1, 2, 4, 5, 6, 6])  # 13: usual alignment
        ratings += [mix, preferred, 0]                # 14: unused
        lines.append(name)
        lines.extend(str(r) for r in ratings)
    path = os.path.join(out, f"{year}.tms")
    with open(path, "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seed", type=int, default=1986)
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "assets"))
    parser.add_argument("--set", action="append", default=[], metavar="K=LOW,HIGH",
                        help="use another range for rating K in this run")
    args = parser.parse_args()
    for item in args.set:
        number, _, bounds = item.partition("=")
        low, _, high = bounds.partition(",")
        if int(number) not in RANGES:
            parser.error(f"--set: rating {number} has no range here")
        RANGES[int(number)] = (int(low), int(high))
    rng = random.Random(args.seed)
    strengths = [rng.random() for _ in CLUBS]
    for year in SEASONS:
        write_season(year, strengths, rng, args.out)
        # Clubs drift from one season to the next.
        strengths = [min(1.0, max(0.0, s + rng.uniform(-0.25, 0.25))) for s in strengths]


if __name__ == "__main__":
    main()
