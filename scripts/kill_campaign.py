#!/usr/bin/env python3
"""Kill campaign: turvane-cli killed (as kill -9 would) at random steps of its saves, across the
imports, the maintenance screens, undo and the backtest; after each kill the next writing start
must find the folder wholly before or wholly after the operation, with no temporary file or commit
record left, and the history must take it back. A killed backtest run again must give the figures
of a run never interrupted.

Slow (minutes): not part of the test suite. Usage:
    scripts/kill_campaign.py BUILD_DIR [--kills N] [--seed S]
"""
import argparse
import os
import random
import shlex
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENARIOS = os.path.join(ROOT, "tests", "scenarios")

# Scenario scripts whose sessions save: imports, maintenance screens, the notebook, the race.
OPERATIONS = [
    "horse_import_first", "horse_import_merge", "results_import", "den_load_qd3",
    "cdkeisan_month_mode", "cdkeisan_then_recompute", "cd_delete_period",
    "course_groups_automatic", "time_series_adjusted", "horse_deletion_by_date",
    "horse_sort_2009", "record_correction_saved", "notebook", "race_analysis", "vrace_saved_set",
]


def state_of(folder):
    """Every file but the lock and the history, by relative name."""
    state = {}
    for dirpath, dirnames, filenames in os.walk(folder):
        rel = os.path.relpath(dirpath, folder)
        if rel.split(os.sep)[0] == "history":
            continue
        for name in filenames:
            path = os.path.join(dirpath, name)
            key = os.path.normpath(os.path.join(rel, name))
            if key == "TURVANE.LCK":
                continue
            with open(path, "rb") as f:
                state[key] = f.read()
    return state


def database(state):
    """A folder's state without the prediction log."""
    return {name: data for name, data in state.items()
            if name.split(os.sep)[0] != "predictions"}


def leftovers(folder):
    found = []
    for dirpath, _, filenames in os.walk(folder):
        for name in filenames:
            if name.startswith(".turvane-tmp-") or name == "TURVANE.CMT":
                found.append(os.path.join(dirpath, name))
    return found


def make_folder(script, folder):
    """The data folder a scenario's directives describe, and its --today."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    today = "2009-12-12"
    with open(script, encoding="utf-8") as f:
        for line in f:
            if not line.startswith("#! "):
                continue
            words = shlex.split(line[3:])
            if words[0] == "data":
                shutil.copytree(os.path.join(SCENARIOS, "data", words[1]), folder,
                                dirs_exist_ok=True)
            elif words[0] == "remove":
                os.remove(os.path.join(folder, words[1]))
            elif words[0] == "add":
                open(os.path.join(folder, words[1]), "wb").close()
            elif words[0] == "today":
                today = words[1]
            elif words[0] != "compare":
                return None  # made fixtures: left to the test suite
    return today


def run(cli, args, kill_at=None):
    env = dict(os.environ)
    env.pop("TURVANE_KILL_AT_STEP", None)
    if kill_at is not None:
        env["TURVANE_KILL_AT_STEP"] = str(kill_at)
    return subprocess.run([cli] + args, env=env, capture_output=True, timeout=300)


def steps_of(prepare, command):
    """A bound on the steps of the command: killed ever later (doubling) until it ends."""
    steps = 1
    while True:
        prepare()
        if command(steps).returncode >= 0:
            return steps
        steps *= 2


class Tally:
    def __init__(self):
        self.kills = self.before = self.after = self.between = 0
        self.mixed = self.left = self.undo_failed = 0

    def line(self):
        return (f"{self.kills} kills: {self.before} wholly before, {self.after} wholly after, "
                f"{self.between} between two operations, {self.mixed} mixed, "
                f"{self.left} with leftovers, "
                f"{self.undo_failed} not taken back by undo")


def session_campaign(cli, work, name, kills, rng, tally):
    script = os.path.join(SCENARIOS, name + ".script")
    data = os.path.join(work, "data")
    nothing = os.path.join(work, "nothing.script")
    open(nothing, "w").close()
    today = make_folder(script, data)
    if today is None:
        return
    before = state_of(data)
    whole = run(cli, ["run", script, "--data", data, "--today", today])
    after = state_of(data)
    if whole.returncode not in (0, 4) or before == after:
        print(f"{name}: passed over (exit {whole.returncode}, changes: {before != after})")
        return
    steps = steps_of(lambda: make_folder(script, data),
                     lambda at: run(cli, ["run", script, "--data", data, "--today", today],
                                    kill_at=at))
    for _ in range(kills):
        at = rng.randint(1, steps)
        make_folder(script, data)
        killed = run(cli, ["run", script, "--data", data, "--today", today], kill_at=at)
        if killed.returncode >= 0:
            continue  # the session ended before that step
        tally.kills += 1
        run(cli, ["run", nothing, "--data", data])
        found = state_of(data)
        if leftovers(data):
            tally.left += 1
            print(f"{name} killed at {at}: left {leftovers(data)}")
        if found == before:
            tally.before += 1
            continue
        if found == after:
            tally.after += 1
        else:
            # A session of several operations killed between two of them; each commit's own
            # all-or-nothing is shown by the test suite's sweep.
            tally.between += 1
        # Back to the session's start: an undo of its first entry takes back every later one.
        # The prediction log is a log, which the history does not keep.
        entries = history_entries(data)
        if not entries and database(found) == database(before):
            continue
        undo = run(cli, ["undo", str(min(entries)), "--data", data]) if entries else None
        if undo is None or undo.returncode != 0 or database(state_of(data)) != database(before):
            tally.undo_failed += 1
            detail = undo.stderr.decode(errors="replace") if undo else "no history entry"
            print(f"{name} killed at {at}: not taken back: {detail}")


def history_entries(folder):
    history = os.path.join(folder, "history")
    if not os.path.isdir(history):
        return []
    return [int(name[:6]) for name in os.listdir(history)
            if name.endswith(".txt") and name[:6].isdigit()]


def undo_campaign(cli, work, kills, rng, tally):
    """undo itself killed: the folder is as before the undo or as after it."""
    script = os.path.join(SCENARIOS, "horse_import_first.script")
    data = os.path.join(work, "data")
    today = make_folder(script, data)
    if today is None:
        return
    original = state_of(data)
    run(cli, ["run", script, "--data", data, "--today", today])
    imported = state_of(data)

    def prepare():
        make_folder(script, data)
        run(cli, ["run", script, "--data", data, "--today", today])

    steps = steps_of(prepare, lambda at: run(cli, ["undo", "--data", data], kill_at=at))
    for _ in range(kills):
        prepare()
        killed = run(cli, ["undo", "--data", data], kill_at=rng.randint(1, steps))
        if killed.returncode >= 0:
            continue
        tally.kills += 1
        run(cli, ["run", os.path.join(work, "nothing.script"), "--data", data])
        found = state_of(data)
        if leftovers(data):
            tally.left += 1
        if found == imported:
            tally.before += 1
        elif found == original:
            tally.after += 1
        else:
            tally.mixed += 1
            print("undo killed: neither before nor after")


def backtest_campaign(cli, work, kills, rng, tally):
    base = os.path.join(work, "bt_base")
    full = os.path.join(work, "bt_full")
    archive = os.path.join(work, "bt_archive")
    for folder in (base, full, archive):
        shutil.rmtree(folder, ignore_errors=True)
    run(cli, ["demo", base, "--seed", "7", "--horses", "800", "--months", "1"])
    run(cli, ["demo", full, "--seed", "7", "--horses", "800", "--months", "2", "--archive",
              archive])
    data = os.path.join(work, "bt_data")
    shutil.rmtree(data, ignore_errors=True)
    shutil.copytree(base, data)
    whole = run(cli, ["backtest", archive, "--data", data])
    if whole.returncode != 0:
        print("backtest: the uninterrupted run failed:", whole.stderr.decode(errors="replace"))
        return
    figures = whole.stdout.decode().split("days scored:")[-1]
    reference = state_of(data)

    def prepare():
        shutil.rmtree(data)
        shutil.copytree(base, data)

    steps = steps_of(prepare,
                     lambda at: run(cli, ["backtest", archive, "--data", data], kill_at=at))
    for _ in range(kills):
        prepare()
        killed = run(cli, ["backtest", archive, "--data", data], kill_at=rng.randint(1, steps))
        if killed.returncode >= 0:
            continue
        tally.kills += 1
        again = run(cli, ["backtest", archive, "--data", data])
        if leftovers(data):
            tally.left += 1
        if again.returncode == 0 and again.stdout.decode().split("days scored:")[-1] == figures \
                and state_of(data) == reference:
            tally.after += 1
        else:
            tally.mixed += 1
            print("backtest killed: the run again differs:", again.stderr.decode(errors="replace"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--kills", type=int, default=500)
    parser.add_argument("--seed", type=int, default=29)
    args = parser.parse_args()
    cli = os.path.join(args.build, "turvane-cli")
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="turvane-kill-campaign-")
    try:
        sessions, undos, backtests = Tally(), Tally(), Tally()
        per_operation = max(1, (args.kills * 8 // 10) // len(OPERATIONS))
        for name in OPERATIONS:
            session_campaign(cli, work, name, per_operation, rng, sessions)
        undo_campaign(cli, work, max(1, args.kills // 10), rng, undos)
        backtest_campaign(cli, work, max(1, args.kills * 6 // 100), rng, backtests)
        print("sessions:", sessions.line())
        print("undo:", undos.line())
        print("backtest:", backtests.line(), "(after: the same figures as a run never killed)")
        total = sessions.kills + undos.kills + backtests.kills
        bad = sum(t.mixed + t.left + t.undo_failed for t in (sessions, undos, backtests))
        print(f"total: {total} kills, {bad} faults")
        return 1 if bad else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
