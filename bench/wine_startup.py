#!/usr/bin/python3
"""Start-up time and peak memory of vantrel-disp.exe under Wine, against the minimal Qt Widgets
window deployed with the same DLLs.

Usage: bench/wine_startup.py ZIP MINIMAL_EXE [RUNS]

Unpacks ZIP, the Windows release, into a temporary folder and puts MINIMAL_EXE (minimal-window.exe
from a Windows build with BUILD_BENCHMARKS=ON) beside vantrel-disp.exe, so that both programs load
the same Qt DLLs and plugins. In a Wine prefix of its own, whose server keeps running between the
runs, and on a private Xvfb server, it starts each program RUNS times (7 by default, after one
warm-up run each), the order alternating, and measures as startup.py does: from just before
`wine PROGRAM` until the X server maps the program's window; then the window is closed as a
window manager would close it. Prints the medians, the median of the pairwise ratios, and the size
of the release folder against the same folder with the minimal program in place of the two
programs.

Needs Debian's wine, xvfb and python3-xlib.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "testing"))
from private_display import private_display  # noqa: E402
from startup import measure, report  # noqa: E402


def folder_size(folder, leave_out=()):
    return sum(os.path.getsize(os.path.join(root, name))
               for root, _, names in os.walk(folder) for name in names if name not in leave_out)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    release_zip, minimal = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 7
    with tempfile.TemporaryDirectory() as work:
        with zipfile.ZipFile(release_zip) as archive:
            archive.extractall(work)
        folder = os.path.join(work, os.listdir(work)[0])
        shutil.copy(minimal, os.path.join(folder, "minimal-window.exe"))
        wine = {"WINEPREFIX": os.path.join(work, "wine"), "WINEARCH": "win64",
                "WINEDEBUG": "-all"}
        environment = dict(os.environ, **wine)
        with private_display(options=["-noreset"]) as name:
            # Wine's desktop process, which draws every window, takes the display it starts on.
            environment["DISPLAY"] = name
            os.makedirs(wine["WINEPREFIX"])
            server = subprocess.Popen(["wineserver", "--foreground", "--persistent"],
                                      env=environment)
            subprocess.run(["wine", "wineboot", "--init"], env=environment, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            programs = {"vantrel-disp": ["wine", os.path.join(folder, "vantrel-disp.exe")],
                        "minimal": ["wine", os.path.join(folder, "minimal-window.exe")]}
            try:
                times, memory = measure(programs, runs, name, wine)
            finally:
                subprocess.run(["wineserver", "--kill"], env=environment)
                server.wait()
        report(times, memory, runs)
        release = folder_size(folder, leave_out=("minimal-window.exe",))
        deployment = folder_size(folder, leave_out=("vantrel-disp.exe", "vantrel-disp-code.exe"))
        print(f"release folder {release / 2**20:.1f} MiB, minimal deployment "
              f"{deployment / 2**20:.1f} MiB: {release / deployment:.3f}")


if __name__ == "__main__":
    main()
