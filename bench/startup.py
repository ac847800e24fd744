#!/usr/bin/python3
"""Start-up time and peak memory of vantrel-disp against the minimal Qt Widgets window.

Usage: bench/startup.py BUILD_DIR [RUNS]

Starts a private Xvfb server and, RUNS times (21 by default), starts each program in turn, the
order alternating. Start-up time runs from just before the exec until the X server maps the
program's window, seen from the server's own map events. The program is then closed as a window
manager would close it, and its peak resident memory is read from its own resource usage as it
ends. Prints the median of each program and the median of the pairwise ratios.

Needs Debian's xvfb and python3-xlib.
"""
import os
import select
import statistics
import subprocess
import sys
import time

from Xlib import X, display, protocol

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "testing"))
from private_display import private_display  # noqa: E402

TIMEOUT = 20.0


def next_event(connection, deadline):
    while not connection.pending_events():
        if not select.select([connection], [], [], max(0.0, deadline - time.monotonic()))[0]:
            raise TimeoutError("the program showed no window")
    return connection.next_event()


def run_once(program, server_name, extra_env=None):
    """Starts PROGRAM (a path, or a list of arguments) and returns its start-up time in seconds
    and its peak memory in KiB."""
    connection = display.Display(server_name)
    root = connection.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    connection.sync()
    env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "WAYLAND"))}
    env["DISPLAY"] = server_name
    env.update(extra_env or {})

    started = time.perf_counter()
    process = subprocess.Popen(program if isinstance(program, list) else [program], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + TIMEOUT
    while True:
        event = next_event(connection, deadline)
        if event.type == X.MapNotify and not event.override:
            mapped = time.perf_counter()
            window = event.window
            break

    time.sleep(0.3)  # let it paint and settle, as a user would see it
    protocols = connection.intern_atom("WM_PROTOCOLS")
    delete = connection.intern_atom("WM_DELETE_WINDOW")
    window.send_event(protocol.event.ClientMessage(
        window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0])))
    connection.flush()
    peak_kib = wait_for_end(process)
    connection.close()
    return mapped - started, peak_kib


def wait_for_end(process):
    """Peak resident memory of the ended program, in KiB, from its own resource usage."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        pid, status, usage = os.wait4(process.pid, os.WNOHANG)
        if pid:
            process.returncode = os.waitstatus_to_exitcode(status)
            return usage.ru_maxrss
        if time.monotonic() > deadline:
            process.kill()
            deadline = float("inf")
        time.sleep(0.01)


def measure(programs, runs, server_name, extra_env=None):
    """Starts each of PROGRAMS (name: what run_once starts) once to warm the caches, then RUNS
    times in alternating order; returns the start-up times (ms) and peak memory (MiB) by name."""
    times = {key: [] for key in programs}
    memory = {key: [] for key in programs}
    for program in programs.values():  # warm the file and font caches
        run_once(program, server_name, extra_env)
    for run in range(runs):
        order = list(programs) if run % 2 == 0 else list(reversed(programs))
        for key in order:
            seconds, kib = run_once(programs[key], server_name, extra_env)
            times[key].append(seconds * 1000)
            memory[key].append(kib / 1024)
    return times, memory


def report(times, memory, runs):
    """Prints each program's medians and the medians of vantrel-disp's ratios to minimal."""
    if os.environ.get("STARTUP_VERBOSE"):
        for key in times:
            print(key, " ".join(f"{t:.0f}" for t in times[key]))
    for key in times:
        print(f"{key:13} start-up median {statistics.median(times[key]):7.1f} ms   "
              f"peak memory median {statistics.median(memory[key]):6.1f} MiB")
    time_ratio = statistics.median(a / b for a, b in zip(times["vantrel-disp"], times["minimal"]))
    memory_ratio = statistics.median(a / b for a, b in zip(memory["vantrel-disp"], memory["minimal"]))
    print(f"ratio to minimal: start-up {time_ratio:.3f}   peak memory {memory_ratio:.3f}   ({runs} runs)")


def main():
    build_dir = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    programs = {"vantrel-disp": f"{build_dir}/ui/vantrel-disp",
                "minimal": f"{build_dir}/bench/minimal-window"}
    with private_display(options=["-noreset"]) as name:
        times, memory = measure(programs, runs, name)
    report(times, memory, runs)


if __name__ == "__main__":
    main()
