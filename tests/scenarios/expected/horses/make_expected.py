#!/usr/bin/env python3
"""The horse files of the horse data and results import scenarios, set down field by field from
the record layouts for the meeting days of tests/import/scenario_meetings.cpp.

Writes the registered horses the merge and results scenarios start from (into their data
folders) and the UDATA.BAS and UID.BAS each import must leave (here). Run it here to remake them."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, '..', '..', 'data')
EMPTY = '?' * 80


def pad(text, width):
    assert len(text) <= width, (text, width)
    return text + ' ' * (width - len(text))


def exact(text, width):
    assert len(text) == width, (text, width)
    return text


def slot(course, date, surface, dist, time, weight, early, finish, field, number, last3f, going,
         body, rival, margin, index, jockey, cls, pace, extra, short, late, path, pop):
    s = (exact(course, 2) + exact(date, 7) + exact(surface, 1) + exact(dist, 2) + exact(time, 4) +
         exact(weight, 3) + exact(early, 2) + exact(finish, 2) + exact(field, 2) +
         exact(number, 2) + exact(last3f, 3) + exact(going, 1) + exact(body, 3) + pad(rival, 10) +
         exact(margin, 4) + exact(index, 4) + exact(jockey, 3) + exact(cls, 1) + exact(pace, 1) +
         exact(extra, 3) + exact(short, 4) + exact(late, 2) + exact(path, 1) + exact(pop, 2) +
         '$' * 11)
    return exact(s, 80)


def provisional(name, sire, dam, damsire, sex, coat, birth):
    """The header of a horse as the import writes it."""
    return exact('--------' + pad(name, 12) + pad(sire, 12) + pad(dam, 12) + pad(damsire, 12) +
                 sex + '.' + coat + birth + '*' * 15 + 'Y' + birth, 80)


def computed(counts, name, apts, overall, turf, dirt, birth):
    """The header of a horse after a recomputation."""
    return exact(counts + pad(name, 12) + ''.join(apts) + '*' * 14 + overall + ' ' + turf + ' ' +
                 dirt + ' Y' + birth, 80)


def record(header, slots):
    slots = slots + [EMPTY] * (10 - len(slots))
    return exact(header + ''.join(slots), 880)


def id_line(header, trainer, graded):
    return exact(header[8:62] + exact(trainer, 3) + graded + '*' * 22, 80)


def write(path, lines):
    with open(path, 'wb') as f:
        for line in lines:
            f.write((line + '\r\n').encode('cp932'))


def read(path):
    with open(path, 'rb') as f:
        return f.read()


# ---- First import, 2009-12-20, into the basic folder's UDATA.BAS (アレナリア, テストホース) ----

buena_header = provisional('ブエナビスタ', 'スペシャルウィーク', 'ビワハイジ', 'カーリアン', '1', '04', '06')
buena = record(buena_header, [
    # G1 (kind 1, grade 0): "A"; margin 025 capped to 020.
    slot('TO', '0911.29', '*', '24', '2225', '550', '12', '03', '18', '06', '332', '0', '448',
         'ウオッカ', '020 ', '****', 'ヨコヤ', 'A', 'M', '012', 'ジャパン', '05', '2', '01'),
    # Graded without a grade digit: "G"; margin 150 is 000; corners 45 and 52 are 05 and 12.
    slot('KY', '0911.15', '*', '22', '2143', '540', '05', '03', '18', '03', '329', '1', '446',
         'クィーンスプマンテ', '000 ', '****', 'ヨコヤ', 'G', 'H', '000', 'エリザベ', '12', '4', '01'),
    # Overseas "61": 外A; special race: "S"; early corner 00 takes the other one; no short name.
    slot('外A', '0910.04', '*', '24', '2266', '545', '07', '04', '19', '10', '355', '3', '450',
         'シーザスターズ', '005 ', '****', 'ヨコヤ', 'S', 'S', '000', '＊＊＊＊', '08', '1', '02'),
    # Local "12": 地A; dirt; G3: "C"; a pace code outside the table kept.
    slot('地A', '0908.16', '/', '18', '1515', '550', '03', '01', '14', '01', '360', '2', '452',
         'ヒカルアマランサス', '000 ', '****', 'アンド', 'C', '5', '000', 'クイーン', '02', '0', '01'),
    # Did not finish (abnormality 40, time 0): four backslashes and the other finishing place.
    slot('NA', '0906.07', '*', '18', '\\\\\\\\', '550', '05', '16', '16', '08', '000', '0', '450',
         'レッドアゲート', '000 ', '****', 'アンド', 'B', 'M', '000', '中山牝馬', '00', '0', '01'),
])
are_header = provisional('アレ', 'クロフネ', 'アレナリア', 'サンデーサイレンス', '0', '07', '07')
are_jump = slot('HK', '0907.12', '\\', '29', '3059', '600', '01', '09', '12', '12', '399', '1',
                '470', 'ヨクヨク', '020 ', '****', 'ニシタ', '4', '3', '000', '函館Ｊ ', '40', '3', '12')
are = record(are_header, [are_jump])
hokuto_header = provisional('ホクトベガ', 'ナグルスキー', 'タケノファルコン', 'フィリップオブスペイン', '1', '03', '06')
hokuto_november = slot('NA', '0911.01', '/', '18', '1524', '540', '02', '02', '16', '04', '381',
                       '0', '462', 'ダート', '002 ', '****', 'カトウ', '0', 'M', '000', '＊＊＊＊',
                       '02', '1', '03')
hokuto_turquoise = slot('CH', '0912.06', '*', '16', '1337', '530', '04', '01', '16', '02', '340',
                        '0', '460', 'セカンド', '001 ', '****', 'カトウ', 'C', 'H', '000', 'ターコイ',
                        '03', '2', '05')
shinzan_header = provisional('シンザン', 'ヒンドスタン', 'ハヤノボリ', 'ハヤタケ', '0', '03', '06')

first_horses = [
    buena,
    are,
    record(hokuto_header, [hokuto_november]),
    # Delivered twice: added twice.
    record(hokuto_header, [hokuto_turquoise, hokuto_november]),
    record(shinzan_header, []),
]
basic = read(os.path.join(DATA, 'basic', 'UDATA.BAS'))
os.makedirs(os.path.join(HERE, 'first'), exist_ok=True)
with open(os.path.join(HERE, 'first', 'UDATA.BAS'), 'wb') as f:
    f.write(basic + b''.join((r + '\r\n').encode('cp932') for r in first_horses))
write(os.path.join(HERE, 'first', 'UID.BAS'), [
    id_line(buena_header, 'マツダ', '1'),
    id_line(are_header, 'フジサ', '0'),
    # One IdRecord for the horse delivered twice: the second delivery's, with its G3 run.
    id_line(hokuto_header, 'ナカノ', '1'),
    id_line(shinzan_header, 'タケダ', '0'),
])

# ---- Registered horses of the merge and results scenarios ----


def old_run(course, date, index, rival='ライバル', cls='S'):
    return slot(course, date, '*', '16', '1340', '560', '03', '02', '16', '05', '341', '0', '480',
                rival, '003 ', index, 'タケユ', cls, 'M', '000', '登録済 ', '02', '0', '01')


arenaria = record(computed('12*10/ 2', 'アレナリア', [' 998', '1005', ' 987', ' 950', '1001', ' 990', '1003'],
                           '1012', '1008', ' 955', '06'),
                  [old_run('TO', '0911.29', '1012')])
vodka_old = [old_run('NA', '0912.05', '1020'), old_run('TO', '0911.20', '1031'),
             old_run('KY', '0910.10', '1008')]
vodka = record(computed(' 3* 3/ 0', 'ウオッカ', ['1010'] * 7, '1031', '1031', '   0', '04'), vodka_old)
daiwa_dates = ['0912.19', '0912.05', '0911.21', '0911.07', '0910.24', '0910.10', '0909.26',
               '0909.12', '0908.29', '0908.15']
daiwa_old = [old_run('NA', d, '1000') for d in daiwa_dates]
daiwa = record(computed('10*10/ 0', 'ダイワスカーレット', ['1000'] * 7, '1000', '1000', '   0', '04'),
               daiwa_old)
king_old = [old_run('TO', '0405.30', ' 998'), old_run('TO', '0404.18', ' 990'),
            old_run('NA', '0403.20', ' 980')]
king = record(computed(' 3* 3/ 0', 'キングカメハメハ', [' 990'] * 7, ' 998', ' 998', '   0', '01'),
              king_old)


def registered_id(name, birth, graded):
    return exact(pad(name, 12) + pad('チチ', 12) + pad('ハハ', 12) + pad('ハハノチチ', 12) +
                 '0.03' + birth + 'スミイ' + graded + '*' * 22, 80)


os.makedirs(os.path.join(DATA, 'horses_merge'), exist_ok=True)
write(os.path.join(DATA, 'horses_merge', 'UDATA.BAS'), [arenaria, vodka, daiwa, king])
# The scenario adds enough IdRecords of horses born in 93 to take the file past 19000.
merge_ids = [registered_id('アレナリア', '06', '1'), registered_id('ウオッカ', '04', '1'),
             registered_id('ダイワスカーレット', '04', '1'), registered_id('キングカメハメハ', '01', '1'),
             registered_id('オールドホース', '93', '1'), registered_id('ロクサイ', '01', '0')]
write(os.path.join(DATA, 'horses_merge', 'UID.BAS'), merge_ids)

# ---- Merge import, 2010-01-10 ----


def delivered(course, date, margin, cls='0'):
    return slot(course, date, '*', '16', '1340', '560', '03', '02', '16', '05', '341', '0', '480',
                'ライバル', margin, '****', 'タケユ', cls, 'M', '000', 'テスト ', '02', '0', '01')


vodka_header = provisional('ウオッカ', 'タニノギムレット', 'タニノシスター', 'ルション', '1', '03', '04')
daiwa_header = provisional('ダイワスカーレット', 'アグネスタキオン', 'スカーレットブーケ', 'ノーザンテースト', '1', '01', '04')
king_header = provisional('キングカメハメハ', 'キングマンボ', 'マンファス', 'ラストタイクーン', '0', '03', '01')
are_merge = record(are_header, [delivered('HK', '0907.12', '005 ')])
merge_horses = [
    arenaria,
    # Delivered back to 0911.20: the horse's own 0912.05 and 0911.20 give way, 0910.10 follows.
    record(vodka_header, [delivered('NA', '0912.27', '020 ', 'A'), delivered('TO', '0911.20', '003 '),
                          vodka_old[2]]),
    # Five delivered back to 0912.05, then the five newest of the eight older runs.
    record(daiwa_header, [delivered('NA', '0912.27', '000 '), delivered('NA', '0912.20', '001 '),
                          delivered('HA', '0912.13', '002 '), delivered('HA', '0912.12', '003 '),
                          delivered('KY', '0912.05', '004 ')] + daiwa_old[2:7]),
    # Delivered without runs: every run kept.
    record(king_header, king_old),
    # アレ is not アレナリア.
    are_merge,
]
os.makedirs(os.path.join(HERE, 'merge'), exist_ok=True)
write(os.path.join(HERE, 'merge', 'UDATA.BAS'), merge_horses)
write(os.path.join(HERE, 'merge', 'UID.BAS'), [
    merge_ids[0],
    id_line(vodka_header, 'スミイ', '1'),
    id_line(daiwa_header, 'マツダ', '0'),
    id_line(king_header, 'マツダ', '0'),
    id_line(are_header, 'フジサ', '0'),
])

# ---- Results import, 2009-12-27 ----

buena_registered = record(
    computed(' 2* 2/ 0', 'ブエナビスタ', ['1020'] * 7, '1025', '1025', '   0', '06'),
    [old_run('TO', '0911.29', '1025'), old_run('KY', '0911.15', '1020')])
vodka_result_registered = record(
    computed(' 2* 2/ 0', 'ウオッカ', ['1010'] * 7, '1031', '1031', '   0', '04'),
    [old_run('NA', '0912.27', '1031'), old_run('TO', '0911.20', '1020')])
# Its name field ends in a full-width blank where the results line has half-width ones.
mitou = record(computed(' 1* 1/ 0', 'ミトウロク　', ['1000'] * 7, '1000', '1000', '   0', '07'),
               [old_run('NA', '0911.01', '1000')])
results_registered = [buena_registered, vodka_result_registered, daiwa, arenaria, king, mitou]
os.makedirs(os.path.join(DATA, 'results'), exist_ok=True)
write(os.path.join(DATA, 'results', 'UDATA.BAS'), results_registered)


def push(rec, new_slot):
    return rec[:80] + new_slot + rec[80:800]


# The winner of the named race (no grade: "S") gets the second's name as rival.
buena_result = slot('NA', '0912.27', '*', '20', '2015', '550', '05', '01', '03', '01', '340', '0',
                    '452', 'ウオッカ', '000 ', '****', 'ヨコヤ', 'S', 'M', '000', 'ホープ ', '04', '2', '01')
# The second of the unnamed race gets the winner's name; its early corner 00 takes the other.
daiwa_result = slot('NA', '0912.27', '/', '18', '1527', '560', '03', '02', '03', '02', '362', '2',
                    '494', 'ウイナーズサークル', '002 ', '****', 'アンド', ' ', 'H', '007', '＊＊＊＊', '02', '1', '04')
os.makedirs(os.path.join(HERE, 'results'), exist_ok=True)
write(os.path.join(HERE, 'results', 'UDATA.BAS'), [
    push(buena_registered, buena_result),
    vodka_result_registered,  # its result is not newer than its slot 1
    push(daiwa, daiwa_result),  # slot 10 dropped
    arenaria,  # its race's results line is too short to hold a race
    king,  # no finishing place
    mitou,  # the name field differs in its filler
])
