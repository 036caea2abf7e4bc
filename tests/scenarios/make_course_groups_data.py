#!/usr/bin/env python3
"""Makes data/course_groups, the folder of the adjustment-by-racecourse sessions, and the course
data files those sessions must leave (files/course_groups_*.CD01.BAS).

Twenty good horses run on chosen days so that each measured group has a known count and average:
SP turf 0908 20 runs averaging exactly 975 (target 968), SP dirt 0908 19 counted runs beside five
that must not count (6th place, margin 11, index 0, index 1101, a horse of overall index 949),
NA turf 0908 (中山P) averaging 950 and 0909 (中山) averaging 980, CH 0906 (中京P) turf 980 and
dirt 960, CH 0907 (中京) turf 970. CD01.BAS is out of date order, so a save shows the sort.

Run it from anywhere; it rewrites the folder and the expected files next to it.
"""

import struct
from pathlib import Path

HERE = Path(__file__).resolve().parent


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def write_lines(path, lines):
    path.write_bytes(b"".join(line.encode("cp932") + b"\r\n" for line in lines))


def slot(course, date, surface, index, finish="03", margin="005 "):
    text = (
        course + date + surface + "16" + "1360" + "560" + "02" + finish + "12" + "04" + "355"
        + "1" + "480" + "ライバル".ljust(10) + margin + str(index).rjust(4) + "武豊　" + "C"
        + "M" + "000" + "＊＊＊＊" + "04" + "2" + "03" + "$" * 11
    )
    assert len(text) == 80, len(text)
    return text


def record(name, overall, slots):
    header = (
        str(len(slots)).rjust(2) + "*" + " 5" + "/" + " 2" + name.ljust(12) + " 990" * 7
        + "*" * 14 + str(overall).rjust(4) + " " + " 985" + " " + " 980" + " " + "Y05"
    )
    assert len(header) == 80, len(header)
    return header + "".join(slots) + "?" * 80 * (10 - len(slots))


NAMES = [
    "アオバ", "イブキ", "ウララ", "エミリ", "オボロ", "カスミ", "キララ", "クオン", "ケヤキ", "コハク",
    "サクラ", "シズク", "スバル", "セイラ", "ソウマ", "タイガ", "チドリ", "ツバサ", "テンマ", "トキワ",
]


def two_levels(k, low, high):
    return low if k % 2 == 0 else high


def horses():
    records = []
    for k, name in enumerate(NAMES):
        slots = [
            slot("NA", "0909.13", "*", two_levels(k, 975, 985)),
            slot("NA", "0908.30", "*", two_levels(k, 940, 960)),
            slot("SP", "0908.01", "*", two_levels(k, 970, 980)),
            slot("CH", "0907.05", "*", two_levels(k, 965, 975)),
            slot("CH", "0906.14", "/", two_levels(k, 955, 965)),
            slot("CH", "0906.13", "*", two_levels(k, 975, 985)),
        ]
        if k < 19:
            slots.insert(2, slot("SP", "0908.02", "/", 970))
        excluded = {
            0: slot("SP", "0908.02", "/", 970, finish="06"),
            1: slot("SP", "0908.02", "/", 970, margin="011 "),
            2: slot("SP", "0908.02", "/", 0),
            3: slot("SP", "0908.02", "/", 1101),
        }
        if k in excluded:
            slots.insert(3, excluded[k])
        records.append(record(name, 990, slots))
    records.append(record("ナナシ", 949, [slot("SP", "0908.02", "/", 970)]))
    return records


ROWS = [
    "0909.12NA 58.80 00.00",
    "0908.01SP 58.27 60.10",
    "0908.02SP 58.30 60.20",
    "0906.13CH 58.40 60.50",
    "0907.05CH 58.60 60.70",
    "0909.13NA 58.80 61.50",
    "0905.02TO 58.50 61.00",
    "0912.05TO 58.00 59.50",
]


def month_number(text):
    return int(text[0:2]) * 12 + int(text[2:4])


def field(v):
    if v == 0:
        return " 00.00"
    s = repr(v) if abs(v) >= 1 else repr(v)[1:]
    s = s[:-2] if s.endswith(".0") else s
    return (" " + s)[:6].ljust(6)


def factor(target, average):
    return f32(f32(target) / f32(average))


def scaled(row, turf=1.0, dirt=1.0):
    t, d = row[9:15], row[15:21]
    if turf != 1:
        t = field(float(t) * turf)
    if dirt != 1:
        d = field(float(d) * dirt)
    return row[:9] + t + d


def sorted_rows(rows):
    return sorted(rows, key=lambda r: (int(r[0:2]), int(r[2:4]), float(r[0:7])))


def expected_period_0907_0909():
    """Current month 0909 over three months, answered S."""
    out = []
    for row in ROWS:
        if row.startswith("0908.01SP") or row.startswith("0908.02SP"):
            row = scaled(row, turf=factor(968, 975))  # SP dirt has 19 runs: factor 1
        elif row.startswith("0909.12NA"):
            row = scaled(row, turf=factor(975, 950))  # a zero dirt field: the 中山P factors
        elif row.startswith("0909.13NA"):
            row = scaled(row, turf=factor(974, 980))
        elif row.startswith("0907.05CH"):
            row = scaled(row, turf=factor(972, 970))  # no 中京P runs: the 中京 factor
        out.append(row)
    return sorted_rows(out)


def expected_chukyo(spring_measured):
    """Current month 0907 over two months (中京P measured) or one (not), answered S."""
    out = []
    for row in ROWS:
        if spring_measured and row[:9] in ("0906.13CH", "0907.05CH"):
            row = scaled(row, turf=factor(973, 980), dirt=factor(971, 960))
        elif not spring_measured and row.startswith("0907.05CH"):
            row = scaled(row, turf=factor(972, 970))
        out.append(row)
    return sorted_rows(out)


def expected_automatic():
    """Automatic mode from 0912: each month measured alone."""
    out = []
    for row in ROWS:
        if row[:9] in ("0908.01SP", "0908.02SP"):
            row = scaled(row, turf=factor(968, 975))
        elif row.startswith("0909.13NA"):
            row = scaled(row, turf=factor(974, 980))  # September runs alone: the 中山 factors
        elif row.startswith("0907.05CH"):
            row = scaled(row, turf=factor(972, 970))
        elif row.startswith("0906.13CH"):
            row = scaled(row, turf=factor(973, 980), dirt=factor(971, 960))
        out.append(row)
    return sorted_rows(out)


def main():
    folder = HERE / "data" / "course_groups"
    folder.mkdir(parents=True, exist_ok=True)
    write_lines(folder / "UDATA.BAS", horses())
    write_lines(folder / "CD01.BAS", ROWS)
    (folder / "qel_den1.qd3").write_bytes(b"")
    files = HERE / "files"
    write_lines(files / "course_groups_period.CD01.BAS", expected_period_0907_0909())
    write_lines(files / "course_groups_kept.CD01.BAS", sorted_rows(ROWS))
    write_lines(files / "course_groups_chukyo_spring.CD01.BAS", expected_chukyo(True))
    write_lines(files / "course_groups_chukyo.CD01.BAS", expected_chukyo(False))
    write_lines(files / "course_groups_automatic.CD01.BAS", expected_automatic())
    for name in ("period", "chukyo_spring", "chukyo", "automatic"):
        print(name)
        print((files / f"course_groups_{name}.CD01.BAS").read_text())


if __name__ == "__main__":
    main()
