#!/usr/bin/env python3
"""Makes the horse files of the horse data maintenance sessions (the management window's
correction, deletion and sort). Each folder holds only UDATA.BAS; the sessions take the other
start-up files from data/basic.

data/upkeep: eight horses whose latest runs fall around the turn of 2008 and 2009, one without a
run, one last run in the 1990s, two last run on one day.
data/upkeep_2026: horses last run from 2009 to 2026, two without a run, one in the 1990s and one
dated after 2026, for a sort in 2026.
data/upkeep_raced: thirteen horses that all ran in 2009, for the record correction.
data/ranking: horses at the edges of the open-class lists, sixty in one ability class, and one
horse whose runs test the distance table; with an ID file.
data/pedigree: an ID file of one family (a dam's foals, a sire's foals out of mares by one dam's
sire) and the horse records of some of them.

It also writes, into files/, the horse files the sessions must leave, picked from these records
by hand: what a deletion keeps and the order a sort gives.

Run it from anywhere; it rewrites the folders next to it.
"""

from pathlib import Path

HERE = Path(__file__).resolve().parent
EMPTY_SLOT = "?" * 80


def write_lines(path, lines):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(b"".join(line.encode("cp932") + b"\r\n" for line in lines))


def slot(course, date, surface, distance, time, finish, run_index, race_class="C"):
    s = (course + date + surface + distance + time + "560" + "03" + finish + "16" + "05" + "355"
         + "1" + "480" + "ライバル".ljust(10) + "0005" + run_index.rjust(4) + "武豊 " + race_class
         + "M" + "000" + "ＯＰＥＮ" + "04" + "2" + "03")
    return s.ljust(80, "$")


def computed(name, overall, turf, dirt, runs, birth="06"):
    turf_runs = sum(1 for r in runs if r[9] == "*")
    dirt_runs = sum(1 for r in runs if r[9] == "/")
    header = (f"{len(runs):2d}*{turf_runs:2d}/{dirt_runs:2d}" + name.ljust(12) + " 980" * 7
              + "*" * 14 + f"{overall:>4} {turf:>4} {dirt:>4} " + " " + birth)
    assert len(header) == 80, header
    return header + "".join(runs) + EMPTY_SLOT * (10 - len(runs))


def provisional(name):
    """A horse the import has added but that has not run yet."""
    header = ("--------" + name.ljust(12) + "チチ".ljust(12) + "ハハ".ljust(12) + "ソフ".ljust(12)
              + "0.0307" + "*" * 15 + "Y07")
    assert len(header) == 80, header
    return header + EMPTY_SLOT * 10


def raced(name, overall, *dates):
    runs = [slot("TO", d, "*", "16", "1345", "03", "0990") for d in dates]
    return computed(name, overall, "1000", " 970", runs)


def upkeep():
    return [
        raced("アオバ", "1000", "0812.28", "0811.02"),
        raced("イブキ", " 950", "0701.06"),
        raced("ウララ", " 960", "0901.04", "0812.06"),
        provisional("エース"),
        raced("オーラ", " 980", "9805.10"),
        raced("カイト", " 940", "0812.28"),
        raced("キラリ", " 951", "0812.31"),
        raced("クオン", "1010", "0912.05", "0911.22", "0910.31"),
    ]


def upkeep_2026():
    return [
        provisional("サクラ"),
        raced("シオン", " 990", "2001.05"),
        raced("スバル", " 970", "0905.03"),
        raced("セイラ", " 985", "9712.07"),
        raced("ソウマ", " 960", "1512.20"),
        raced("タイガ", " 975", "2602.28", "2601.31"),
        provisional("チハヤ"),
        raced("ツバサ", " 955", "1106.12"),
        raced("テンマ", " 965", "1512.20"),
        raced("トワ", " 945", "2704.01"),
        raced("ナギ", "1005", "2309.10"),
    ]


def upkeep_raced():
    names = ["アカネ", "イチカ", "ウミ", "エマ", "ハルカ", "オト", "カノン", "キキ", "ハルカゼ",
             "クルミ", "ケイ", "コハク", "サラ"]
    records = []
    for i, name in enumerate(names):
        day = f"{1 + i:02d}"
        runs = [slot("NA", f"0912.{day}", "*", "18", "1482", "01", "1002"),
                slot("TO", f"0911.{day}", "/", "17", "1523", "05", " 984", "B"),
                slot("KY", f"0910.{day}", "*", "20", "2011", "02", " 997")]
        records.append(computed(name, "1001", " 999", " 984", runs))
    return records


def id_record(name, sire, dam, dam_sire, sex="0", yy="06", trainer="フジワ", graded="0"):
    text = (name.ljust(12) + sire.ljust(12) + dam.ljust(12) + dam_sire.ljust(12) + sex + ".03"
            + yy + trainer + graded + "*" * 22)
    assert len(text) == 80, text
    return text


def ranked(name, overall, turf, turf_runs, runs=(), mark=" ", birth="06"):
    header = (f" 5*{turf_runs:2d}/ 2" + name.ljust(12) + " 980" * 7 + "*" * 14
              + f"{overall:>4} {turf:>4}  970 " + mark + birth)
    assert len(header) == 80, header
    return header + "".join(runs) + EMPTY_SLOT * (10 - len(runs))


def ranking():
    runs = [slot("TO", "0911.22", "*", "16", "1345", "01", "1000"),
            slot("TO", "0910.10", "*", "17", "1412", "02", " 990"),  # in the totals only
            slot("NA", "0909.05", "/", "17", "1452", "03", " 980"),
            slot("NA", "0705.01", "*", "16", "1345", "01", "1000"),  # before the two years
            slot("KY", "0812.01", "*", "20", "2011", "09", " 899")]  # index below 900
    horses = [
        ranked("イコールワン", "1000", "1005", 3, runs),
        ranked("キュウキュウ", "1000", " 990", 3),
        ranked("ハチキュウ", "1000", " 989", 3),
        ranked("ニカイ", "1000", "1000", 2),
        ranked("イコールツー", "1000", "1005", 3),
        ranked("エービー", "1000", "1010", 3, mark="A", birth="B6"),
    ]
    horses += [ranked(f"フィル{i:02d}", " 955", " 955", 0) for i in range(1, 61)]
    ids = [id_record("キュウキュウ", "チチ", "ハハ", "ソフ", graded="1")]
    return horses, ids


def pedigree():
    ids = [
        id_record("アカの他人", "ベツノチチ", "ベツノハハ", "ベツノソフ"),
        id_record("ミライ", "チチエー", "ハハエックス", "ソフワイ", yy="06", graded="1"),
        id_record("ミライノアネ", "ベツノチチ", "ハハエックス", "ソフワイ", sex="1", yy="04"),
        id_record("ミラクル", "ベツノチチ", "ベツノハハ", "ベツノソフ", sex="2", graded="1"),
    ]
    ids += [id_record(f"ハンキョウダイ{i:02d}", "ベツノチチ", "ハハエックス", "ソフワイ", yy="05")
            for i in range(1, 13)]
    ids += [
        id_record("ミライノオトウト", "チチエー", "ハハエックス", "ソフワイ", yy="07"),
        id_record("イトコ", "チチエー", "ハハゼット", "ソフワイ", sex="9", yy="07"),
    ]
    horses = [
        ranked("ミライ", "1000", " 990", 3),
        ranked("ミライノアネ", " 960", " 950", 3),
        ranked("ミライ", "1010", "1005", 4),  # the later record is the one listed
    ]
    return horses, ids


def pick(records, names):
    by_name = {r[8:20].rstrip(): r for r in records}
    return [by_name[n] for n in names]


def main():
    horses, horses_2026, horses_raced = upkeep(), upkeep_2026(), upkeep_raced()
    write_lines(HERE / "data" / "upkeep" / "UDATA.BAS", horses)
    write_lines(HERE / "data" / "upkeep_2026" / "UDATA.BAS", horses_2026)
    write_lines(HERE / "data" / "upkeep_raced" / "UDATA.BAS", horses_raced)
    ranking_horses, ranking_ids = ranking()
    write_lines(HERE / "data" / "ranking" / "UDATA.BAS", ranking_horses)
    write_lines(HERE / "data" / "ranking" / "UID.BAS", ranking_ids)
    pedigree_horses, pedigree_ids = pedigree()
    write_lines(HERE / "data" / "pedigree" / "UDATA.BAS", pedigree_horses)
    write_lines(HERE / "data" / "pedigree" / "UID.BAS", pedigree_ids)
    files = HERE / "files"
    # Cut-off 0812.31: the horse without a run goes, 0901.04 and the 1990s stay.
    write_lines(files / "horse_deletion_by_date.UDATA.BAS", pick(horses, ["ウララ", "オーラ", "クオン"]))
    # Level 950: 950, 940 and the uncomputed "****" go.
    write_lines(files / "horse_deletion_by_level.UDATA.BAS",
                pick(horses, ["アオバ", "ウララ", "オーラ", "キラリ", "クオン"]))
    # 2009: no run and the 1990s first, then oldest first; アオバ and カイト ran on one day.
    write_lines(files / "horse_sort_2009.UDATA.BAS",
                pick(horses, ["エース", "オーラ", "イブキ", "アオバ", "カイト", "キラリ", "ウララ",
                              "クオン"]))
    # 2026: no run, the 1990s and 2027 first in file order, then 2009 to 2026.
    write_lines(files / "horse_sort_2026.UDATA.BAS",
                pick(horses_2026, ["サクラ", "セイラ", "チハヤ", "トワ", "スバル", "ツバサ", "ソウマ",
                                   "テンマ", "シオン", "ナギ", "タイガ"]))
    # Record 12: "1001.1" over element 2 of run 1 (characters 83-88; 89 stays), then run 2
    # removed: runs 3 to 10 move up and slot 10 is 80 "*".
    corrected = list(horses_raced)
    r = corrected[11]
    r = r[:82] + "1001.1" + r[88:]
    r = r[:160] + r[240:] + "*" * 80
    corrected[11] = r
    write_lines(files / "record_correction_saved.UDATA.BAS", corrected)


if __name__ == "__main__":
    main()
