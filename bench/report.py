#!/usr/bin/env python3
"""The table of scripts/bench: each figure of the product beside its anchor and goal.

    report.py RESULTS_DIR CORES

RESULTS_DIR holds the Google Benchmark JSON files (one per bench_* program), the anchors'
JSON lines (node_decode.json, node_week_load.json, sqlite3_batch.json), startup.txt
(one "milliseconds rss_kb" line per start-up run) and routes.txt (the program's
"route_rss_kb=ROUTE N" lines after opening routes one after the other at scale:5000).
"""
import json
import statistics
import sys
from pathlib import Path

out = Path(sys.argv[1])
cores = sys.argv[2] if len(sys.argv) > 2 else "?"
UNIT = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}

bench = {}
for f in sorted(out.glob("bench_*.json")):
    for b in json.loads(f.read_text()).get("benchmarks", []):
        if b.get("run_type", "iteration") != "iteration":
            continue
        bench[(f.stem, b["name"])] = b["real_time"] * UNIT[b.get("time_unit", "ns")]


def figure(program, name):
    """Milliseconds of a benchmark; `name` may leave out a "/iterations:N" suffix."""
    for (p, n), ms in bench.items():
        if p == program and (n == name or n.startswith(name + "/iterations")):
            return ms
    return None


def anchor(file):
    path = out / file
    if not path.exists():
        return None
    return json.loads(path.read_text().strip().splitlines()[-1])["ms"]


startup = []
if (out / "startup.txt").exists():
    startup = [tuple(map(float, line.split())) for line in (out / "startup.txt").read_text().split("\n") if line.strip()]

# (what, product ms, anchor ms, anchor name, goal text, goal met?)
rows = []


def row(what, ms, anchor_ms=None, anchor_name="", goal="", met=None):
    rows.append((what, ms, anchor_ms, anchor_name, goal, met))


decode = figure("bench_records", "BM_ReadClientsAndMachines")
node_decode = anchor("node_decode.json")
walk = figure("bench_records", "BM_AnchorSimdjsonWalk")
row("Decode 5k clients + 20k machines", decode, node_decode, "Node JSON.parse + map",
    ">= 1.5x faster", decode and node_decode and node_decode / decode >= 1.5)
row("Decode 5k clients + 20k machines", decode, walk, "simdjson DOM walk",
    "<= 1.2x the walk", decode and walk and decode / walk <= 1.2)
week = figure("bench_planning_load", "BM_LoadWeekAtScale")
node_week = anchor("node_week_load.json")
row("Week load (4 requests, decode, snapshot)", week, node_week, "Node fetch + parse + map",
    "faster than Node", week and node_week and week < node_week)
batch = figure("bench_refills", "BM_Upsert520WeeksInOneTransaction")
sqlite_batch = anchor("sqlite3_batch.json")
row("Refills: 520-week batch, one transaction", batch, sqlite_batch, "sqlite3 tool, same inserts",
    "<= 1.5x sqlite3, <= 100 ms",
    batch is not None and batch <= 100 and (sqlite_batch is None or batch <= 1.5 * sqlite_batch))
read = figure("bench_refills", "BM_ReadOneWeek")
row("Refills: one week read back", read, goal="<= 1 ms", met=read is not None and read <= 1)
for what, program, name, limit in [
    ("Clients: search keystroke (5k)", "bench_lists", "BM_ClientsKeystroke/1", 5),
    ("Machines: search keystroke (20k)", "bench_lists", "BM_MachinesKeystroke/1", 5),
    ("Planning: snapshot with indexes", "bench_planning", "BM_BuildPlanningState", 10),
    ("Planning: dashboard figures", "bench_planning", "BM_DashboardFigures", 1),
    ("Planning: effective operator of 20k machines", "bench_planning", "BM_EffectiveOperatorOfAllMachines", 5),
    ("Attribution: one pending change redrawn", "bench_attribution", "BM_OnePendingChange", 8),
    ("Machines: filter change (20k)", "bench_machines", "BM_MachinesFilterChange/1", 5),
    ("Home: every figure (scale:5000)", "bench_home", "BM_HomeFiguresAtScale", 5),
    ("Offline: keep clients and machines (scale:5000)", "bench_snapshots", "BM_KeepClientsAndMachinesAtScale", 50),
    ("Trends: 52 weeks x 50 operators from the cache", "bench_trends", "BM_Trends52WeeksOf50OperatorsFromTheCache", 50),
    ("Trends: open on a filled cache to first frame (13 weeks)", "bench_trends",
     "BM_TrendsOpenOnAFilledCacheToFirstFrame/13", 300),
    ("Trends: open on a filled cache to first frame (52 weeks)", "bench_trends",
     "BM_TrendsOpenOnAFilledCacheToFirstFrame/52", 300),
]:
    ms = figure(program, name)
    row(what, ms, goal=f"<= {limit} ms", met=ms is not None and ms <= limit)
gaps = out / "tour_gaps.json"
if gaps.exists():
    g = json.loads(gaps.read_text())
    row("Stop ordering, %d TSPLIB instances at %d ms: gap mean %.3f %%, worst %.3f %% (%s); ms per instance"
        % (g["instances"], g["budget_ms"], g["mean_gap"], g["worst_gap"], g["worst_instance"]), g["ms"],
        goal="mean <= 0.2 %, worst <= 1.0 %", met=g["mean_gap"] <= 0.2 and g["worst_gap"] <= 1.0)
else:
    row("Stop ordering: gap to the TSPLIB optima", None, goal="mean <= 0.2 %, worst <= 1.0 %")
if startup:
    row("Start-up to first frame (median of %d)" % len(startup), statistics.median(s[0] for s in startup),
        goal="<= 300 ms", met=statistics.median(s[0] for s in startup) <= 300)
    rss_mb = statistics.median(s[1] for s in startup) / 1024
    rows.append(("Idle main frame, resident memory (MB)", rss_mb, None, "", "<= 120 MB", rss_mb <= 120))
else:
    row("Start-up to first frame", None, goal="<= 300 ms")
routes = []
if (out / "routes.txt").exists():
    for line in (out / "routes.txt").read_text().split("\n"):
        if line.startswith("route_rss_kb="):
            route, kb = line[len("route_rss_kb="):].split()
            routes.append((route, float(kb) / 1024))
if routes:
    peak = max(mb for _, mb in routes)
    rows.append(("After " + ", ".join(r for r, _ in routes) + " at scale:5000, resident memory (MB)",
                 routes[-1][1], None, "", "<= 250 MB", peak <= 250))


def cell(v):
    return "-" if v is None else ("%.3f" % v if v < 1 else "%.1f" % v)


print()
print("Benchmarks on %s cores (ms unless stated; ratio = product / anchor)" % cores)
header = ("Figure", "Tournel", "Anchor", "Anchor ms", "Ratio", "Goal", "Met")
table = [header]
for what, ms, a, aname, goal, met in rows:
    ratio = "-" if ms is None or not a else "%.2f" % (ms / a)
    state = "n/a" if ms is None else ("yes" if met else "no")
    table.append((what, cell(ms), aname or "-", cell(a), ratio, goal, state))
widths = [max(len(r[i]) for r in table) for i in range(len(header))]
for i, r in enumerate(table):
    print("| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |")
    if i == 0:
        print("|" + "|".join("-" * (w + 2) for w in widths) + "|")

listed = {"BM_ReadClientsAndMachines", "BM_AnchorSimdjsonWalk"}
others = [(p, n, ms) for (p, n), ms in bench.items()]
print("\nEvery benchmark line:")
for p, n, ms in others:
    print("  %-22s %-52s %10s ms" % (p, n, cell(ms)))
