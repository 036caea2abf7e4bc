# Makes the files of this folder, laid over the meeting folder for the virtual race: the horse
# file of the meeting with one more horse whose turf index is exactly 950, and a saved runner set
# with a line that begins with a blank. Run it with python3 from anywhere.
import os
out = os.path.dirname(os.path.abspath(__file__))
meeting = os.path.join(out, '..', 'meeting')

with open(os.path.join(meeting, 'UDATA.BAS'), 'rb') as f:
    records = f.read().decode('cp932').split('\r\n')[:-1]
last = records[-1]
assert last[8:20].rstrip() == 'ユキノマチ'
slow = last[:8] + 'ヒクイウマ'.ljust(12) + last[20:62] + ' 950  950  940' + last[76:]
assert len(slow) == len(last)
records.append(slow)
with open(os.path.join(out, 'UDATA.BAS'), 'wb') as f:
    f.write(''.join(r + '\r\n' for r in records).encode('cp932'))

names = ['ユキノツバサ', 'カゼノウタ', ' メモ：この行は読まない', 'ヒクイウマ', 'ホシゾラ', '',
         'アカツキ', 'ミカヅキ']
with open(os.path.join(out, 'REG1.BAS'), 'wb') as f:
    f.write(''.join(n + '\r\n' for n in names).encode('cp932'))
