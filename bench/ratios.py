#!/usr/bin/env python3
"""Each evaluation beside its peers, from tarmelik-bench's JSON output:

    build/tarmelik-bench --benchmark_filter='^Evaluate' --benchmark_repetitions=5 \\
        --benchmark_format=json > evaluate.json
    bench/ratios.py evaluate.json

Prints, per expression, ours / muparser and ours / native (the same expression
compiled in float) with the median CPU times, and the geometric means.
"""
import json
import math
import statistics
import sys


def times(benchmarks):
    runs = {}
    for b in benchmarks:
        if b.get("run_type") == "aggregate" or b.get("error_occurred"):
            continue
        runs.setdefault(b["run_name"], []).append(b["cpu_time"])
    return {name: statistics.median(values) for name, values in runs.items()}


def main(path):
    with open(path, encoding="utf-8") as f:
        t = times(json.load(f)["benchmarks"])
    names = sorted({name.split("/", 1)[1] for name in t if name.startswith("Evaluate/")})
    logs = {"muparser": [], "native": []}
    print(f"{'expression':12s} {'ours':>8s} {'muparser':>9s} {'native':>8s} {'ours/mu':>8s} {'ours/native':>12s}")
    for name in names:
        ours = t.get("Evaluate/" + name)
        mu = t.get("EvaluateMuparser/" + name)
        native = t.get("EvaluateNative/" + name)
        if ours is None or mu is None or native is None:
            print(f"{name:12s} missing a peer")
            continue
        logs["muparser"].append(math.log(ours / mu))
        logs["native"].append(math.log(ours / native))
        print(f"{name:12s} {ours:8.2f} {mu:9.2f} {native:8.2f} {ours / mu:8.2f} {ours / native:12.2f}")
    if logs["muparser"]:
        print("geometric mean: ours/muparser %.2f, ours/native %.2f" % tuple(
            math.exp(sum(v) / len(v)) for v in (logs["muparser"], logs["native"])))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
