"""The report of a sweep: report.md with the per-cell table, the rune table and the causes
of death, and two charts drawn with gnuplot, all from the run records alone."""
import collections
import os
import shutil
import subprocess

from . import stats


def cell_rows(records, cells):
    """Per cell (in grid order): the numbers of the report's first table."""
    rows = []
    for key in cells:
        rs = [r for r in records if r["cell"] == key]
        n = len(rs)
        wins = sum(1 for r in rs if r["result"] == "clear")
        lo, hi = stats.wilson(wins, n)
        cleared = [r["rooms_cleared"] for r in rs]
        clear_times = [r["run_seconds"] for r in rs if r["result"] == "clear"]
        taken = [sum(r["damage_taken"].values()) for r in rs]
        rows.append({
            "cell": key, "runs": n, "wins": wins, "rate": wins / n if n else None,
            "low": lo, "high": hi,
            "median_cleared": stats.median(cleared),
            "p10_cleared": stats.quantile(cleared, 0.1),
            "median_clear_time": stats.median(clear_times),
            "median_taken": stats.median(taken),
            "mean_taken": sum(taken) / n if n else None,
            "stalls": sum(1 for r in rs if r["result"] == "time limit"),
        })
    return rows


def rune_rows(records):
    """Per rune kind: times offered, times picked, runs that picked it and their wins."""
    offered = collections.Counter()
    picked = collections.Counter()
    runs_with = collections.Counter()
    wins_with = collections.Counter()
    for r in records:
        seen = set()
        for f in r["fights"]:
            for o in f["offered"]:
                offered[o["rune"]] += 1
            if f["picked"]:
                picked[f["picked"]] += 1
                seen.add(f["picked"])
        for rune in seen:
            runs_with[rune] += 1
            wins_with[rune] += r["result"] == "clear"
    rows = []
    for rune in sorted(offered, key=lambda k: (-offered[k], k)):
        n = runs_with[rune]
        lo, hi = stats.wilson(wins_with[rune], n)
        rows.append({"rune": rune, "offered": offered[rune], "picked": picked[rune],
                     "runs": n, "wins": wins_with[rune],
                     "rate": wins_with[rune] / n if n else None, "low": lo, "high": hi})
    return rows


def death_rows(records):
    """Per monster kind (and skill) that dealt the killing blow."""
    deaths = collections.Counter()
    for r in records:
        k = r.get("killed_by")
        if k:
            deaths[(k["kind"], k["skill"])] += 1
    total = sum(deaths.values())
    return [{"kind": kind, "skill": skill, "deaths": n, "share": n / total}
            for (kind, skill), n in sorted(deaths.items(), key=lambda x: (-x[1], x[0]))]


def pct(x):
    return "-" if x is None else "%.1f %%" % (100 * x)


def num(x, fmt="%.1f"):
    return "-" if x is None else fmt % x


def markdown(meta, rows, runes, deaths, honesty, charts):
    out = ["# Balance sweep", ""]
    out.append("Simulation version %s, content %s; %d runs in %d cells, seeds %d to %d; "
               "executable %s." % (meta["sim"]["version"], meta["sim"]["content"],
                                   meta["runs_total"], len(rows), meta["seed"],
                                   meta["seed"] + meta["runs"] - 1, meta["exe"]))
    out.append("")
    out.append("## Cells")
    out.append("")
    out.append("| cell | runs | win rate | 95 % interval | median rooms cleared | "
               "10th percentile | median clear time (s) | median damage taken | stalled |")
    out.append("|---|---:|---:|---|---:|---:|---:|---:|---:|")
    for r in rows:
        out.append("| %s | %d | %s | %s to %s | %s | %s | %s | %s | %d |" % (
            r["cell"], r["runs"], pct(r["rate"]), pct(r["low"]), pct(r["high"]),
            num(r["median_cleared"]), num(r["p10_cleared"]), num(r["median_clear_time"]),
            num(r["median_taken"], "%.0f"), r["stalls"]))
    out.append("")
    out.append("Win rate: runs that cleared all eight rooms. The interval is Wilson's score "
               "interval; clear time is the adventure's game time of the runs that cleared; "
               "stalled runs reached the game's time limit (an hour of game time) and count as "
               "lost.")
    out.append("")
    out.append("## Runes")
    out.append("")
    out.append("| rune | offered | picked | runs that picked it | win rate when picked | "
               "95 % interval |")
    out.append("|---|---:|---:|---:|---:|---|")
    for r in runes:
        out.append("| %s | %d | %d | %d | %s | %s to %s |" % (
            r["rune"], r["offered"], r["picked"], r["runs"], pct(r["rate"]), pct(r["low"]),
            pct(r["high"])))
    out.append("")
    out.append("## Causes of death")
    out.append("")
    if deaths:
        out.append("| monster kind | skill | deaths | share |")
        out.append("|---|---|---:|---:|")
        for d in deaths:
            out.append("| %s | %s | %d | %s |" % (d["kind"], d["skill"], d["deaths"],
                                                 pct(d["share"])))
    else:
        out.append("No hero fell.")
    out.append("")
    out.append("## Workers")
    out.append("")
    for line in honesty:
        out.append("- " + line)
    out.append("")
    if charts:
        out.append("## Charts")
        out.append("")
        for title, name in charts:
            out.append("![%s](%s)" % (title, name))
            out.append("")
    return "\n".join(out)


def _gnuplot(script, cwd):
    exe = shutil.which("gnuplot")
    if not exe:
        return False
    proc = subprocess.run([exe], input=script, text=True, cwd=cwd, capture_output=True)
    return proc.returncode == 0


def _label(s):
    # gnuplot reads the data file's labels between double quotes.
    return '"' + s.replace("\\", "/").replace('"', "'") + '"'


def charts(folder, rows, records):
    """win_rate.png and rooms_cleared.png in folder; the list of (title, file) drawn."""
    drawn = []
    data = os.path.join(folder, ".win_rate.dat")
    with open(data, "w", encoding="utf-8") as f:
        for i, r in enumerate(rows):
            if r["runs"]:
                f.write("%d %s %.4f %.4f %.4f\n" % (i, _label(r["cell"]), 100 * r["rate"],
                                                    100 * r["low"], 100 * r["high"]))
    height = max(480, 60 * len(rows) + 120)
    script = """set terminal pngcairo size 1100,%d font ",11"
set output "win_rate.png"
set title "Win rate per cell (95 %% Wilson interval)"
set xlabel "win rate (%%)"
set xrange [0:100]
set yrange [%f:-0.8]
set ytics nomirror
set grid xtics
set key off
plot ".win_rate.dat" using 3:1:4:5:ytic(2) with xerrorbars pt 7 ps 1.5 lw 2 lc rgb "#1f77b4"
""" % (height, len(rows) - 0.2)
    if _gnuplot(script, folder):
        drawn.append(("win rate per cell", "win_rate.png"))
    os.remove(data)

    data = os.path.join(folder, ".rooms.dat")
    with open(data, "w", encoding="utf-8") as f:
        f.write("rooms " + " ".join(_label(r["cell"]) for r in rows) + "\n")
        for rooms in range(0, 9):
            f.write("%d" % rooms)
            for r in rows:
                n = r["runs"]
                k = sum(1 for x in records if x["cell"] == r["cell"] and
                        x["rooms_cleared"] == rooms)
                f.write(" %.4f" % (100 * k / n if n else 0))
            f.write("\n")
    script = """set terminal pngcairo size 1100,600 font ",11"
set output "rooms_cleared.png"
set title "Rooms cleared per run"
set xlabel "rooms cleared"
set ylabel "share of the cell's runs (%%)"
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.8 border -1
set boxwidth 0.9
set key below horizontal
set grid ytics
set yrange [0:*]
plot for [c=2:%d] ".rooms.dat" using c:xtic(1) title columnheader(c)
""" % (len(rows) + 1)
    if _gnuplot(script, folder):
        drawn.append(("rooms cleared per run", "rooms_cleared.png"))
    os.remove(data)
    return drawn


def write(folder, meta, records, honesty):
    rows = cell_rows(records, meta["cells"])
    runes = rune_rows(records)
    deaths = death_rows(records)
    drawn = charts(folder, rows, records)
    text = markdown(meta, rows, runes, deaths, honesty, drawn)
    with open(os.path.join(folder, "report.md"), "w", encoding="utf-8") as f:
        f.write(text + "\n")
    return rows, runes, deaths
