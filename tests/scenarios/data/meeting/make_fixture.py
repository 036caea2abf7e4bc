# Makes the files of this folder: a meeting at NA on 0912.12 whose race card files (RACENAME.BAS,
# DENMA.BAS) were written by an earlier meeting import, with the runners' records, ID records and a
# notebook line. Run it with python3 from anywhere; it rewrites the files beside it.
import os
import shutil
out = os.path.dirname(os.path.abspath(__file__))

def pad(s, n, fill=' '):
    return (s + fill * n)[:n]

def slot(course, date, surface, dist, index, early='05', finish='03', field=16, number=5,
         late='05', margin='005 ', short='＊＊＊＊', time='1345', weight='560', jockey='武豊　',
         rival='ライバルホース', klass='A', pace='M', going='0', body='480', last3f='345',
         path='2', pop='03'):
    s = (course + date + surface + '%02d' % dist + time + weight + early + finish +
         '%02d' % field + '%02d' % number + last3f + going + body + pad(rival, 10) + margin +
         index + jockey + klass + pace + '000' + short + late + path + pop + '$' * 11)
    assert len(s) == 80, (len(s), s)
    return s

EMPTY = '?' * 80

def horse(name, overall, turf, dirt, runs, apts=(' 990', ' 995', ' 980', ' 970', '1000', ' 995', ' 990'),
          provisional=False):
    turf_runs = sum(1 for r in runs if r[9] == '*')
    dirt_runs = sum(1 for r in runs if r[9] == '/')
    if provisional:
        head = '--------' + pad(name, 12) + pad('ソノチチ', 12) + pad('ソノハハ', 12) + pad('ハハノチチ', 12) + '0.0307' + '*' * 15 + 'Y07'
    else:
        head = ('%2d*%2d/%2d' % (turf_runs + dirt_runs, turf_runs, dirt_runs) + pad(name, 12) +
                ''.join(apts) + '*' * 14 + overall + ' ' + turf + ' ' + dirt + ' Y05')
    assert len(head) == 80, (len(head), head)
    slots = runs + [EMPTY] * (10 - len(runs))
    return head + ''.join(slots)

H = []
H.append(horse('サクラノヒカリ', '1025', '1025', '   0', [
    slot('NA', '0911.22', '*', 16, '1038', early='03', finish='01', late='02', short='ＮＨＫマ', margin='002 '),
    slot('TO', '0910.25', '*', 16, '1022', early='04', finish='02', late='03'),
    slot('NA', '0909.19', '*', 18, '1015', early='05', finish='03', late='04'),
    slot('HA', '0906.14', '*', 16, '1010', early='03', finish='02', late='03'),
    slot('NA', '0904.11', '*', 14, '1005', early='06', finish='04', late='05')]))
H.append(horse('ミナミノカゼ', '1010', '1010', ' 990', [
    slot('KY', '0911.08', '*', 16, '1005', early='08', finish='04', late='06', short='ＮＨＫマ'),
    slot('NA', '0910.11', '*', 16, '1012', early='07', finish='02', late='05'),
    slot('NI', '0908.16', '*', 18, ' 998', early='09', finish='05', late='07'),
    slot('HA', '0906.28', '/', 17, ' 990', early='06', finish='06', late='06'),
    slot('TO', '0905.10', '*', 16, ' 995', early='10', finish='07', late='08')]))
H.append(horse('ヤマノツバサ', ' 998', ' 998', '   0', [
    slot('TO', '0905.03', '*', 16, '1000', early='02', finish='03', late='02'),
    slot('NA', '0904.05', '*', 16, ' 995', early='02', finish='04', late='03'),
    slot('TO', '0902.15', '*', 14, ' 990', early='01', finish='05', late='02')]))
H.append(horse('ウミヲコエテ', '1004', '1004', '   0', [
    slot('外A', '0910.04', '*', 24, '1010', early='05', finish='06', field=18, late='05'),
    slot('SP', '0908.23', '*', 20, '1000', early='04', finish='02', late='03'),
    slot('HK', '0907.26', '*', 18, ' 995', early='05', finish='03', late='04')]))
H.append(horse('オイコミノオウ', ' 988', ' 988', '   0', [
    slot('NA', '0911.29', '*', 16, ' 992', early='14', finish='03', late='12', margin='004 '),
    slot('TO', '0911.01', '*', 16, ' 985', early='15', finish='05', late='13'),
    slot('NA', '0910.04', '*', 16, ' 984', early='13', finish='04', late='11'),
    slot('NI', '0909.06', '*', 16, ' 975', early='16', finish='08', late='14')]))
H.append(horse('ヒサビサノデバン', '1002', '1002', '   0', [
    slot('NA', '0811.09', '*', 16, '1010', early='04', finish='02', late='03'),
    slot('TO', '0810.12', '*', 16, '1005', early='05', finish='03', late='04'),
    slot('NA', '0809.14', '*', 16, '1000', early='03', finish='03', late='03')]))
H.append(horse('アタラシイカオ', '', '', '', [
    slot('NA', '0911.28', '*', 16, '****', early='06', finish='01', field=12, late='04'),
    slot('TO', '0910.31', '*', 14, '****', early='08', finish='03', field=14, late='06')],
    provisional=True))
H.append(horse('ハナノミチ', ' 996', ' 996', ' 985', [
    slot('NA', '0911.15', '*', 16, ' 990', early='06', finish='06', late='07', short='ＮＨＫマ'),
    slot('NA', '0910.18', '*', 16, ' 998', early='05', finish='04', late='05'),
    slot('TO', '0909.27', '/', 16, ' 985', early='07', finish='05', late='07'),
    slot('NA', '0908.09', '*', 18, ' 994', early='06', finish='05', late='06'),
    slot('KY', '0906.07', '*', 16, ' 992', early='05', finish='04', late='05')]))
H.append(horse('ホシノキラメキ', '1006', '1006', '   0', [
    slot('TO', '0911.15', '*', 16, '1001', early='02', finish='03', late='02'),
    slot('NA', '0910.18', '*', 16, '1008', early='01', finish='01', late='01', margin='003 '),
    slot('NA', '0909.20', '*', 16, '1003', early='02', finish='02', late='02'),
    slot('TO', '0908.02', '*', 16, '1000', early='03', finish='04', late='03')]))
# The dirt sprint.
H.append(horse('スナアラシ', '1008', '   0', '1008', [
    slot('NA', '0911.21', '/', 12, '1012', early='02', finish='01', late='02', margin='004 '),
    slot('TO', '0910.24', '/', 14, '1004', early='03', finish='02', late='03'),
    slot('NA', '0909.05', '/', 12, '1006', early='02', finish='02', late='02')]))
H.append(horse('ダートノオウジャ', ' 995', '   0', ' 995', [
    slot('NA', '0911.14', '/', 12, ' 998', early='06', finish='03', late='04'),
    slot('HA', '0910.17', '/', 12, ' 990', early='07', finish='04', late='05'),
    slot('NA', '0909.12', '/', 14, ' 993', early='05', finish='03', late='04')]))
H.append(horse('シバカラダート', ' 990', ' 992', ' 980', [
    slot('NA', '0911.07', '/', 12, ' 982', early='04', finish='05', late='05'),
    slot('TO', '0910.10', '*', 14, ' 992', early='05', finish='04', late='05'),
    slot('NA', '0908.29', '/', 12, ' 978', early='03', finish='06', late='04')]))

for h in H:
    assert len(h) == 880, len(h)

def write(name, lines):
    with open(os.path.join(out, name), 'wb') as f:
        for l in lines:
            f.write(l.encode('cp932') + b'\r\n')

write('UDATA.BAS', H)

def idrec(name, trainer='国枝　', sex='0', coat='03', born='05', sire='ブラックタイド'):
    r = pad(name, 12) + pad(sire, 12) + pad('ハハウマ', 12) + pad('ハハノチチ', 12) + sex + '.' + coat + born + trainer + '0' + '*' * 22
    assert len(r) == 80
    return r

names = ['サクラノヒカリ', 'ミナミノカゼ', 'ヤマノツバサ', 'オイコミノオウ', 'ヒサビサノデバン',
         'アタラシイカオ', 'ハナノミチ', 'ホシノキラメキ', 'スナアラシ', 'ダートノオウジャ', 'シバカラダート']
# ウミヲコエテ has no ID record: the race card leaves its pedigree blank.
write('UID.BAS', [idrec(n, sex=str(i % 3)) for i, n in enumerate(names)])

def race(no, name, klass, surface, dist, runners, loop='外', rail='B '):
    r = 'NA' + '091212' + no + pad(name, 8, '　') + klass + '別定 ' + surface + '%02d' % dist + '%02d' % runners + loop + rail
    return r

write('RACENAME.BAS', [
    race('02', '障害未勝', '未勝', '\\', 30, 8),
    race('03', '２歳新馬', '新馬', '*', 16, 12),
    race('05', 'ターコイズ', 'OP', '*', 16, 10),
    race('09', '３歳上', '10', '/', 12, 4, loop='内', rail='  '),
])

def card(no, num, name, weight='560', jockey='武豊　', training='#坂路で軽め　馬なり3%ウッドで一杯に追う4$併せ馬で先着　動き上々2'):
    return 'NA' + no + '%02d' % num + pad(name, 12) + '牡04' + weight + jockey + '国枝　' + training

race5 = [('サクラノヒカリ', '570', 'ルメー'), ('ミナミノカゼ', '560', '川田将'), ('ヤマノツバサ', '560', '横山武'),
         ('ウミヲコエテ', '560', '戸崎圭'), ('オイコミノオウ', '560', '松山弘'), ('ヒサビサノデバン', '560', '幸英明'),
         ('アタラシイカオ', '550', '岩田望'), ('ハナノミチ', '545', '坂井瑠'), ('ホシノキラメキ', '560', '武豊　'),
         ('ミトウロクバ', '560', '北村友')]
race9 = [('スナアラシ', '570', '鮫島克'), ('ダートノオウジャ', '560', '西村淳'), ('シバカラダート', '565', '菅原明'),
         ('ミトウロクダート', '560', '田辺裕')]
lines = []
for i, (n, w, j) in enumerate(race5):
    lines += [card('05', i + 1, n, w, j), '']
for i, (n, w, j) in enumerate(race9):
    lines += [card('09', i + 1, n, w, j), '']
write('DENMA.BAS', lines)

write('DHDATA.BAS', ['ミナミノカゼ         0911.08 A*16KY 直線で前が壁　次走注目'])


shutil.copy(os.path.join(out, '..', 'basic', 'CD01.BAS'), out)
open(os.path.join(out, 'qel_den1.qd3'), 'wb').close()

