# The CSV turvane-cli export writes, read back by Python's csv module as a spreadsheet would: the
# file starts with the byte-order mark and ends its rows with CR LF, and every horse name of
# UDATA.BAS (the fixture's hold a comma and a quote) comes back as it stands in the file.
# Usage: python3 csv_round_trip.py [RUNNER...] TURVANE_CLI DATA_FOLDER WORK_FOLDER (a cross build's
# turvane-cli runs under its runner)
import csv
import os
import shutil
import subprocess
import sys

cli, (fixture, work) = sys.argv[1:-2], sys.argv[-2:]
# On a copy: even a reading command briefly takes the folder's lock file.
shutil.rmtree(work, ignore_errors=True)
data = os.path.join(work, 'data')
shutil.copytree(fixture, data)
out = os.path.join(work, 'horses.csv')
subprocess.run(cli + ['export', 'horses', '--data', data, '--out', out], check=True)

raw = open(out, 'rb').read()
assert raw.startswith(b'\xef\xbb\xbf'), 'no byte-order mark'
assert raw.count(b'\r\n') == raw.count(b'\n'), 'a row not ended by CR LF'

with open(os.path.join(data, 'UDATA.BAS'), 'rb') as f:
    names = [line.decode('cp932')[8:20].rstrip(' ') for line in f.read().split(b'\r\n') if line]
with open(out, encoding='utf-8-sig', newline='') as f:
    rows = list(csv.reader(f))
assert rows[0][0] == '馬名', rows[0]
read_back = [row[0] for row in rows[1:]]
assert read_back == names, (read_back, names)
assert any(',' in n for n in names) and any('"' in n for n in names), names
print('round trip of', len(names), 'names')
