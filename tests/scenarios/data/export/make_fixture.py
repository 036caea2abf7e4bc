# Makes the files of this folder: a small database for the CSV export. Two computed horses whose
# names hold a comma and a quote, one provisional horse straight from an import, their ID records,
# three course data rows (one day without a dirt standard) and two notes. Run it with python3 from
# anywhere; it rewrites the files beside it.
import os
out = os.path.dirname(os.path.abspath(__file__))

def pad(s, n, fill=' '):
    return (s + fill * n)[:n]

def slot(course, date, surface, dist, index, finish='03', field=16, time='1345', last3f='345',
         going='0', margin='005 ', short='＊＊＊＊', klass='A', pop='03'):
    s = (course + date + surface + '%02d' % dist + time + '560' + '05' + finish + '%02d' % field +
         '05' + last3f + going + '480' + pad('ライバルホース', 10) + margin + index + '武豊　' +
         klass + 'M' + '000' + short + '05' + '2' + pop + '$' * 11)
    assert len(s) == 80, (len(s), s)
    return s

EMPTY = '?' * 80

def computed(name, overall, turf, dirt, runs, yy):
    turf_runs = sum(1 for r in runs if r[9] == '*')
    dirt_runs = sum(1 for r in runs if r[9] == '/')
    apts = (' 990', ' 995', '   0', ' 970', '1000', ' 995', ' 990')
    head = ('%2d*%2d/%2d' % (turf_runs + dirt_runs, turf_runs, dirt_runs) + pad(name, 12) +
            ''.join(apts) + '*' * 14 + overall + ' ' + turf + ' ' + dirt + ' Y' + yy)
    assert len(head) == 80, (len(head), head)
    return head + ''.join(runs + [EMPTY] * (10 - len(runs)))

def provisional(name, runs, yy):
    head = ('--------' + pad(name, 12) + pad('ソノチチ', 12) + pad('ソノハハ', 12) +
            pad('ハハノチチ', 12) + '1.03' + yy + '*' * 15 + 'Y' + yy)
    assert len(head) == 80, (len(head), head)
    return head + ''.join(runs + [EMPTY] * (10 - len(runs)))

def id_record(name, sire, dam, sex, yy, trainer):
    s = (pad(name, 12) + pad(sire, 12) + pad(dam, 12) + pad('ハハノチチ', 12) + sex + '.03' + yy +
         pad(trainer, 3) + '0' + '*' * 22)
    assert len(s) == 80, (len(s), s)
    return s

horses = [
    computed('ア,イ', '1008', '1012', ' 987', [
        slot('TO', '0911.29', '*', 24, '1012', finish='01', time='2245', short='ジャパン',
             klass='G', pop='01', margin='002 '),
        slot('NA', '0910.10', '/', 18, ' 987', going='2', time='1523', last3f='372'),
        slot('KY', '0909.05', '*', 16, '----', finish='12', time='\\\\\\\\'),
        slot('NA', '0908.01', '\\', 30, '1001', time='3215'),
    ], '06'),
    computed('ウ"エ', ' 950', '   0', ' 950', [
        slot('地A', '0912.01', '/', 14, ' 950', finish='02', field=12, pop='？？'),
    ], '07'),
    provisional('テストホース', [slot('HA', '0912.05', '*', 20, '****')], '07'),
]
ids = [
    id_record('ア,イ', 'サンデーサイレンス', 'ハハ', '0', '06', 'フジワ'),
    id_record('ウ"エ', 'チチ', 'ハハ"ノ', '1', '07', 'イトウ'),
]
course_data = ['0911.29TO 58.27 59.50', '0912.05HA 57.10 00.00', '0912.05NA 56.00 60.12']
notes = [
    pad('ア,イ', 15) + '0911.29 G*24TO ' + '直線で外から鋭く伸びた、次走も "注目"',
    pad('ウ"エ', 15) + '0912.01  /14地A 短評なし',
]

def write(name, lines):
    with open(os.path.join(out, name), 'wb') as f:
        f.write(''.join(line + '\r\n' for line in lines).encode('cp932'))

write('UDATA.BAS', horses)
write('UID.BAS', ids)
write('CD01.BAS', course_data)
write('DHDATA.BAS', notes)
