#!/usr/bin/python3
"""Reads vantrel-disp's windows over the AT-SPI accessibility bus, as a screen reader does.

Usage: dbus-run-session -- ui/autotests/AccessibilityBus.py PROGRAM

Starts a private Xvfb server and PROGRAM in it with Qt's accessibility bridge on, then checks
through pyatspi: the main window is a frame named by its caption, its seven rows are named
"Row 1" to "Row 7", pressing "About" through its action shows the About window, whose two links
are links with a press action. Exits non-zero on the first fault.

Needs Debian's xvfb, at-spi2-core, python3-pyatspi and dbus-daemon (for dbus-run-session).
"""
import os
import subprocess
import sys
import time

import pyatspi

TIMEOUT = 30.0


def fail(message):
    sys.exit(f"AccessibilityBus: {message}")


def wait_for(find, what):
    deadline = time.monotonic() + TIMEOUT
    while True:
        found = find()
        if found is not None:
            return found
        if time.monotonic() > deadline:
            fail(f"timed out waiting for {what}")
        time.sleep(0.2)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def window(app, caption):
    for child in app:
        if child is not None and child.name == caption:
            return child
    return None


def action_names(node):
    actions = node.queryAction()
    return [actions.getName(i).lower() for i in range(actions.nActions)]


def press(node):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i).lower() == "press":
            actions.doAction(i)
            return
    fail(f"{node.name} has no press action")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    number = next(n for n in range(91, 140) if not os.path.exists(f"/tmp/.X{n}-lock"))
    server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "WAYLAND"))}
    env.update(DISPLAY=f":{number}", QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = None
    try:
        deadline = time.monotonic() + TIMEOUT
        while not os.path.exists(f"/tmp/.X11-unix/X{number}"):
            if time.monotonic() > deadline:
                fail("Xvfb did not start")
            time.sleep(0.1)
        program = subprocess.Popen([sys.argv[1]], env=env)
        app = wait_for(lambda: application(program.pid), "the program on the bus")
        main_window = wait_for(lambda: window(app, "QV DISP"), "the main window")

        if main_window.getRole() != pyatspi.ROLE_FRAME:
            fail(f"the main window's role is {main_window.getRoleName()}")
        rows = [n.name for n in descendants(main_window) if n.getRole() == pyatspi.ROLE_TEXT]
        if rows != [f"Row {n}" for n in range(1, 8)]:
            fail(f"the rows are named {rows}")

        about = next((n for n in descendants(main_window)
                      if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "About"), None)
        if about is None:
            fail("no About button")
        press(about)
        about_window = wait_for(lambda: window(app, "QV DISP - About"), "the About window")
        if about_window.getRole() != pyatspi.ROLE_FRAME:
            fail(f"the About window's role is {about_window.getRoleName()}")
        links = {n.name: action_names(n) for n in descendants(about_window)
                 if n.getRole() == pyatspi.ROLE_LINK}
        if sorted(links) != ["E-mail Vantrel", "Vantrel Homepage"]:
            fail(f"the links are {sorted(links)}")
        for name, actions in links.items():
            if "press" not in actions:
                fail(f"the link {name} has the actions {actions}")
        print("AccessibilityBus: frames, 7 named rows and 2 links with a press action")
    finally:
        for process in (program, server):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()


if __name__ == "__main__":
    main()
