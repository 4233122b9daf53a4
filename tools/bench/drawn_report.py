#!/usr/bin/env python3
"""The drawn frames of two builds side by side, measured in one run.

Runs the drawn benchmarks of each build (the editor at 3, 6, 12 and 24 orbits, the title, the arcade's worst
case; each repeats itself five times and reports the median), each benchmark of one build followed by the same
benchmark of the other so that both see the same machine, and prints the medians with the ratio after / before:

    python3 tools/bench/drawn_report.py --before /tmp/old/build-rel --after build-rel

Each build directory needs tools/bench/{editor,render,arcade}_bench built. A build given alone (--after only) is
reported by itself. The benchmarks draw into an off-screen context; on a machine without a GPU that is Mesa's
llvmpipe, which is what the figures are meant to show.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys

BUDGET_MS = 1000.0 / 60.0

# benchmark binary, filter, rows: (label, run name prefix, [(column, counter or function of counters)])
SUITES = [
    ("editor_bench", "BM_EditorFrame/", [
        (f"editor, {n} orbits / {5 * n} bodies", f"BM_EditorFrame/{n}/") for n in (3, 6, 12, 24)
    ]),
    ("render_bench", "BM_TitleDemoFrame", [("title", "BM_TitleDemoFrame")]),
    ("arcade_bench", "BM_ArcadeWorstCaseDrawn", [("arcade, level 5 worst case", "BM_ArcadeWorstCaseDrawn")]),
]


def frame_ms(counters):
    if "frame_ms" in counters:
        return counters["frame_ms"]
    if "ms_per_frame" in counters:
        return counters["ms_per_frame"]  # an inverted rate of frames a millisecond: milliseconds a frame
    if "frame_pct" in counters:
        return counters["frame_pct"] * BUDGET_MS / 100.0
    return None


def run(build, binary, pattern):
    """One run of each benchmark matching pattern: {run name: its JSON record}."""
    path = os.path.join(build, "tools", "bench", binary)
    if not os.access(path, os.X_OK):
        sys.exit(f"drawn_report: {path} is missing; build the {binary} target in {build}")
    out = subprocess.run([path, f"--benchmark_filter={pattern}", "--benchmark_format=json"],
                         capture_output=True, text=True, check=False)
    if out.returncode != 0:
        sys.exit(f"drawn_report: {path} failed ({out.returncode}):\n{out.stderr[-2000:]}")
    try:
        data = json.loads(out.stdout)
    except json.JSONDecodeError as error:
        sys.exit(f"drawn_report: {path} printed no JSON ({error}):\n{out.stdout[-2000:]}")
    results = {}
    for b in data.get("benchmarks", []):
        if b.get("error_occurred"):
            sys.exit(f"drawn_report: {path}: {b['name']}: {b.get('error_message')}")
        # The median of a benchmark's repetitions, or its single run when it has none.
        name = b.get("run_name", b["name"])
        if b.get("aggregate_name") == "median" or (b.get("run_type", "iteration") == "iteration" and name not in results):
            results[name] = b
    return results


def median_of(runs, prefix, value):
    values = []
    for r in runs:
        b = find(r, prefix)
        v = value(b) if b else None
        if v is not None:
            values.append(v)
    return statistics.median(values) if values else None


def find(medians, prefix):
    for name, b in medians.items():
        if name.startswith(prefix):
            return b
    return None


def cell(value, fmt):
    return "-" if value is None else format(value, fmt)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--before", help="build directory of the earlier build")
    parser.add_argument("--after", required=True, help="build directory of the later build")
    parser.add_argument("--runs", type=int, default=1,
                        help="runs of each build, taking the median of their medians (1)")
    args = parser.parse_args()
    builds = [("before", args.before)] if args.before else []
    builds.append(("after", args.after))

    rows = []
    for binary, pattern, wanted in SUITES:
        runs = {side: [] for side, _ in builds}
        for _ in range(args.runs):
            for side, build in builds:
                runs[side].append(run(build, binary, pattern))
        for label, prefix in wanted:
            row = {"label": label}
            for side, _ in builds:
                row[side] = {
                    "ms": median_of(runs[side], prefix, frame_ms),
                    "calls": median_of(runs[side], prefix, lambda b: b.get("draw_calls")),
                    # The game's thread's CPU time a frame (Google Benchmark's CPU time is the thread's).
                    "main": median_of(runs[side], prefix, lambda b: b.get("main_thread_ms", b.get("cpu_time"))),
                }
            rows.append(row)

    sides = [side for side, _ in builds]
    head = ["figure (median of 5 repetitions)" if args.runs == 1 else f"figure (median of {args.runs} runs x 5)"]
    for side in sides:
        head += [f"{side} ms", f"{side} calls", f"{side} main-thread ms"]
    if len(sides) == 2:
        head += ["ms after/before", "calls after/before"]
    lines = [head]
    for row in rows:
        line = [row["label"]]
        for side in sides:
            r = row[side]
            line += [cell(r["ms"], ".2f"), cell(r["calls"], ".0f"), cell(r["main"], ".2f")]
        if len(sides) == 2:
            b, a = row["before"], row["after"]
            line.append(cell(a["ms"] / b["ms"] if a["ms"] and b["ms"] else None, ".2f"))
            line.append(cell(a["calls"] / b["calls"] if a["calls"] and b["calls"] else None, ".2f"))
        lines.append(line)
    widths = [max(len(str(l[i])) for l in lines) for i in range(len(head))]
    print(f"frame budget {BUDGET_MS:.1f} ms; load average {os.getloadavg()[0]:.1f} at the end")
    for i, line in enumerate(lines):
        print(" | ".join(str(v).ljust(widths[j]) if j == 0 else str(v).rjust(widths[j]) for j, v in enumerate(line)))
        if i == 0:
            print("-+-".join("-" * w for w in widths))


if __name__ == "__main__":
    main()
