#!/usr/bin/env python3
"""Makes the data folders of the time-series adjustment sessions and the course data file the
adjusting session must leave.

data/time_series: good horses (overall index 990, turf index 970) with five runs each. Eleven ran
TO 0911.01 on turf with run index 990, 20 above their index: ten equal neighbours, one race
recorded. Eleven ran KY 0911.08, ten of them likewise and one with run index 969 and turf index
940, which must not count: nine pairs, nothing recorded. The other runs sit at their index.

data/time_series_many: 51 races of eleven such runs each, more than the 50 a cycle may record.

Run it from anywhere; it rewrites the folders and files/time_series.CD01.BAS next to it.
"""

import struct
from pathlib import Path

HERE = Path(__file__).resolve().parent


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def write_lines(path, lines):
    path.write_bytes(b"".join(line.encode("cp932") + b"\r\n" for line in lines))


def slot(course, date, index, finish="03"):
    text = (
        course + date + "*" + "16" + "1360" + "560" + "02" + finish + "12" + "04" + "355" + "1"
        + "480" + "ライバル".ljust(10) + "005 " + str(index).rjust(4) + "武豊　" + "C" + "M"
        + "000" + "＊＊＊＊" + "04" + "2" + "03" + "$" * 11
    )
    assert len(text) == 80, len(text)
    return text


def record(name, turf_index, slots):
    header = (
        str(len(slots)).rjust(2) + "*" + str(len(slots)).rjust(2) + "/" + " 0" + name.ljust(12)
        + " 990" * 7 + "*" * 14 + " 990" + " " + str(turf_index).rjust(4) + " " + " 960" + " "
        + "Y05"
    )
    assert len(header) == 80, len(header)
    return header + "".join(slots) + "?" * 80 * (10 - len(slots))


def katakana_name(i):
    kana = "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモ"
    return "テスト" + kana[i // len(kana) % len(kana)] + kana[i % len(kana)]


# Runs at the horse's own level on days no course data row names.
def fillers(n):
    return [slot("NI", f"0910.{d:02d}", 970) for d in range(1, n + 1)]


def time_series():
    records = []
    for i in range(11):
        records.append(record(katakana_name(i), 970, [slot("TO", "0911.01", 990)] + fillers(4)))
    for i in range(11):
        if i == 5:
            run, turf_index = slot("KY", "0911.08", 969), 940
        else:
            run, turf_index = slot("KY", "0911.08", 990), 970
        records.append(record(katakana_name(11 + i), turf_index, [run] + fillers(4)))
    rows = ["0911.01TO 58.00 60.00", "0911.08KY 57.50 60.00", "0912.05TO 58.00 59.50"]
    return records, rows


def field(v):
    s = repr(v)
    return (" " + s)[:6].ljust(6)


def expected_time_series(rows):
    out = []
    for row in rows:
        if row.startswith("0911.01TO"):
            turf = f32(f32(float(row[9:15])) * f32(1 - f32(18 / 2000)))
            turf = f32(f32(float(field(turf))) * f32(1 + f32(12 / 2000)))
            row = row[:9] + field(float("%.7g" % turf)) + row[15:]
        out.append(row)
    return out


def many_races():
    """51 races on the days of two autumns; each horse runs ten of them."""
    races = []
    for month in range(1, 12):
        for day in (1, 2, 8, 9, 15):
            races.append(("TO", f"09{month:02d}.{day:02d}"))
    races = races[:51]
    horses = 57
    runs = [[] for _ in range(horses)]
    for r, (course, date) in enumerate(races):
        for j in range(11):
            runs[(r * 11 + j) % horses].insert(0, slot(course, date, 990))
    records = [record(katakana_name(h), 970, slots) for h, slots in enumerate(runs)]
    rows = [f"{d}{c} 58.00 60.00" for c, d in races] + ["0912.05TO 58.00 59.50"]
    return records, rows


def main():
    for name, make in (("time_series", time_series), ("time_series_many", many_races)):
        folder = HERE / "data" / name
        folder.mkdir(parents=True, exist_ok=True)
        records, rows = make()
        write_lines(folder / "UDATA.BAS", records)
        write_lines(folder / "CD01.BAS", rows)
        (folder / "qel_den1.qd3").write_bytes(b"")
        if name == "time_series":
            write_lines(HERE / "files" / "time_series.CD01.BAS", expected_time_series(rows))
    print((HERE / "files" / "time_series.CD01.BAS").read_text())


if __name__ == "__main__":
    main()
