"""tools/balance end to end: a tiny grid swept on local cores and checked against its own
JSON lines, the same sweep fanned out through GNU parallel's ssh path to two "workers" on
a loopback ssh server, and a worker with other content refused.

usage: balance_test.py RIFTROOMS_EXE   (CTest passes the build's executable)"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, HERE)

from balancelib import stats  # noqa: E402
from loopback_sshd import LoopbackSshd  # noqa: E402

EXE = None
BALANCE = os.path.join(ROOT, "tools", "balance")
# Two cells of one run each, on a seed whose runs end early (the hero falls in the fourth
# room or so), so that even a debug build plays the whole file in a minute or two.
GRID = {"heroes": ["RookieNight"], "companions": ["OrcHead+ZombieHead", "none"],
        "runs": 1, "seed": 220, "block": 1}
LOCAL = {}  # the local sweep both test classes compare against, made once


def local_sweep(tmp_root):
    if "out" not in LOCAL:
        LOCAL["out"] = os.path.join(tmp_root, "local")
        sweep(LOCAL["out"], "--jobs", "2", "--checks", "1")
    return LOCAL["out"]


def sweep(out, *args, grid=None, check=True):
    path = os.path.join(os.path.dirname(out), os.path.basename(out) + ".grid.json")
    with open(path, "w") as f:
        json.dump(grid or GRID, f)
    cmd = [BALANCE, "sweep", "--grid", path, "--out", out, "--exe", EXE, *args]
    proc = subprocess.run(cmd, capture_output=True, text=True, timeout=600)
    if check and proc.returncode != 0:
        raise AssertionError("%s\nexit %d\n%s%s" % (" ".join(cmd), proc.returncode,
                                                     proc.stdout, proc.stderr))
    return proc


def read(path, mode="r"):
    with open(path, mode, **({} if "b" in mode else {"encoding": "utf-8"})) as f:
        return f.read()


def records(out):
    with open(os.path.join(out, "runs.jsonl"), encoding="utf-8") as f:
        return [json.loads(l) for l in f if l.strip()]


def joblog_hosts(out, name="sweep"):
    hosts = []
    with open(os.path.join(out, name + ".joblog")) as f:
        for line in f:
            cols = line.rstrip("\n").split("\t")
            if cols[0].isdigit():
                hosts.append(cols[1])
    return hosts


def table(report, heading):
    """The rows of the markdown table under a heading, as lists of cells."""
    part = report.split("## " + heading, 1)[1].split("\n## ", 1)[0]
    rows = [l for l in part.splitlines() if l.startswith("|")][2:]
    return [[c.strip() for c in r.strip("|").split("|")] for r in rows]


TMP = tempfile.mkdtemp(prefix="balance-test-")


class Sweeps(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = os.path.join(TMP, "sweeps")
        os.makedirs(cls.tmp)
        cls.local = local_sweep(TMP)

    def test_report_numbers_come_from_the_json_lines(self):
        rs = records(self.local)
        self.assertEqual(len(rs), 2)
        report = read(os.path.join(self.local, "report.md"))
        cells = table(report, "Cells")
        self.assertEqual([c[0] for c in cells],
                         ["RookieNight / OrcHead+ZombieHead / empty", "RookieNight / none / empty"])
        for row in cells:
            mine = [r for r in rs if r["cell"] == row[0]]
            self.assertEqual([r["seed"] for r in mine], [220])
            wins = sum(r["result"] == "clear" for r in mine)
            lo, hi = stats.wilson(wins, len(mine))
            self.assertEqual(row[1], str(len(mine)))
            self.assertEqual(row[2], "%.1f %%" % (100 * wins / len(mine)))
            self.assertEqual(row[3], "%.1f %% to %.1f %%" % (100 * lo, 100 * hi))
            self.assertEqual(row[4], "%.1f" % stats.median([r["rooms_cleared"] for r in mine]))
            self.assertEqual(row[5], "%.1f" % stats.quantile([r["rooms_cleared"] for r in mine],
                                                             0.1))
        offered = {}
        for r in rs:
            for fight in r["fights"]:
                for o in fight["offered"]:
                    offered[o["rune"]] = offered.get(o["rune"], 0) + 1
        self.assertEqual({row[0]: int(row[1]) for row in table(report, "Runes")}, offered)
        deaths = sum(1 for r in rs if r["killed_by"])
        self.assertEqual(sum(int(row[2]) for row in table(report, "Causes of death")
                             if len(row) > 2), deaths)
        self.assertIn("1 blocks checked twice", report)
        self.assertIn("none differed", report)
        for png in ("win_rate.png", "rooms_cleared.png"):
            with open(os.path.join(self.local, png), "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")

    def test_lines_are_what_the_game_prints(self):
        out = subprocess.run([EXE, "--headless", "--json", "--runs", "1", "--seed", "220",
                              "--hero", "RookieNight", "--companions", "none", "--loadout",
                              os.path.join(self.local, "empty-loadout.json")],
                             capture_output=True, text=True, check=True).stdout
        mine = [{k: v for k, v in r.items() if k != "cell"} for r in records(self.local)
                if r["cell"] == "RookieNight / none / empty"]
        self.assertEqual([json.loads(l) for l in out.splitlines()], mine)

    def test_a_stopped_sweep_resumes_with_the_missing_block_only(self):
        with open(os.path.join(self.local, "runs.jsonl"), "rb") as f:
            before = f.read()
        with open(os.path.join(self.local, "sweep.joblog")) as f:
            log = f.readlines()
        # Block c1-s220 is the second job: as if the sweep had stopped before keeping it.
        os.remove(os.path.join(self.local, "blocks", "c1-s220.jsonl"))
        sweep(self.local, "--jobs", "2", "--checks", "1")
        with open(os.path.join(self.local, "sweep.joblog")) as f:
            after = f.readlines()
        self.assertEqual(len(after), len(log))
        self.assertEqual([l for l in after if not l.startswith("2\t")],
                         [l for l in log if not l.startswith("2\t")])
        self.assertEqual([l.split("\t")[0] for l in after][-1], "2")  # played again, last
        with open(os.path.join(self.local, "runs.jsonl"), "rb") as f:
            self.assertEqual(f.read(), before)

    def test_grid_values_never_become_shell(self):
        bad = dict(GRID, heroes=["$(touch pwned)"])
        proc = sweep(os.path.join(self.tmp, "bad"), grid=bad, check=False)
        self.assertEqual(proc.returncode, 2)
        self.assertIn("expected a unit name", proc.stderr)
        # A well-formed name the lobby lacks stops the sweep with the game's own message.
        proc = sweep(os.path.join(self.tmp, "nobody"), grid=dict(GRID, heroes=["Dragon"]),
                     check=False)
        self.assertEqual(proc.returncode, 2)
        self.assertIn('--hero: no hero "Dragon" in the lobby', proc.stderr)
        # A loadout path full of shell characters is one argument all the same.
        odd = os.path.join(self.tmp, "it's; touch pwned $(x).json")
        subprocess.run([EXE, "--headless", "--sim-id"], check=True, capture_output=True)
        with open(odd, "w") as f:
            f.write('{"npcName": 0, "StartRunes": [{"name": 1}, {"name": 0}]}')
        out = os.path.join(self.tmp, "odd")
        sweep(out, grid={"heroes": ["DarkMage"], "companions": ["none"], "loadouts": [odd],
                         "runs": 1, "seed": 220})
        (r,) = records(out)
        self.assertEqual(r["loadout"], ["攻撃力増加"])
        self.assertFalse(os.path.exists(os.path.join(out, "pwned")))
        self.assertFalse(os.path.exists(os.path.join(ROOT, "pwned")))


class SshFanout(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = os.path.join(TMP, "ssh")
        os.makedirs(cls.tmp)
        cls.sshd = LoopbackSshd(cls.tmp).__enter__()
        cls.expected = records(local_sweep(TMP))
        # Content that differs by one byte of a file the simulation reads.
        cls.other = os.path.join(cls.tmp, "content")
        shutil.copytree(os.path.join(ROOT, "content"), cls.other, symlinks=True)
        with open(os.path.join(cls.other, "templates", "GameConf.json"), "a") as f:
            f.write("\n")

    @classmethod
    def tearDownClass(cls):
        cls.sshd.__exit__(None, None, None)

    def workers(self):
        # Two logins to the one loopback server count as two workers.
        return [self.sshd.login(1), self.sshd.login(1, ["-o", "ServerAliveInterval=30"])]

    def test_both_workers_run_blocks_and_the_one_with_other_content_is_refused(self):
        bad = self.sshd.login(1, ["-o", "SetEnv=RIFTROOMS_CONTENT=" + self.other])
        out = os.path.join(self.tmp, "fanout")
        args = []
        for w in self.workers() + [bad]:
            args += ["-S", w]
        sweep(out, *args, "--checks", "1")
        hosts = joblog_hosts(out)
        self.assertEqual(set(hosts), {w.split("/", 1)[1] for w in self.workers()})
        self.assertEqual(records(out), self.expected)
        report = read(os.path.join(out, "report.md"))
        self.assertRegex(report, r"Refused worker .*SetEnv=RIFTROOMS_CONTENT.* its simulation")
        self.assertIn("1 of them on two different workers; none differed", report)

    def test_blocks_from_a_worker_with_other_content_are_refused(self):
        # Trusting the workers skips the check before the sweep: the bad worker plays
        # blocks, each is refused by the simulation id its runs carry and played again.
        bad = self.sshd.login(1, ["-o", "SetEnv=RIFTROOMS_CONTENT=" + self.other])
        good = self.workers()[0]
        out = os.path.join(self.tmp, "trusted")
        sweep(out, "-S", good, "-S", bad, "--checks", "0", "--trust-workers")
        info = json.loads(read(os.path.join(out, "sweep.json")))
        refused = info["refused_blocks"]
        self.assertTrue(refused)
        for job, host, why in refused:
            self.assertIn("SetEnv=RIFTROOMS_CONTENT", host)
            self.assertRegex(why, r"^simulation 1/[0-9a-f]{16}, not 1/[0-9a-f]{16}$")
        self.assertEqual(records(out), self.expected)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    EXE = os.path.abspath(sys.argv.pop(1))
    try:
        unittest.main(verbosity=2)
    finally:
        shutil.rmtree(TMP, ignore_errors=True)
