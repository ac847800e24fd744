#!/usr/bin/python3
"""Runs the generator benchmark and prints, for each case, MakeCode's median time against the floor's.

Usage: bench/generator_ratio.py BUILD_DIR [REPETITIONS]
"""
import json
import subprocess
import sys

build_dir = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
repetitions = sys.argv[2] if len(sys.argv) > 2 else "15"
report = json.loads(subprocess.run(
    [f"{build_dir}/bench/MakeCodeBenchmark", "--benchmark_format=json",
     f"--benchmark_repetitions={repetitions}", "--benchmark_report_aggregates_only=true"],
    check=True, capture_output=True, text=True).stdout)

medians = {b["run_name"]: b["cpu_time"] for b in report["benchmarks"]
           if b.get("aggregate_name") == "median"}
for case in ("worst", "typical"):
    generator, floor = medians[f"Generator/{case}"], medians[f"Floor/{case}"]
    print(f"{case:8} MakeCode {generator:7.1f} ns   floor {floor:7.1f} ns   ratio {generator / floor:.2f}")
