"""Runs a sweep's seed blocks with GNU parallel, on local cores or over ssh, and keeps what
comes back: one file per block, written once the block is whole, and parallel's job log,
so that running the same sweep again into the same folder resumes where it stopped.

Workers are assumed to have the game installed at the same path as the controller (or at
--remote-exe), with its content beside it; the loadout files are sent to them with
parallel's --basefile. A worker whose simulation version or content hash differs from the
controller's is refused before the sweep, and any block whose runs carry another id is
refused and played again on another worker."""
import json
import os
import random
import shlex
import signal
import subprocess
import sys
import tempfile
import time

LOCAL = ":"


class SweepError(Exception):
    pass


def sim_id_text(text):
    """{'version': N, 'content': HASH} from `riftrooms --sim-id`; None when malformed."""
    fields = {}
    for line in text.splitlines():
        parts = line.split()
        if len(parts) == 2:
            fields[parts[0]] = parts[1]
    if "sim-version" not in fields or "sim-content" not in fields:
        return None
    return {"version": fields["sim-version"], "content": fields["sim-content"]}


def local_sim_id(exe):
    try:
        out = subprocess.run([exe, "--sim-id"], capture_output=True, text=True, timeout=60)
    except OSError as e:
        raise SweepError("%s: %s" % (exe, e.strerror))
    sid = sim_id_text(out.stdout) if out.returncode == 0 else None
    if not sid:
        raise SweepError("%s --sim-id gave no simulation id: %s" % (exe, out.stderr.strip()))
    return sid


def worker_sim_id(login, exe):
    """The id a worker reports through parallel's own ssh path; None when it gave none."""
    if login == LOCAL:
        try:
            return local_sim_id(exe)
        except SweepError:
            return None
    cmd = ["parallel", "--will-cite", "--nonall", "-S", login, shlex.quote(exe) + " --sim-id"]
    try:
        out = subprocess.run(cmd, capture_output=True, text=True, timeout=120)
    except (OSError, subprocess.TimeoutExpired):
        return None
    return sim_id_text(out.stdout) if out.returncode == 0 else None


def read_logins(sshlogins, sshloginfiles):
    logins = []
    for s in sshlogins:
        logins.extend(x.strip() for x in s.replace(",,", "\0").split(",") if x.strip())
    logins = [x.replace("\0", ",") for x in logins]
    for path in sshloginfiles:
        try:
            with open(path, encoding="utf-8") as f:
                for line in f:
                    line = line.strip()
                    if line and not line.startswith("#"):
                        logins.append(line)
        except OSError as e:
            raise SweepError("%s: %s" % (path, e.strerror))
    for x in logins:
        if "\n" in x or "\r" in x:
            raise SweepError("an ssh login may not hold a line break")
    return logins or [LOCAL]


def login_host(login):
    """What parallel's job log names a login by: the login without its cpu count."""
    head, sep, rest = login.partition("/")
    return rest if sep and head.isdigit() else login


# A loadout with every slot empty, as the game writes a new one: the start of a cell
# without a loadout (the game needs one to give each run a data folder of its own).
EMPTY_LOADOUT = json.dumps({"npcName": 0, "StartRunes": [{"name": 0}] * 2,
                            "MiddleRunes": [{"name": 0}] * 3,
                            "LaterRunes": [{"name": 0}] * 5}, indent=4) + "\n"


class Job:
    def __init__(self, job_id, cell_index, cell, seed, count, loadout):
        self.id = job_id
        self.cell_index = cell_index
        self.cell = cell
        self.seed = seed
        self.count = count
        self.loadout = loadout  # the rune save every run of the block starts from

    def twin(self, suffix):
        return Job(self.id + suffix, self.cell_index, self.cell, self.seed, self.count,
                   self.loadout)

    def command(self, exe):
        args = [exe, "--headless", "--json", "--runs", str(self.count), "--seed",
                str(self.seed), "--hero", self.cell.hero, "--loadout", self.loadout]
        if self.cell.companions_arg is not None:
            args += ["--companions", self.cell.companions_arg]
        return " ".join(shlex.quote(a) for a in args)


def plan(cells, runs, seed, block, empty_loadout):
    """The blocks of every cell: each cell plays the same seeds seed..seed+runs-1, so cells
    differ only by what the grid sets."""
    jobs = []
    for ci, cell in enumerate(cells):
        for start in range(0, runs, block):
            n = min(block, runs - start)
            jobs.append(Job("c%d-s%d" % (ci, seed + start), ci, cell, seed + start, n,
                            cell.loadout or empty_loadout))
    return jobs


def check_block(lines, job, sim):
    """Why a block's output cannot be taken ('' when it can)."""
    if len(lines) != job.count:
        return "%d runs where %d were asked" % (len(lines), job.count)
    for i, line in enumerate(lines):
        try:
            r = json.loads(line)
        except ValueError:
            return "line %d is not JSON" % (i + 1)
        if str(r.get("sim_version")) != sim["version"] or r.get("sim_content") != sim["content"]:
            return "simulation %s/%s, not %s/%s" % (r.get("sim_version"), r.get("sim_content"),
                                                     sim["version"], sim["content"])
        if r.get("seed") != job.seed + i:
            return "seed %r where %d was asked" % (r.get("seed"), job.seed + i)
        if not job.cell.matches(r):
            return "played %s with %s" % (r.get("hero"), r.get("companions"))
    return ""


def write_atomic(path, text):
    d = os.path.dirname(path)
    fd, tmp = tempfile.mkstemp(dir=d, prefix=".tmp-")
    with os.fdopen(fd, "w", encoding="utf-8") as f:
        f.write(text)
        f.flush()
        os.fsync(f.fileno())
    os.replace(tmp, path)


def job_errors(out, job_id):
    """What a job wrote to its standard error (parallel tags each line with the job id)."""
    lines = []
    try:
        with open(os.path.join(out, "stderr.log"), encoding="utf-8", errors="replace") as f:
            for line in f:
                tag, _, rest = line.rstrip("\n").partition("\t")
                if tag == job_id:
                    lines.append(rest)
    except OSError:
        pass
    return lines


def read_joblog(path):
    """{seq: (host, exit status)} of parallel's job log (last entry wins)."""
    done = {}
    if not os.path.exists(path):
        return done
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            cols = line.rstrip("\n").split("\t")
            if len(cols) < 9 or not cols[0].isdigit():
                continue
            done[int(cols[0])] = (cols[1], int(cols[6]) if cols[6].lstrip("-").isdigit() else -1)
    return done


def forget_in_joblog(path, seqs):
    """Drops the entries of seqs from the job log, so that --resume plays them again."""
    if not seqs or not os.path.exists(path):
        return
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = f.readlines()
    keep = [l for l in lines
            if not (l.split("\t", 1)[0].isdigit() and int(l.split("\t", 1)[0]) in seqs)]
    write_atomic(path, "".join(keep))


class Runner:
    def __init__(self, out, exe, remote_exe, logins, jobs_per_host, sim, log=sys.stderr):
        self.out = out
        self.exe = exe
        self.remote_exe = remote_exe or exe
        self.logins = logins
        self.jobs_per_host = jobs_per_host
        self.sim = sim
        self.log = log
        self.blocks = os.path.join(out, "blocks")
        os.makedirs(self.blocks, exist_ok=True)

    def block_path(self, job_id):
        return os.path.join(self.blocks, job_id + ".jsonl")

    def run(self, jobs, name, logins, loadouts):
        """Runs jobs not yet kept under their name's job log; returns {job id: host}."""
        joblog = os.path.join(self.out, name + ".joblog")
        listing = os.path.join(self.out, name + ".jobs")
        text = "".join("%s\t%s\n" % (j.id, j.command(self.remote_exe)) for j in jobs)
        if os.path.exists(listing):
            with open(listing, encoding="utf-8") as f:
                if f.read() != text:
                    raise SweepError("%s holds another sweep's jobs: give a new --out folder"
                                     % listing)
        else:
            write_atomic(listing, text)
        # A block whose file is missing was not kept (the sweep stopped between the job's
        # end and its file): parallel must play it again.
        done = read_joblog(joblog)
        forget_in_joblog(joblog, {seq for seq, (_, status) in done.items()
                                  if status != 0 or
                                  not os.path.exists(self.block_path(jobs[seq - 1].id))})
        by_id = {j.id: j for j in jobs}
        cmd = ["parallel", "--will-cite", "--joblog", joblog, "--resume", "--colsep", "\t",
               "--tagstring", "{1}", "--group"]
        if self.jobs_per_host:
            cmd += ["-j", str(self.jobs_per_host)]
        for login in logins:
            cmd += ["-S", login]
        for lo in sorted(loadouts):
            if any(l != LOCAL for l in logins):
                cmd += ["--basefile", lo]
        cmd += ["eval", "{2}", "::::", listing]
        errlog = open(os.path.join(self.out, "stderr.log"), "a", encoding="utf-8")
        proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=errlog, text=True,
                                encoding="utf-8")
        pending = {}

        def stop(signum, frame):
            raise KeyboardInterrupt

        previous = signal.signal(signal.SIGTERM, stop)
        try:
            for line in proc.stdout:
                tag, _, rest = line.rstrip("\n").partition("\t")
                if tag not in by_id:
                    continue
                pending.setdefault(tag, []).append(rest)
                if len(pending[tag]) == by_id[tag].count:
                    write_atomic(self.block_path(tag), "\n".join(pending.pop(tag)) + "\n")
            proc.wait()
        except KeyboardInterrupt:
            # GNU parallel stops starting jobs at the first TERM and kills the running ones
            # at the second; the job log keeps what had finished.
            for _ in range(2):
                if proc.poll() is None:
                    proc.send_signal(signal.SIGTERM)
                    time.sleep(0.2)
            proc.wait()
            raise
        finally:
            signal.signal(signal.SIGTERM, previous)
            errlog.close()
        hosts = {}
        for seq, (host, status) in read_joblog(joblog).items():
            if 1 <= seq <= len(jobs):
                hosts[jobs[seq - 1].id] = (host, status)
        return hosts


def preflight(logins, exe, sim, log):
    """The logins whose worker reports the controller's simulation id; the others are
    named on log and left out."""
    good, refused = [], []
    for login in logins:
        wid = worker_sim_id(login, exe)
        if wid == sim:
            good.append(login)
        else:
            refused.append((login, wid))
            log.write("balance: refusing worker %s: simulation %s, the controller's is %s/%s\n"
                      % (login, "unknown" if wid is None else
                         "%s/%s" % (wid["version"], wid["content"]), sim["version"],
                         sim["content"]))
    return good, refused


def pick_checks(jobs, count, seed):
    """The blocks to play twice: a fixed draw, so a resumed sweep checks the same ones."""
    rng = random.Random(seed)
    return sorted(rng.sample(range(len(jobs)), min(count, len(jobs))))
