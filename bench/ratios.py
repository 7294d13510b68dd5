#!/usr/bin/env python3
"""Runs the benchmark executable and prints the table of ratios.

Every measurement is named "<case>/<side>": side "ours" is the library's
operation, any other side a reference measured in the same run. Each ratio is
the time of ours divided by the time of the reference, per operation (the
counter "batch" says how many operations an iteration holds), each side taken
at its fastest repetition, the one least disturbed by the rest of the
machine. The repetitions run in a random interleaved order, so that a slow
spell of the machine does not fall on one side only.

Usage: ratios.py BENCHMARK [--repetitions N] [--min-time SECONDS]
                           [--json FILE] [-- extra benchmark arguments]

Prints a Markdown table; exits with 0 when every ratio meets its target and
with 1 when one misses.
"""

import argparse
import json
import re
import subprocess
import sys

# (case pattern, reference side, what the reference is, target on the ratio
# ours / reference, or None where the ratio is only reported). A target is a
# limit the library holds, never one below what the reference itself
# allows: std::to_chars alone makes a double's text in about 0.12 of the
# stream form's time, and a number or bool reads the global locale on every
# call (the GlobalLocaleIsClassic row, about as long as the direct text of a
# short number), which the direct reference does not.
NUMBERS = r"^ToString<(int|long long|double|bool)>"
RULES = [
    (r"^ToString<(?!std::string>)", "stream", "stream form", ("<=", 0.15)),
    (r"^ToString<std::string>", "stream", "stream form", None),
    (NUMBERS, "direct", "direct", ("<=", 2.0)),
    (r"^ToString<(?!std::string>|int>|long long>|double>|bool>)", "direct",
     "direct", ("<=", 1.5)),
    (r"^ToString<std::string>", "direct", "direct", None),
    (r"^GlobalLocaleIsClassic$", "locale_copy", "std::locale()", None),
    (r"^GlobalLocaleIsClassic$", "plain", "global == classic()", None),
    (r"^GlobalLocaleIsClassic$", "operator_eq", "global == classic", None),
    (r"^FromString<", "map", "unordered_map", ("<", 1.0)),
    (r"^FromString<", "chain", "compare chain", None),
    (r"^operator<<", "c_str", "const char*", None),
    (r"::(Encode|Decode)$", "bare", "bare Write/Read", ("<=", 1.2)),
    (r"^SettingsMessage$", "hand_written", "hand-written", None),
]

TO_NANOSECONDS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def run_benchmarks(binary, repetitions, min_time, extra):
    command = [
        binary,
        "--benchmark_format=json",
        f"--benchmark_repetitions={repetitions}",
        "--benchmark_enable_random_interleaving=true",
        f"--benchmark_min_time={min_time}",
    ] + extra
    result = subprocess.run(command, check=True, stdout=subprocess.PIPE)
    return json.loads(result.stdout)


def per_operation_ns(report):
    """The fastest repetition's CPU time per operation, in ns, by name."""
    times = {}
    for entry in report["benchmarks"]:
        if entry.get("run_type") != "iteration":
            continue
        scale = TO_NANOSECONDS[entry["time_unit"]]
        time = entry["cpu_time"] * scale / entry.get("batch", 1.0)
        name = entry["run_name"]
        times[name] = min(time, times.get(name, time))
    return times


def listed_names(binary, extra):
    """The measurements in the order the benchmark registers them."""
    result = subprocess.run([binary, "--benchmark_list_tests=true"] + extra,
                            check=True, stdout=subprocess.PIPE, text=True)
    return result.stdout.splitlines()


def rows(times, order):
    cases = []
    for name in order:
        case, _, side = name.rpartition("/")
        if side == "ours" and name in times and case not in cases:
            cases.append(case)
    for case in cases:
        for pattern, side, label, target in RULES:
            reference = f"{case}/{side}"
            if re.search(pattern, case) and reference in times:
                ours = times[f"{case}/ours"]
                yield case, ours, label, times[reference], target


def meets(ratio, target):
    operator, bound = target
    return ratio < bound if operator == "<" else ratio <= bound


def format_ns(value):
    return f"{value:.1f}" if value >= 10 else f"{value:.2f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--repetitions", type=int, default=9)
    parser.add_argument("--min-time", type=float, default=0.1)
    parser.add_argument("--json", help="also write the raw report here")
    arguments, extra = parser.parse_known_args()
    arguments.extra = [a for a in extra if a != "--"]

    report = run_benchmarks(arguments.binary, arguments.repetitions,
                            arguments.min_time, arguments.extra)
    if arguments.json:
        with open(arguments.json, "w", encoding="utf-8") as out:
            json.dump(report, out, indent=1)

    context = report["context"]
    print(f"{context.get('num_cpus')} CPUs at {context.get('mhz_per_cpu')} MHz; "
          f"fastest of {arguments.repetitions} interleaved repetitions; "
          "CPU time per operation")
    print()
    print("| Case | ours ns | reference | reference ns | ratio | target | |")
    print("|---|---:|---|---:|---:|---|---|")
    misses = 0
    order = listed_names(arguments.binary, arguments.extra)
    for case, ours, label, reference, target in rows(per_operation_ns(report),
                                                     order):
        ratio = ours / reference
        if target is None:
            verdict, target_text = "", ""
        else:
            passed = meets(ratio, target)
            misses += not passed
            verdict = "pass" if passed else "**MISS**"
            target_text = f"{target[0]} {target[1]:g}"
        print(f"| `{case}` | {format_ns(ours)} | {label} | "
              f"{format_ns(reference)} | {ratio:.3f} | {target_text} | "
              f"{verdict} |")
    print()
    print(f"{misses} ratio(s) miss their target." if misses
          else "Every ratio meets its target.")
    return 1 if misses else 0


if __name__ == "__main__":
    sys.exit(main())
