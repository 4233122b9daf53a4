#!/usr/bin/env python3
"""The drawn frames of two builds side by side, measured in one run.

Runs the drawn benchmarks of each build (the save-slot scene with four large systems, the editor at 3, 6, 12 and 24
orbits, the title, the arcade's worst case; each repeats itself five times and reports the median) and the gallery
page's photo decoding, each benchmark of one build followed by the same benchmark of the other so that both see the
same machine, at each size asked for, and prints the medians with the ratio after / before:

    python3 tools/bench/drawn_report.py --before /tmp/old/build-rel --after build-rel --sizes 1280x720,1920x1080

Only what both builds have is compared: a benchmark binary or a benchmark one build lacks is left out with a note
(a size other than 1280x720 needs benchmarks that read ORBALUNE_BENCH_SIZE). Each build runs with its own assets
folder (ORBALUNE_ASSETS_DIR): the assets of the source tree it was configured from, read from its CMakeCache.txt,
or the folder given with --before-assets / --after-assets. The before build runs with glibc's allocator defaults
(ORBALUNE_BENCH_HEAP=default), as a host without its heap settings; --same-heap runs both with the host's. A build
given alone (--after only) is reported by itself. The benchmarks draw into an off-screen context; on a machine
without a GPU that is Mesa's llvmpipe, which is what the figures are meant to show.
"""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

BUDGET_MS = 1000.0 / 60.0
DEFAULT_SIZE = "1280x720"

# benchmark binary, whether it draws (and so takes a size), rows: (label, run name prefixes, the first one a build
# has is its figure)
SUITES = [
    ("slots_bench", True, [
        ("slots, four 39-body systems", ["BM_SlotsFrame/0/39/", "BM_SlotsFrame/0/"]),
        ("slots, four 60-body systems", ["BM_SlotsFrame/0/60/"]),
    ]),
    ("editor_bench", True, [
        (f"editor, {n} orbits / {5 * n} bodies", [f"BM_EditorFrame/{n}/"]) for n in (3, 6, 12, 24)
    ] + [
        (f"editor zoomed out, {n} orbits / {5 * n} bodies", [f"BM_EditorFarZoomFrame/{n}/"]) for n in (12, 24)
    ]),
    ("render_bench", True, [("title", ["BM_TitleDemoFrame"])]),
    ("arcade_bench", True, [("arcade, level 5 worst case", ["BM_ArcadeWorstCaseDrawn"])]),
    ("photo_bench", False, [("gallery page (four photos decoded)", ["GalleryPage"])]),
]


def frame_ms(b):
    if "frame_ms" in b:
        return b["frame_ms"]
    if "ms_per_frame" in b:
        return b["ms_per_frame"]  # an inverted rate of frames a millisecond: milliseconds a frame
    if "frame_pct" in b:
        return b["frame_pct"] * BUDGET_MS / 100.0
    if b.get("time_unit") == "ms" and "real_time" in b:
        return b["real_time"]  # a benchmark whose iteration is the frame's work
    return None


def source_assets(build):
    """The assets folder of the source tree build was configured from, or None."""
    try:
        with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8", errors="replace") as cache:
            for line in cache:
                m = re.match(r"CMAKE_HOME_DIRECTORY:INTERNAL=(.*)", line.strip())
                if m:
                    assets = os.path.join(m.group(1), "assets")
                    return assets if os.path.isdir(assets) else None
    except OSError:
        pass
    return None


class Build:
    def __init__(self, side, path, assets, default_heap):
        self.side = side
        self.path = path
        self.assets = assets or source_assets(path)
        self.default_heap = default_heap
        self.listed = {}

    def binary(self, name):
        path = os.path.join(self.path, "tools", "bench", name)
        return path if os.access(path, os.X_OK) else None

    def env(self, size):
        env = dict(os.environ)
        env.pop("ORBALUNE_BENCH_SIZE", None)
        env.pop("ORBALUNE_BENCH_HEAP", None)
        if self.assets:
            env["ORBALUNE_ASSETS_DIR"] = self.assets
        if size != DEFAULT_SIZE:
            env["ORBALUNE_BENCH_SIZE"] = size
        if self.default_heap:
            env["ORBALUNE_BENCH_HEAP"] = "default"
        return env

    def names(self, binary):
        """The benchmark names binary lists (its tests, not run)."""
        if binary not in self.listed:
            path = self.binary(binary)
            out = subprocess.run([path, "--benchmark_list_tests"], capture_output=True, text=True, check=False,
                                 env=self.env(DEFAULT_SIZE)) if path else None
            self.listed[binary] = out.stdout.split() if out and out.returncode == 0 else []
        return self.listed[binary]

    def takes_size(self, binary):
        """Whether binary reads ORBALUNE_BENCH_SIZE (an older one draws at 1280x720 whatever it is told)."""
        path = self.binary(binary)
        if not path:
            return False
        with open(path, "rb") as f:
            return b"ORBALUNE_BENCH_SIZE" in f.read()

    def prefix_for(self, binary, prefixes):
        names = self.names(binary)
        for p in prefixes:
            if any(n.startswith(p) for n in names):
                return p
        return None

    def run(self, binary, pattern, size):
        """One run of each benchmark matching pattern: {run name: its JSON record (the median of repetitions)}."""
        path = self.binary(binary)
        # The JSON goes to a file of its own: some benchmarks print their own summary on the console.
        with tempfile.NamedTemporaryFile(suffix=".json") as record:
            out = subprocess.run([path, f"--benchmark_filter={pattern}", f"--benchmark_out={record.name}",
                                  "--benchmark_out_format=json"],
                                 capture_output=True, text=True, check=False, env=self.env(size))
            if out.returncode != 0:
                sys.exit(f"drawn_report: {path} failed ({out.returncode}):\n{out.stderr[-2000:]}")
            try:
                with open(record.name, encoding="utf-8") as f:
                    data = json.load(f)
            except (OSError, json.JSONDecodeError) as error:
                sys.exit(f"drawn_report: {path} wrote no JSON ({error}):\n{out.stdout[-2000:]}")
        results = {}
        for b in data.get("benchmarks", []):
            if b.get("error_occurred"):
                sys.exit(f"drawn_report: {path}: {b['name']}: {b.get('error_message')}")
            name = b.get("run_name", b["name"])
            if b.get("aggregate_name") == "median" or (b.get("run_type", "iteration") == "iteration"
                                                       and name not in results):
                results[name] = b
        return results


def find(medians, prefix):
    for name, b in medians.items():
        if name.startswith(prefix):
            return b
    return None


def median_of(runs, prefix, value):
    values = []
    for r in runs:
        b = find(r, prefix)
        v = value(b) if b else None
        if v is not None:
            values.append(v)
    return statistics.median(values) if values else None


def cell(value, fmt):
    return "-" if value is None else format(value, fmt)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--before", help="build directory of the earlier build")
    parser.add_argument("--after", required=True, help="build directory of the later build")
    parser.add_argument("--before-assets", help="assets folder of the earlier build (else its source tree's)")
    parser.add_argument("--after-assets", help="assets folder of the later build (else its source tree's)")
    parser.add_argument("--sizes", default=DEFAULT_SIZE, help="drawn sizes, WxH separated by commas (1280x720)")
    parser.add_argument("--runs", type=int, default=1,
                        help="runs of each build, taking the median of their medians (1)")
    parser.add_argument("--same-heap", action="store_true",
                        help="run the before build with the host's heap settings too")
    parser.add_argument("--only", help="run only the suites whose binary name contains this")
    args = parser.parse_args()
    builds = [Build("before", args.before, args.before_assets, not args.same_heap)] if args.before else []
    builds.append(Build("after", args.after, args.after_assets, False))
    sizes = [s.strip() for s in args.sizes.split(",") if s.strip()]
    notes = []
    for b in builds:
        if not b.assets:
            notes.append(f"{b.side}: no assets folder found for {b.path}; it searches for its own")

    rows = []
    for binary, drawn, wanted in SUITES:
        if args.only and args.only not in binary:
            continue
        missing = [b.side for b in builds if not b.binary(binary)]
        if missing:
            notes.append(f"{binary}: not built in {', '.join(missing)}; left out")
            continue
        # The rows every build has, under the name each build gives them.
        present = []
        for label, prefixes in wanted:
            chosen = {b.side: b.prefix_for(binary, prefixes) for b in builds}
            if all(chosen.values()):
                present.append((label, chosen))
            else:
                notes.append(f"{label}: not in {', '.join(s for s, p in chosen.items() if not p)}; left out")
        if not present:
            continue
        for size in sizes if drawn else [DEFAULT_SIZE]:
            if size != DEFAULT_SIZE and not all(b.takes_size(binary) for b in builds):
                notes.append(f"{binary} at {size}: a build draws only at {DEFAULT_SIZE}; left out")
                continue
            runs = {b.side: [] for b in builds}
            for _ in range(args.runs):
                for b in builds:
                    pattern = "|".join(re.escape(chosen[b.side]) for _, chosen in present)
                    runs[b.side].append(b.run(binary, pattern, size))
            for label, chosen in present:
                row = {"label": label + (f" @ {size}" if drawn else "")}
                for b in builds:
                    p = chosen[b.side]
                    row[b.side] = {
                        "ms": median_of(runs[b.side], p, frame_ms),
                        "calls": median_of(runs[b.side], p, lambda r: r.get("draw_calls")),
                        # The game's thread's CPU time a frame (Google Benchmark's CPU time is the thread's).
                        "main": median_of(runs[b.side], p, lambda r: r.get("main_thread_ms", r.get("cpu_time"))
                                          if drawn else None),
                        "peak": median_of(runs[b.side], p, lambda r: r.get("peak_mb")),
                    }
                rows.append(row)

    sides = [b.side for b in builds]
    head = ["figure (median of 5 repetitions)" if args.runs == 1 else f"figure (median of {args.runs} runs x 5)"]
    for side in sides:
        head += [f"{side} ms", f"{side} main ms", f"{side} calls", f"{side} peak MB"]
    if len(sides) == 2:
        head += ["ms after/before", "main after/before"]
    lines = [head]
    for row in rows:
        line = [row["label"]]
        for side in sides:
            r = row[side]
            line += [cell(r["ms"], ".2f"), cell(r["main"], ".2f"), cell(r["calls"], ".0f"), cell(r["peak"], ".0f")]
        if len(sides) == 2:
            b, a = row["before"], row["after"]
            line.append(cell(a["ms"] / b["ms"] if a["ms"] and b["ms"] else None, ".2f"))
            line.append(cell(a["main"] / b["main"] if a["main"] and b["main"] else None, ".2f"))
        lines.append(line)
    widths = [max(len(str(l[i])) for l in lines) for i in range(len(head))]
    print(f"frame budget {BUDGET_MS:.1f} ms; load average {os.getloadavg()[0]:.1f} at the end")
    for i, line in enumerate(lines):
        print(" | ".join(str(v).ljust(widths[j]) if j == 0 else str(v).rjust(widths[j]) for j, v in enumerate(line)))
        if i == 0:
            print("-+-".join("-" * w for w in widths))
    for note in notes:
        print(f"note: {note}")


if __name__ == "__main__":
    main()
