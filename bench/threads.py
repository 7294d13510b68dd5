#!/usr/bin/env python3
"""Runs the threads benchmark and prints throughput relative to one thread.

Each case of printqualitysettings_threads_bench runs on 1, 2, 4, ... threads
up to the number of cores. Its throughput is the whole process's calls per
second (items per second over real time), taken at the fastest of the
repetitions, which run in a random interleaved order so that no case
inherits the state another left behind. The table shows it for one thread
and, for more threads, as a multiple of that: N threads that never meet
reach N times one thread.

Usage: threads.py BENCHMARK [--repetitions N] [--min-time SECONDS]
                            [--json FILE] [-- extra benchmark arguments]
"""

import argparse
import json
import subprocess
import sys

from ratios import run_benchmarks


def listed_cases(binary, extra):
    """The cases in the order the benchmark registers them."""
    result = subprocess.run([binary, "--benchmark_list_tests=true"] + extra,
                            check=True, stdout=subprocess.PIPE, text=True)
    cases = []
    for name in result.stdout.splitlines():
        case = name.split("/real_time")[0]
        if case not in cases:
            cases.append(case)
    return cases


def best_throughputs(report):
    """{case: {threads: calls per second}}, the fastest repetition each."""
    cases = {}
    for entry in report["benchmarks"]:
        if entry.get("run_type") != "iteration":
            continue
        case = entry["run_name"].split("/real_time")[0]
        threads = entry["threads"]
        rate = entry["items_per_second"]
        by_threads = cases.setdefault(case, {})
        by_threads[threads] = max(rate, by_threads.get(threads, 0.0))
    return cases


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    # On a virtual machine some repetitions share their cores with the host's
    # other guests; the fastest of 9 is alike from run to run, of 3 it was not.
    parser.add_argument("--repetitions", type=int, default=9)
    parser.add_argument("--min-time", type=float, default=0.2)
    parser.add_argument("--json", help="also write the raw report here")
    arguments, extra = parser.parse_known_args()
    extra = [a for a in extra if a != "--"]

    report = run_benchmarks(arguments.binary, arguments.repetitions,
                            arguments.min_time, extra)
    if arguments.json:
        with open(arguments.json, "w", encoding="utf-8") as out:
            json.dump(report, out, indent=1)

    cases = best_throughputs(report)
    counts = sorted({t for by_threads in cases.values() for t in by_threads})
    context = report["context"]
    print(f"{context.get('num_cpus')} CPUs at {context.get('mhz_per_cpu')} MHz; "
          f"fastest of {arguments.repetitions} interleaved repetitions; throughput of "
          "the whole process relative to one thread")
    print()
    print("| Case | 1 thread, calls/s | "
          + " | ".join(f"{n} threads" for n in counts if n != 1) + " |")
    print("|---|---:|" + "---:|" * (len(counts) - 1))
    for case in listed_cases(arguments.binary, extra):
        by_threads = cases.get(case, {})
        one = by_threads.get(1)
        if not one:
            continue
        cells = [f"{by_threads[n] / one:.2f}" if n in by_threads else ""
                 for n in counts if n != 1]
        print(f"| `{case}` | {one / 1e6:.1f} M | " + " | ".join(cells) + " |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
