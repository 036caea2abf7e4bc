#!/usr/bin/env python3
"""Writes the lookup fixture: three horses (two sharing a prefix), their ID lines (one horse with
two, the later one winning), notebook lines and a picture. Run it here to remake the files."""

def pad(s, n, fill=' '):
    return (s + fill * n)[:n]

def header(counts, name, apts, overall, turf, dirt, birth):
    h = counts + pad(name, 12) + ''.join(apts) + '*' * 14 + overall + ' ' + turf + ' ' + dirt + ' Y' + birth
    assert len(h) == 80, len(h)
    return h

def slot(course, date, surface, dist, time, weight, early, finish, field, number, last3f, going,
         body, rival, margin, index, jockey, cls, pace, short, late, path, pop):
    short = pad(short, 4, '　') if short != '＊＊＊＊' else short
    s = (course + date + surface + dist + time + weight + early + finish + field + number + last3f +
         going + body + pad(rival, 10) + margin + index + pad(jockey, 3) + cls + pace + '000' + short + late +
         path + pop + '$' * 11)
    assert len(s) == 80, (len(s), s)
    return s

EMPTY = '?' * 80
runs_a = [
    slot('TO', '0911.29', '*', '24', '2245', '570', '03', '01', '18', '07', '345', '0', '480',
         'ライバルホース', '012 ', '1012', 'ヨコヤ', 'A', 'M', 'ジャパ', '02', '1', '01'),
    slot('地1', '0910.10', '/', '16', '1392', '550', '05', '03', '12', '11', '371', '2', '476',
         'チホウノウマ', '150 ', ' 987', 'ウチダ', 'Ｓ', 'H', '＊＊＊＊', '？？', '3', '04'),
    slot('外2', '0905.31', '*', '20', '2010', '560', '10', '08', '16', '02', '352', '3', '478',
         'カイガイ', '005 ', '----', 'タケユ', '2', 'S', 'ダービ', '09', '2', '10'),
]
alena = header('12*10/ 2', 'アレナリア', [' 998', '1005', ' 987', ' 950', '1001', ' 990', '1003'],
               '1012', '1008', ' 955', '06') + ''.join(runs_a) + EMPTY * 7
are = header(' 1* 1/ 0', 'アレ', ['   0'] * 7, ' 900', ' 900', '   0', '07') + runs_a[2] + EMPTY * 9
test = header('--------'[:8], 'テストホース', ['****'] * 7, '****', '****', '****', '07')
test = '--------' + pad('テストホース', 12) + pad('シンボリ', 12) + pad('テスト', 12) + pad('ミスター', 12) + '0.0307' + '*' * 15 + 'Y07' + EMPTY * 10
records = [alena, are, test]
open('UDATA.BAS', 'wb').write(''.join(r + '\r\n' for r in records).encode('cp932'))

def id_line(name, sire, dam, damsire, sex, coat, birth, trainer, graded):
    s = pad(name, 12) + pad(sire, 12) + pad(dam, 12) + pad(damsire, 12) + sex + '.' + coat + birth + pad(trainer, 3) + graded + '*' * 22
    assert len(s) == 80
    return s

ids = [
    id_line('アレナリア', 'ムカシノチチ', 'ムカシノハハ', 'ムカシノソフ', '1', '03', '06', 'フジワ', '1'),
    id_line('アレナリア', 'サンデーサイレンス', 'アレ', 'ノーザンテースト', '1', '04', '06', 'フジサ', '1'),
    id_line('アレ', 'ナリタ', 'ハハ', 'ソフ', '2', '11', '07', 'イトウ', '0'),
]
open('UID.BAS', 'wb').write(''.join(r + '\r\n' for r in ids).encode('cp932'))

notes = [
    pad('アレナリア', 9) + ' ' + '0911.29 東京芝2400 良  直線で外から鋭く伸びた。次走も注目。',
    pad('アレ', 9) + ' ' + '0905.31 海外     短評なし',
    pad('アレナリアス', 9) + ' ' + '0901.01 同じ9文字の別馬',
]
open('DHDATA.BAS', 'wb').write(''.join(r + '\r\n' for r in notes).encode('cp932'))
open('CD01.BAS', 'wb').write(b'0912.05TO 58.00 59.50\r\n')
open('qel_den1.qd3', 'wb').write(b'')
import os
os.makedirs('picture', exist_ok=True)
open('picture/アレナリア.jpg', 'wb').write(b'\xff\xd8\xff\xd9')
