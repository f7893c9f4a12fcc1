#!/usr/bin/env python3
"""Gap of the stop-ordering solver to the published optima of the TSPLIB instances.

    bench/tour_gaps.py TOURNEL_TOUR TSPLIB_DIR OUT.json [--ms 100] [--seed 1]

Runs `tournel-tour FILE --ms N --seed S` once per instance listed in TSPLIB_DIR/optima.tsv and
writes one JSON line: instances, mean and worst gap in percent, the worst instance, and the
mean and largest time per instance in milliseconds.
"""
import json
import pathlib
import re
import subprocess
import sys


def main():
    args = sys.argv[1:]
    ms, seed = "100", "1"
    if "--ms" in args:
        i = args.index("--ms"); ms = args[i + 1]; del args[i:i + 2]
    if "--seed" in args:
        i = args.index("--seed"); seed = args[i + 1]; del args[i:i + 2]
    tool, folder, out = args
    folder = pathlib.Path(folder)
    rows = []
    for line in (folder / "optima.tsv").read_text().splitlines():
        if not line.strip():
            continue
        name, _, optimum = line.split("\t")
        text = subprocess.run([tool, str(folder / (name + ".tsp")), "--ms", ms, "--seed", seed],
                              check=True, capture_output=True, text=True).stdout
        m = re.search(r"length=(\d+) ms=([\d.]+)", text)
        length, took = int(m.group(1)), float(m.group(2))
        gap = 100.0 * (length - int(optimum)) / int(optimum)
        rows.append((name, gap, took))
        print("  %-10s length %-8d optimum %-8s gap %6.3f %%  %6.1f ms" % (name, length, optimum, gap, took),
              file=sys.stderr)
    worst = max(rows, key=lambda r: r[1])
    result = {
        "instances": len(rows),
        "mean_gap": sum(r[1] for r in rows) / len(rows),
        "worst_gap": worst[1],
        "worst_instance": worst[0],
        "ms": sum(r[2] for r in rows) / len(rows),
        "max_ms": max(r[2] for r in rows),
        "budget_ms": float(ms),
    }
    pathlib.Path(out).write_text(json.dumps(result) + "\n")


if __name__ == "__main__":
    main()
