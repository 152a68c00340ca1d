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

# Invented names, none of them a club of another sport (at most 10 letters,
# so that "86 " and the name fit the 13 characters of a team name).
CLUBS = [
    "Ironclads", "Kestrels", "Anvils", "Tinsmiths", "Glaziers", "Bargemen",
    "Foxhounds", "Flintlocks", "Chandlers", "Watchfires", "Voyagers", "Quarrymen",
    "Kilnsmen", "Hornbills", "Squalls", "Portagers", "Whimbrels", "Wardens",
    "Ferrymen", "Drovers", "Smelters", "Keelboats", "Hayricks", "Marshcats",
]
SEASONS = [1986, 1987, 1988]

# Each rating: (low, high) for the weakest and the strongest club, and how much
# a club varies around its place. Ratings that help the opponent when high
# (run and pass defence, fumbles, interceptions thrown) run from high for weak
# clubs to low for strong ones.
#
# The ranges are set with the season simulator so that a season plays like
# professional football: points, yards per rush, completions, turnovers, punts
# and field goals near the real figures (docs/calibration.md has the table and
# the command). What each rating does in play:
#   1, 4  add to the offense's advantage on every run (own 1, opponent's 4)
#   2, 5  add to the completion chance (own 2, opponent's 5); while the club
#         defends, its 5 also makes the other side's receivers easier to find
#         open, so a high 5 is a weak pass defence
#   6     added to each play's fumble chance out of 65
#   7, 11 added to each play's interception chance out of 98 on a pass not
#         caught (own 7, opponent's 11)
#   8     the length of quarterback scrambles
#   9     added to a punt of 32 to 48 yards
#   10    a place kick from d yards out is good (r - d) times in r, r the rating;
#         the player may try one from up to r - 25 yards out, a kick the game
#         shows as r - 9 yards long
RANGES = {
    1: (5, 12),     # running strength
    2: (-6, 1),     # passing strength
    3: (8, 13),     # kick returns
    4: (3, -3),     # run defence (added to the opponent's running)
    5: (17, 11),    # pass defence (added to the opponent's passing)
    6: (0, -2),     # fumbles
    7: (1, -2),     # interceptions thrown
    8: (10, 16),    # quarterback scrambles
    9: (0, 6),      # punting
    10: (66, 75),   # field goals: at most 75, so that no kick is longer than 66 yards
    11: (-2, 0),    # interceptions made (added to the opponent's throws)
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
