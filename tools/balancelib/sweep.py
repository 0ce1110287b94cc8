"""A whole sweep: plan the blocks, refuse mismatched workers, run, check, merge, report."""
import hashlib
import json
import os
import sys

from . import fanout, report


def _load_block(path):
    try:
        with open(path, encoding="utf-8") as f:
            return [l for l in f.read().split("\n") if l]
    except OSError:
        return None


def _hosts_of(logins):
    return [fanout.login_host(l) for l in logins]


def run(opts, cells, log=sys.stderr):
    out = os.path.abspath(opts.out)
    os.makedirs(out, exist_ok=True)
    exe = os.path.abspath(opts.exe)
    sim = fanout.local_sim_id(exe)
    logins = fanout.read_logins(opts.sshlogin or [], opts.sshloginfile or [])
    if opts.trust_workers:
        good, refused_workers = logins, []
    else:
        good, refused_workers = fanout.preflight(logins, opts.remote_exe or exe, sim, log)
    if not good:
        raise fanout.SweepError("no worker runs the controller's simulation %s/%s"
                                % (sim["version"], sim["content"]))
    empty = os.path.join(out, "empty-loadout.json")
    if not os.path.exists(empty):
        fanout.write_atomic(empty, fanout.EMPTY_LOADOUT)
    jobs = fanout.plan(cells, opts.runs, opts.seed, opts.block, empty)
    loadouts = sorted({j.loadout for j in jobs})
    runner = fanout.Runner(out, exe, opts.remote_exe, good, opts.jobs, sim, log)
    hosts = runner.run(jobs, "sweep", good, loadouts)

    # Blocks that came back wrong are refused and played again on the other workers.
    refused_blocks = []  # (job id, host, why)
    bad_hosts = set()
    todo = jobs
    for round_ in range(4):
        retry = []
        for j in todo:
            lines = _load_block(runner.block_path(j.id))
            host, status = hosts.get(j.id, ("?", -1))
            if status in (2, 3, 4):
                # The game refused the command line, the content or a file: no other
                # worker would do better.
                errors = fanout.job_errors(out, j.id)
                raise fanout.SweepError("block %s on %s: %s" % (
                    j.id, host, errors[-1] if errors else "exit status %d" % status))
            why = "no output (exit status %d)" % status if lines is None else \
                fanout.check_block(lines, j, sim)
            if why:
                refused_blocks.append((j.id, host, why))
                if "simulation" in why:
                    bad_hosts.add(host)
                if lines is not None:
                    os.remove(runner.block_path(j.id))
                retry.append(j)
        if not retry:
            break
        left = [l for l in good if fanout.login_host(l) not in bad_hosts]
        if not left or round_ == 3:
            raise fanout.SweepError("blocks refused and no worker left to play them: %s"
                                    % ", ".join(j.id for j in retry))
        name = "retry-" + hashlib.sha1(" ".join(j.id for j in retry).encode()).hexdigest()[:10]
        hosts.update(runner.run(retry, name, left, loadouts))
        todo = retry

    # Blocks played twice, on a worker other than the first where there is one.
    checks = []
    picked = fanout.pick_checks(jobs, opts.checks, opts.seed)
    usable = [l for l in good if fanout.login_host(l) not in bad_hosts]
    by_target = {}
    for i in picked:
        j = jobs[i]
        first = hosts.get(j.id, ("?", 0))[0]
        others = [l for l in usable if fanout.login_host(l) != first]
        target = (others or usable)[i % len(others or usable)]
        twin = j.twin(".check")
        by_target.setdefault(target, []).append((j, twin))
    for n, (target, pairs) in enumerate(sorted(by_target.items())):
        name = "check-" + hashlib.sha1(target.encode()).hexdigest()[:10]
        got = runner.run([t for _, t in pairs], name, [target], loadouts)
        for j, twin in pairs:
            a = _load_block(runner.block_path(j.id))
            b = _load_block(runner.block_path(twin.id))
            checks.append({"block": j.id, "first": hosts.get(j.id, ("?", 0))[0],
                           "second": got.get(twin.id, ("?", 0))[0], "same": a == b and
                           a is not None})

    # runs.jsonl: every run in grid and seed order, whichever worker played it.
    records = []
    with open(os.path.join(out, "runs.jsonl.tmp"), "w", encoding="utf-8") as f:
        for j in jobs:
            for line in _load_block(runner.block_path(j.id)) or []:
                r = json.loads(line)
                r = {"cell": j.cell.key, **r}
                records.append(r)
                f.write(json.dumps(r, ensure_ascii=False, separators=(",", ":")) + "\n")
    os.replace(os.path.join(out, "runs.jsonl.tmp"), os.path.join(out, "runs.jsonl"))

    honesty = []
    ran = sorted({h for h, _ in hosts.values()})
    honesty.append("%d blocks of up to %d runs on %d worker(s): %s." % (
        len(jobs), opts.block, len(ran), ", ".join(ran)))
    for login, wid in refused_workers:
        honesty.append("Refused worker %s before the sweep: its simulation is %s." % (
            login, "unknown" if wid is None else "%s/%s" % (wid["version"], wid["content"])))
    for jid, host, why in refused_blocks:
        honesty.append("Refused block %s from %s (%s); played again elsewhere." % (jid, host,
                                                                                   why))
    apart = sum(1 for c in checks if c["first"] != c["second"])
    differed = [c for c in checks if not c["same"]]
    honesty.append("%d blocks checked twice, %d of them on two different workers; %s." % (
        len(checks), apart, "none differed" if not differed else "%d differed: %s" % (
            len(differed), ", ".join(c["block"] for c in differed))))
    meta = {"sim": sim, "runs": opts.runs, "seed": opts.seed, "exe": exe,
            "runs_total": len(records), "cells": [c.key for c in cells]}
    report.write(out, meta, records, honesty)
    with open(os.path.join(out, "sweep.json"), "w", encoding="utf-8") as f:
        json.dump({"sim": sim, "checks": checks, "refused_blocks": refused_blocks,
                   "refused_workers": [l for l, _ in refused_workers],
                   "hosts": {k: v[0] for k, v in sorted(hosts.items())}}, f, indent=1)
    return 0 if not differed else 1
