#!/usr/bin/python3
"""Memory of vantrel-disp when a big text is pasted into a row.

Usage: bench/paste_memory.py BUILD_DIR [MEGABYTES]

Starts a private Xvfb server and vantrel-disp in it, offers MEGABYTES (10 by default) of text on
the clipboard with xclip, and pastes it into the first row with Ctrl+V, as a user would. Reads the
program's resident memory from /proc before the paste, its peak (VmHWM) after it, and what stays in
use once the clipboard holds a short text again. Prints the three and the growth.

Needs Debian's xvfb, xdotool and xclip.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "testing"))
from private_display import private_display  # noqa: E402

TIMEOUT = 20.0


def memory_kib(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise RuntimeError(f"no {field} for {pid}")


def wait_for(condition, what):
    deadline = time.monotonic() + TIMEOUT
    while not condition():
        if time.monotonic() > deadline:
            sys.exit(f"timed out waiting for {what}")
        time.sleep(0.05)


def settle(pid):
    """Waits until the program's resident memory stops changing."""
    last = -1
    while True:
        time.sleep(0.5)
        now = memory_kib(pid, "VmRSS")
        if now == last:
            return now
        last = now


def measure(program, megabytes, env):
    app = owner = None
    try:
        app = subprocess.Popen([program], env=env, stderr=subprocess.DEVNULL)
        window = []

        def shown():
            found = subprocess.run(["xdotool", "search", "--name", "^QV DISP$"], env=env,
                                   capture_output=True, text=True).stdout.split()
            window[:] = found
            return bool(found)

        wait_for(shown, "the main window")
        before = settle(app.pid)

        text = ("0123456789" * 7 + "\n") * (megabytes * 1024 * 1024 // 71)
        owner = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet"], env=env,
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        owner.stdin.write(text.encode())
        owner.stdin.close()
        time.sleep(1.0)
        subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], env=env, check=True)
        subprocess.run(["xdotool", "key", "--window", window[0], "ctrl+v"], env=env, check=True)
        wait_for(lambda: owner.poll() is None, "the paste")
        settle(app.pid)
        peak = memory_kib(app.pid, "VmHWM")

        # A short text takes the clipboard over: the big one is no longer held by anyone.
        subprocess.run(["xclip", "-selection", "clipboard"], input=b"short", env=env, check=True)
        owner.wait(timeout=TIMEOUT)
        kept = settle(app.pid)
    finally:
        for process in (owner, app):
            if process and process.poll() is None:
                process.kill()

    return before, peak, kept


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    program = os.path.join(sys.argv[1], "ui", "vantrel-disp")
    megabytes = int(sys.argv[2]) if len(sys.argv) > 2 else 10

    with private_display() as name:
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "WAYLAND"))}
        env["DISPLAY"] = name
        before, peak, kept = measure(program, megabytes, env)

    mib = lambda kib: kib / 1024
    print(f"{megabytes} MB paste into a row")
    print(f"  resident before:  {mib(before):7.1f} MiB")
    print(f"  peak:             {mib(peak):7.1f} MiB   (+{mib(peak - before):.1f} MiB)")
    print(f"  kept afterwards:  {mib(kept):7.1f} MiB   (+{mib(kept - before):.1f} MiB)")


if __name__ == "__main__":
    main()
