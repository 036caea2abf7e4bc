#!/usr/bin/env python3
"""The race list and race card the meeting import must write for Nakayama (NA) of the meeting day
in tests/import/scenario_meetings.cpp, set down field by field from the two file layouts. Run it
here to remake the files."""

def field(text, width):
    assert len(text) == width, (text, width)
    return text

def racename(course, yymmdd, no, name, cls, terms, surface, dist, runners, loop, rail):
    return (field(course, 2) + field(yymmdd, 6) + field(no, 2) + field(name, 8) + field(cls, 2) +
            field(terms, 3) + field(surface, 1) + field(dist, 2) + field(runners, 2) +
            field(loop, 1) + rail)

def denma(course, no, number, name, sex, age, weight, jockey, trainer, prev, mid=None, now=None):
    tail = '#' + prev
    if mid:
        tail += '%' + mid
    if now:
        tail += '$' + now
    return (field(course, 2) + field(no, 2) + field(number, 2) + field(name.ljust(12), 12) +
            field(sex, 1) + field(age, 2) + field(weight, 3) + field(jockey, 3) +
            field(trainer, 3) + tail)

races = [
    # R1: no name (8 half-width blanks in qd3), newcomers, dirt 1800, inner loop, rail A.
    racename('NA', '091220', '01', ' ' * 8, '新馬', '馬齢 ', '/', '18', '02', '内', 'A '),
    # R2: a name of 10 characters cut to 8; G2 stays G2 over the open class.
    racename('NA', '091220', '02', 'ホープフルステー', 'Ｇ２', '別定 ', '*', '20', '02', '外', 'A1'),
    # R3: a 4-character name filled with full-width blanks; G1.
    racename('NA', '091220', '03', '有馬記念　　　　', 'Ｇ１', '定量 ', '*', '25', '01', '外', 'C '),
    # R4: jump race; class number 10; loop and rail codes outside the tables kept as delivered.
    racename('NA', '091220', '04', '中山大障害　　　', '10', 'ハンデ', '\\', '41', '01', '2', '9'),
]
races_qd2 = list(races)
races_qd2[0] = races[0].replace(' ' * 8, '　' * 8)

card = [
    denma('NA', '01', '05', 'ホクトベガ', '牝', '02', '540', 'ヨコヤ', 'サカイ',
          '美坂路５３．２－３８．５－１２．７馬なり余力', None,
          '美南Ｗ６７．０－５２．１－３８．９－１２．８一杯４'),
    denma('NA', '01', '12', 'アイネスフウジン', '牡', '02', '550', 'ナカノ', 'カモシ',
          '#', '坂路中心の調整', None),
    denma('NA', '02', '01', 'オグリキャップ', 'せ', '05', '570', 'タケユ', 'セガワ',
          '栗ＣＷ８２．１－６６．３－５１．８－３８．２－１２．０強め', '間隔詰まり軽め',
          '栗坂路５２．８－３８．０－２４．５－１２．２馬なり５'),
    denma('NA', '02', '02', 'トウカイテイオー', '牡', '04', '560', 'アンドウ'[:3], 'マツモ',
          '栗坂路５４．０－３９．０－２５．０－１２．５馬なり'),
    # A previous report of fewer than five characters counts as none.
    denma('NA', '03', '07', 'ドリームジャーニー', '牡', '05', '570', 'イケゾ', 'イケエ',
          '#', None, '栗坂路５１．５－３７．２－２４．４－１２．３一杯５'),
    denma('NA', '04', '03', 'メジロパーマー', '牡', '08', '600', 'タナベ', 'オオク', '#'),
]

def write(name, lines, gap):
    with open(name, 'wb') as f:
        for line in lines:
            f.write((line + '\r\n' + ('\r\n' if gap else '')).encode('cp932'))

write('RACENAME_qd3.BAS', races, False)
write('RACENAME_qd2.BAS', races_qd2, False)
write('DENMA.BAS', card, True)
