"""tools/balance compare A.jsonl B.jsonl: whether the win rate changed from A to B.

Runs of the two files that share a cell and a seed are paired (the usual case: the same
sweep played by two builds); the sequential probability ratio test then walks the paired
seeds in order (H0: no change, H1: a change of delta, alpha = beta = 0.05). Without shared
seeds the two samples are compared as independent ones. Either way the 95 % interval of
the difference is printed too."""
import json

from . import stats


class CompareError(Exception):
    pass


def load(path):
    try:
        with open(path, encoding="utf-8") as f:
            out = []
            for i, line in enumerate(f, 1):
                if not line.strip():
                    continue
                try:
                    r = json.loads(line)
                except ValueError:
                    raise CompareError("%s:%d: not a JSON line" % (path, i))
                if not isinstance(r, dict) or "seed" not in r or "result" not in r:
                    raise CompareError("%s:%d: not a run record" % (path, i))
                out.append(r)
            return out
    except OSError as e:
        raise CompareError("%s: %s" % (path, e.strerror))


def key(r):
    return (r.get("cell") or "%s|%s" % (r.get("hero"), "+".join(r.get("companions", []))),
            r["seed"])


def verdict(decision, delta):
    return {"easier": "the game got easier (win rate up by about %g points or more)",
            "harder": "the game got harder (win rate down by about %g points or more)",
            "no change": "no change of %g points or more",
            "undecided": "undecided: more runs are needed to tell a %g-point change"}[
                decision] % (100 * delta)


def main(path_a, path_b, delta, out):
    a, b = load(path_a), load(path_b)
    if not a or not b:
        raise CompareError("both files need runs")
    wa = sum(r["result"] == "clear" for r in a)
    wb = sum(r["result"] == "clear" for r in b)
    out.write("A: %d runs, win rate %.1f %% (%s)\n" % (len(a), 100 * wa / len(a), path_a))
    out.write("B: %d runs, win rate %.1f %% (%s)\n" % (len(b), 100 * wb / len(b), path_b))
    d, lo, hi = stats.difference_interval(wa, len(a), wb, len(b))
    out.write("B - A: %+.1f points, 95 %% interval %+.1f to %+.1f\n" % (100 * d, 100 * lo,
                                                                       100 * hi))
    ib = {key(r): r for r in b}
    pairs = [(ra["result"] == "clear", ib[key(ra)]["result"] == "clear")
             for ra in sorted(a, key=key) if key(ra) in ib]
    if pairs:
        t = stats.sprt_paired(pairs, delta)
        out.write("SPRT on %d paired seeds (%d won only in B, %d only in A): log ratio "
                  "%.2f, bounds %.2f and %.2f%s\n" % (
                      t["seeds"], t["b_only"], t["a_only"], t["llr"], t["lower"],
                      t["upper"], "" if t["stopped_at"] is None else
                      ", decided after %d seeds" % t["stopped_at"]))
    else:
        t = stats.sprt_independent(wa, len(a), wb, len(b), delta)
        out.write("no shared seeds: log ratio %.2f of the whole samples, bounds %.2f and "
                  "%.2f\n" % (t["llr"], t["lower"], t["upper"]))
    out.write("verdict: %s\n" % verdict(t["decision"], delta))
    return 0
