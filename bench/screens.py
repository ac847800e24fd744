#!/usr/bin/python3
"""Time of vantrel-disp-code for many screens in one file, against as many files of one screen.

Usage: bench/screens.py BUILD_DIR [RUNS]

Writes SCREENS (10,000) different screens into a temporary folder twice: as SCREENS files of one
screen each, and as one file that holds them all between page breaks. Then, RUNS times (7 by
default, after one warm-up run each) and in alternating order, runs the tool on each form, for
the code and for the preview, and reads each run's wall-clock time, until its output has been
read to the end from a pipe. Checks that both forms give the same code, and prints the medians
and the ratio of one file to many files. To show that reading stays linear, it also times one file of a tenth and of ten times as
many screens.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

SCREENS = 10_000


def screen(number):
    """A screen of all seven rows, some of them full, some of them empty, some beyond ASCII."""
    return "\n".join([
        f"SCREEN {number}",
        "",
        f"Score: {number * 7 % 1000:>14}",
        "ABCDEFGHIJKLMNOPQRSTUV",
        "\u00c9t\u00e9 \u65e5\u672c",
        "",
        "Press EXE",
    ]) + "\n"


def run(argv):
    """Runs argv with its output to a pipe, and returns its output and the time it took."""
    start = time.perf_counter()
    process = subprocess.run(argv, stdout=subprocess.PIPE, check=True)
    return process.stdout, time.perf_counter() - start


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    tool = os.path.abspath(os.path.join(sys.argv[1], "cli", "vantrel-disp-code"))
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    with tempfile.TemporaryDirectory() as folder:
        os.chdir(folder)
        names = []
        for number in range(SCREENS):
            names.append(f"{number:05}.txt")
            with open(names[-1], "w", encoding="utf-8") as file:
                file.write(screen(number))
        for count, name in ((SCREENS // 10, "tenth.txt"), (SCREENS, "all.txt"),
                            (SCREENS * 10, "tenfold.txt")):
            with open(name, "w", encoding="utf-8") as file:
                file.write("\f\n".join(screen(number % SCREENS) for number in range(count)))

        forms = {
            "one file": [tool, "all.txt"],
            "many files": [tool] + names,
        }
        if run(forms["one file"])[0] != run(forms["many files"])[0]:
            sys.exit("one file and many files gave different code")
        print(f"{SCREENS} screens, {runs} runs each, medians:")
        medians = {form: {} for form in forms}
        for mode, extra in (("code", []), ("preview", ["--preview"])):
            times = {form: [] for form in forms}
            for repetition in range(runs + 1):
                order = list(forms) if repetition % 2 == 0 else list(reversed(forms))
                for form in order:
                    argv = forms[form][:1] + extra + forms[form][1:]
                    elapsed = run(argv)[1]
                    if repetition > 0:
                        times[form].append(elapsed)
            for form in forms:
                medians[form][mode] = statistics.median(times[form])
        print("| Form | code | preview |")
        print("|---|---|---|")
        for form in forms:
            print(f"| {form} | {medians[form]['code'] * 1000:.1f} ms "
                  f"| {medians[form]['preview'] * 1000:.1f} ms |")
        for mode in ("code", "preview"):
            ratio = medians["one file"][mode] / medians["many files"][mode]
            print(f"{mode}: one file / many files = {ratio:.3f} (target: at most 1)")

        print("One file, code, by the number of screens:")
        for count, name in ((SCREENS // 10, "tenth.txt"), (SCREENS, "all.txt"),
                            (SCREENS * 10, "tenfold.txt")):
            times = [run([tool, name])[1] for _ in range(runs)]
            median = statistics.median(times)
            print(f"  {count:>7} screens: {median * 1000:8.1f} ms, "
                  f"{median / count * 1e6:.2f} \u00b5s per screen")


if __name__ == "__main__":
    main()
