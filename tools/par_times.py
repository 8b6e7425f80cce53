#!/usr/bin/env python3
"""Writes the levels' par times (Assets/GameMain/DataTables/Medal.txt) from autopilot rides.

    bash tools/ride_matrix.sh 1 2 3 | python3 tools/par_times.py
    python3 tools/datatable_binary.py Assets/GameMain/DataTables/Medal.txt

Reads the tables ride_matrix.sh prints (one per seed: a row per level, a column per vehicle, "-"
for a ride that did not reach the end point) and sets, per level, from every finished ride:
  gold   the fastest ride, rounded down to a whole second: the autopilot's best line on its
         fastest vehicle, which a player has to match;
  silver 1.25 times the fastest ride, rounded up to 5 s;
  bronze the slowest ride, rounded up to 5 s: a clean ride on any vehicle earns a medal.
Run it again after the courses change.
"""

import math
import sys
from pathlib import Path

TABLE = Path(__file__).resolve().parent.parent / "Assets/GameMain/DataTables/Medal.txt"
HEADER = """#\tMedal table: the par times of the levels, seconds (tools/par_times.py)
#\tId\t\tGoldTime\tSilverTime\tBronzeTime
#\tint\t\tfloat\tfloat\tfloat
#\tLevel\tNote\tGold within\tSilver within\tBronze within
"""


def read_rides(lines):
    """Level number to the list of finished ride times, over every seed's table."""
    rides = {}
    for line in lines:
        fields = line.split()
        if len(fields) < 2 or not fields[0].isdigit():
            continue
        times = [float(f) for f in fields[1:] if f != "-"]
        rides.setdefault(int(fields[0]), []).extend(times)
    return rides


def up_to(step, seconds):
    return step * math.ceil(seconds / step - 1e-9)


def par_times(times):
    fastest, slowest = min(times), max(times)
    gold = math.floor(fastest)
    silver = max(gold, up_to(5, fastest * 1.25))
    bronze = max(silver, up_to(5, slowest))
    return gold, silver, bronze


def main():
    rides = read_rides(sys.stdin)
    if not rides:
        sys.exit("par_times.py: no ride table on standard input (pipe tools/ride_matrix.sh into it)")
    missing = [level for level, times in sorted(rides.items()) if not times]
    if missing:
        sys.exit("par_times.py: no finished ride on level %s" % ", ".join(map(str, missing)))
    rows = []
    for level, times in sorted(rides.items()):
        gold, silver, bronze = par_times(times)
        rows.append("\t%d\tlevel %d, %d rides\t%d\t%d\t%d\n" % (level, level, len(times), gold, silver, bronze))
    TABLE.write_text(HEADER + "".join(rows), encoding="utf-8")
    print("wrote %s" % TABLE)


if __name__ == "__main__":
    main()
