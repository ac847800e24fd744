#!/usr/bin/python3
"""Starts vantrel-disp as GNOME's Wayland session starts it, and as other Wayland desktops do.

Usage: dbus-run-session -- ui/autotests/WaylandBus.py PROGRAM

Starts a private weston (headless), which, as GNOME's compositor, offers no server-side title
bars, beside a private Xvfb that stands in for XWayland, and PROGRAM in a Wayland session's
environment with Qt's accessibility bridge on. Checks over the AT-SPI bus, xdotool and xprop:
- under GNOME, where the user chose no platform, the three windows go to X11, where the window
  manager draws their title bars: each asks for a close button, the main window for minimize
  too, none for maximize, and each keeps its size; a program started from a link (xdg-open)
  does not inherit the choice;
- where the user chose Wayland, and on a desktop that draws title bars itself (KDE), the
  program runs on Wayland, and its three windows open.
Exits non-zero on the first fault.

Needs Debian's weston and x11-utils (xprop), and what AccessibilityBus.py needs.
"""
import contextlib
import os
import stat
import subprocess
import sys
import tempfile
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import AccessibilityBus as bus  # noqa: E402
from private_display import private_display  # noqa: E402

# Each window's caption, client size, and whether it asks for a minimize button.
WINDOWS = (("QV DISP", 287, 168, True), ("QV DISP -Code", 220, 123, False),
           ("QV DISP - About", 292, 229, False))
# The Motif window manager hints' functions that Qt sets from a window's flags.
MINIMIZE, MAXIMIZE, CLOSE = 0x08, 0x10, 0x20


def fail(message):
    sys.exit(f"WaylandBus: {message}")


bus.fail = fail  # what the shared helpers find wrong is this test's fault


@contextlib.contextmanager
def weston(runtime):
    """A headless weston on a socket of its own in RUNTIME; yields the socket's name."""
    socket = "wayland-vantrel"
    server = subprocess.Popen(["weston", "--backend=headless-backend.so", f"--socket={socket}",
                               "--idle-time=0"], env=dict(os.environ, XDG_RUNTIME_DIR=runtime),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        bus.wait_for(lambda: os.path.exists(os.path.join(runtime, socket)) or None,
                     "weston's socket", lambda: f"weston {'runs' if server.poll() is None else 'ended'}")
        yield socket
    finally:
        server.terminate()
        server.wait(timeout=10)


def session(display, runtime, socket, desktop, folder):
    """A Wayland session's environment on DESKTOP, with XWayland on DISPLAY, and an xdg-open in
    FOLDER that keeps the platform its programs would inherit in FOLDER/inherited."""
    env = bus.program_environment(display)  # none of the caller's Qt or Wayland settings
    env.update(WAYLAND_DISPLAY=os.path.join(runtime, socket), XDG_SESSION_TYPE="wayland",
               XDG_CURRENT_DESKTOP=desktop, PATH=folder + os.pathsep + env.get("PATH", "/usr/bin"))
    del env["QT_QPA_PLATFORM"]
    opener = os.path.join(folder, "xdg-open")
    with open(opener, "w") as script:
        # Written whole, then moved into place, so that the test never reads it half written.
        script.write(f'#!/bin/sh\nprintf "%s" "${{QT_QPA_PLATFORM-unset}}" > "{folder}/inherited.part"\n'
                     f'mv "{folder}/inherited.part" "{folder}/inherited"\n')
    os.chmod(opener, stat.S_IRWXU)
    return env


def open_windows(env, pid):
    app = bus.wait_for(lambda: bus.application(pid), "the program on the bus")
    main = bus.wait_for(lambda: bus.window(app, WINDOWS[0][0]), "the main window")
    buttons = {n.name: n for n in bus.descendants(main) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON}
    buttons["Code it!"].queryAction().doAction(0)
    bus.wait_for(lambda: bus.window(app, WINDOWS[1][0]), "the code window")
    bus.press(buttons["About"])
    return app, bus.wait_for(lambda: bus.window(app, WINDOWS[2][0]), "the About window")


def x_windows(env, pid):
    """The captions of PID's windows on the X server, with their window IDs."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=env,
                           capture_output=True, text=True).stdout.split()
    named = {}
    for window in found:
        name = subprocess.run(["xdotool", "getwindowname", window], env=env, capture_output=True,
                              text=True).stdout.strip()
        named[name] = window
    return named


def hints(env, window):
    """The Motif functions, and the least and the most size, X11 is given for WINDOW."""
    shown = subprocess.run(["xprop", "-id", window, "_MOTIF_WM_HINTS", "WM_NORMAL_HINTS"],
                           env=env, capture_output=True, text=True).stdout
    functions = None
    sizes = {}
    for line in shown.splitlines():
        if line.startswith("_MOTIF_WM_HINTS"):
            flags, functions = (int(v, 16) for v in line.split("=")[1].split(",")[:2])
            if not flags & 1:  # the functions are not given: all of them
                functions = 0x3E
        for kind in ("minimum", "maximum"):
            if f"program specified {kind} size:" in line:
                width, height = line.split(":")[1].split(" by ")
                sizes[kind] = (int(width), int(height))
    return functions, sizes


def check_gnome(display, runtime, socket):
    with tempfile.TemporaryDirectory() as folder:
        env = session(display, runtime, socket, "ubuntu:GNOME", folder)
        program = subprocess.Popen([sys.argv[1]], env=env)
        try:
            app, about = open_windows(env, program.pid)
            shown = bus.wait_for(lambda: (lambda w: w if len(w) >= 3 else None)(
                x_windows(env, program.pid)), "the three windows on X11",
                lambda: f"X11 has {x_windows(env, program.pid)}: the program went to Wayland")
            for caption, width, height, minimize in WINDOWS:
                if caption not in shown:
                    fail(f"{caption!r} is not on X11: {sorted(shown)}")
                functions, sizes = hints(env, shown[caption])
                if functions is None or not functions & CLOSE or functions & MAXIMIZE or \
                        bool(functions & MINIMIZE) != minimize:
                    fail(f"{caption!r} asks X11 for the functions {functions}")
                if sizes.get("minimum") != (width, height) or sizes.get("maximum") != (width, height):
                    fail(f"{caption!r} may be sized {sizes}, not {width} x {height} alone")
            link = next(n for n in bus.descendants(about) if n.getRole() == pyatspi.ROLE_LINK)
            bus.press(link)
            inherited = os.path.join(folder, "inherited")
            bus.wait_for(lambda: os.path.exists(inherited) or None, "xdg-open started")
            with open(inherited) as kept:
                platform = kept.read()
            if platform != "unset":
                fail(f"a program started from a link inherits QT_QPA_PLATFORM={platform!r}")
        finally:
            program.terminate()
            program.wait(timeout=10)
    print("WaylandBus: under GNOME the windows go to XWayland, with their own title-bar buttons")


def check_wayland(display, runtime, socket, desktop, chosen):
    with tempfile.TemporaryDirectory() as folder:
        env = session(display, runtime, socket, desktop, folder)
        if chosen:
            env["QT_QPA_PLATFORM"] = chosen
        program = subprocess.Popen([sys.argv[1]], env=env)
        try:
            open_windows(env, program.pid)
            time.sleep(0.5)  # where a window would come up on X11
            if x_windows(env, program.pid):
                fail(f"on {desktop} with QT_QPA_PLATFORM={chosen!r} the program went to X11")
            if program.poll() is not None:
                fail(f"on {desktop} the program ended with {program.returncode}")
        finally:
            if program.poll() is None:
                program.terminate()
                program.wait(timeout=10)
    print(f"WaylandBus: on {desktop}, QT_QPA_PLATFORM={chosen!r}: on Wayland, three windows open")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory() as runtime, private_display() as display:
        os.chmod(runtime, stat.S_IRWXU)
        with weston(runtime) as socket:
            check_gnome(display, runtime, socket)
            check_wayland(display, runtime, socket, "GNOME", "wayland")
            check_wayland(display, runtime, socket, "KDE", None)


if __name__ == "__main__":
    main()
