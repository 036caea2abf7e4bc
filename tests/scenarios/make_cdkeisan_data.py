#!/usr/bin/env python3
"""Makes the data folders of the course data computation sessions.

data/cdkeisan: a small horse database whose runs fall on chosen meeting days, with a known number
of usable runs per day and course, a CD01.BAS that already holds some of those days, and an old
CD01.BAK. data/cdkeisan_limit: the same horses with a CD01.BAS of 901 rows.

Run it from anywhere; it rewrites the folders next to it and prints, for each day and course, the
runs that count and the standards they average to (computed the way the program does, in single
precision), so the sessions' results can be checked by hand.
"""

import struct
from pathlib import Path

HERE = Path(__file__).resolve().parent


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def write_lines(path, lines):
    path.write_bytes(b"".join(line.encode("cp932") + b"\r\n" for line in lines))


def adjusted(distance):
    d = f32(distance)
    if d < 14:
        return f32(d / 1.02)
    return f32(14 + (d - 14) * 1.04 ** f32(d / 10))


def index4(value):
    return str(value).rjust(4)


# ---- Meetings: (date, course, runs) where each run is (surface, distance, time) ----


def race_time(distance, pace):
    """The time text m ss t of a run at the pace (tenths a second per adjusted 100 m)."""
    tenths = round(pace * adjusted(distance))
    return int(f"{tenths // 600}{tenths // 10 % 60:02d}{tenths % 10}")


def turf(i, distance=16):
    return ("*", distance, race_time(distance, 58.0 + i % 7 * 0.3))


def dirt(i, distance=16):
    return ("/", distance, race_time(distance, 61.0 + i % 9 * 0.25))


MEETINGS = [
    # Day mode, today 2009-12-25.
    ("0912.05", "TO", [turf(i) for i in range(6)] + [dirt(i) for i in range(4)]),  # 10: a row
    ("0912.05", "KY", [turf(i, 18) for i in range(9)]),  # 9: no row
    ("0912.06", "KY", [turf(i, 20) for i in range(5)] + [dirt(i, 18) for i in range(5)]),
    ("0912.12", "KY", [turf(i, 12) for i in range(10)]),  # turf only: dirt 00.00
    ("0912.13", "NA", [turf(i, 22) for i in range(6)] + [dirt(i, 12) for i in range(6)]),
    ("0912.19", "NA", [turf(i, 24) for i in range(10)] + [dirt(i, 20) for i in range(10)]),
    # Month mode, today 2009-12-12: November 2009 begins on a Sunday.
    ("0911.01", "TO", [turf(i, 14) for i in range(10)]),
    ("0911.07", "KY", [dirt(i, 17) for i in range(10)]),
    ("0911.08", "TO", [turf(i) for i in range(9)]),
    ("0912.05", "NA", [turf(i, 15) for i in range(5)] + [dirt(i, 14) for i in range(5)]),
]

# Runs that never count, on 0912.13NA: a turf run over 2400 m, a dirt run under 1200 m and one
# whose time reads under 5 in its first two characters, each by a horse in the windows; and a run
# by a horse outside each window.
EXCLUDED = [
    ("0912.13", "NA", ("*", 26, 1590), 1000, 980, 980),
    ("0912.13", "NA", ("/", 10, 1000), 1000, 980, 980),
    ("0912.13", "NA", ("*", 16, 445), 1000, 980, 980),
    ("0912.13", "NA", ("*", 16, 1345), 949, 980, 980),  # overall below 950
    ("0912.13", "NA", ("*", 16, 1345), 1101, 980, 980),  # overall above 1100
    ("0912.13", "NA", ("*", 16, 1345), 1000, 1021, 980),  # turf index above 1020
    ("0912.13", "NA", ("/", 16, 1380), 1000, 980, 929),  # dirt index below 930
]

NAMES = [
    "アオイ", "イブキ", "ウララ", "エイト", "オウカ", "カエデ", "キララ", "クオン", "ケヤキ",
    "コハク", "サクラ", "シズク", "スバル", "セイラ", "ソウマ", "タイガ", "チドリ", "ツバサ",
    "テンマ", "トキワ", "ナギサ", "ニジカ", "ヌマタ", "ネイロ", "ノゾミ", "ハヤテ", "ヒカリ",
    "フブキ", "ヘイワ", "ホマレ", "マドカ", "ミライ", "ムサシ", "メグミ", "モミジ", "ヤマト",
]


def slot(course, date, run):
    surface, distance, time = run
    text = (
        course + date + surface + str(distance).zfill(2) + str(time).zfill(4) + "560"
        + "0305" + "12" + "04" + "355" + "1" + "480" + "ライバル".ljust(10) + "005 "
        + "****" + "武豊　" + "C" + "M" + "000" + "＊＊＊＊" + "04" + "2" + "03" + "$" * 11
    )
    assert len(text) == 80, len(text)
    return text


EMPTY_SLOT = "?" * 80


def record(name, overall, turf_index, dirt_index, slots):
    turf_runs = sum(1 for s in slots if s[9] == "*")
    dirt_runs = sum(1 for s in slots if s[9] == "/")
    header = (
        str(turf_runs + dirt_runs).rjust(2) + "*" + str(turf_runs).rjust(2) + "/"
        + str(dirt_runs).rjust(2) + name.ljust(12) + index4(990) * 7 + "*" * 14
        + index4(overall) + " " + index4(turf_index) + " " + index4(dirt_index) + " " + "Y06"
    )
    assert len(header) == 80, len(header)
    text = header + "".join(slots) + EMPTY_SLOT * (10 - len(slots))
    assert len(text) == 880
    return text


def make_horses():
    """Each run of MEETINGS goes to the next horse that has not run that day."""
    horses = [{"name": n, "runs": []} for n in NAMES]
    pointer = 0
    for date, course, runs in MEETINGS:
        # A horse runs once a day, so a day cannot have more runs than there are horses.
        assert sum(len(r) for d, c, r in MEETINGS if d == date) <= len(horses)
        for run in runs:
            while any(r[1] == date for r in horses[pointer % len(horses)]["runs"]):
                pointer += 1
            horses[pointer % len(horses)]["runs"].append((course, date, run))
            pointer += 1
    records = []
    expected = {}
    for i, h in enumerate(horses):
        runs = sorted(h["runs"], key=lambda r: r[1], reverse=True)  # newest first
        overall, turf_index, dirt_index = 960 + 4 * i, 940 + 2 * i, 1010 - 2 * i
        slots = [slot(c, d, r) for c, d, r in runs]
        records.append(record(h["name"], overall, turf_index, dirt_index, slots))
        for c, d, r in runs:
            index = turf_index if r[0] == "*" else dirt_index
            expected.setdefault(d + c, []).append((r, index))
    for n, (date, course, run, overall, turf_index, dirt_index) in enumerate(EXCLUDED):
        name = "ハズレ" + "０１２３４５６７８９"[n]
        records.append(record(name, overall, turf_index, dirt_index, [slot(course, date, run)]))
    return records, expected


def standards(runs):
    sums = {"*": 0.0, "/": 0.0}
    counts = {"*": 0, "/": 0}
    for (surface, distance, time), index in runs:
        t = str(time).zfill(4)
        tenths = f32(600 * int(t[0]) + 10 * int(t[1:3]) + int(t[3]))
        pace = f32(f32(tenths / adjusted(distance)) * f32(index / 1000))
        sums[surface] = f32(sums[surface] + pace)
        counts[surface] += 1
    return {s: (f32(sums[s] / counts[s]) if counts[s] else 0.0) for s in sums}, counts


def course_rows():
    """Rows before the meetings above; 0912.06KY and 0911.07KY already hold old values."""
    rows = []
    for month, days in (("09", ("05", "06", "12", "13", "19", "20", "26", "27")),
                        ("10", ("03", "04", "10", "11", "17", "18", "24", "25", "31")),
                        ("11", ("07",))):
        for day in days:
            for course in ("TO", "KY"):
                rows.append(f"09{month}.{day}{course} 58.{day} 61.{day}")
    rows.append("0912.06KY 57.00 60.00")
    return rows


# The calendar as the creation prompts would write it: each month's courses padded with "#".
CALENDAR = ["NAKYCH", "TOKYKO", "NAHACH", "NAHAFK", "TOKYNI", "TOHAHK",
            "FKCHHK", "NIKOSP", "NAHASP", "TOKYNI", "TOKYFK", "NAHACH"]


def calendar_lines():
    return [f"{m:02d}" + courses.ljust(20, "#") for m, courses in enumerate(CALENDAR, start=1)]


def main():
    records, expected = make_horses()
    rows = course_rows()

    folder = HERE / "data" / "cdkeisan"
    folder.mkdir(parents=True, exist_ok=True)
    write_lines(folder / "UDATA.BAS", records)
    write_lines(folder / "CD01.BAS", rows)
    write_lines(folder / "CD01.BAK", rows[:6])
    write_lines(folder / "KALENDAR.BAS", calendar_lines())
    (folder / "qel_den1.qd3").write_bytes(b"")

    limit = HERE / "data" / "cdkeisan_limit"
    limit.mkdir(parents=True, exist_ok=True)
    write_lines(limit / "UDATA.BAS", records)
    many = []
    for n in range(901):
        year, month, day = 2002 + n // 96, 1 + n // 8 % 12, 1 + n % 8 * 3
        many.append(f"{year % 100:02d}{month:02d}.{day:02d}TO 58.00 61.00")
    write_lines(limit / "CD01.BAS", many)
    write_lines(limit / "KALENDAR.BAS", calendar_lines())
    (limit / "qel_den1.qd3").write_bytes(b"")

    for key in sorted(expected):
        value, counts = standards(expected[key])
        print(f"{key}: {counts['*']} turf, {counts['/']} dirt, "
              f"turf {value['*']:.6f}, dirt {value['/']:.6f}")


if __name__ == "__main__":
    main()
