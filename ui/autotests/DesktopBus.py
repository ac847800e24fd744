#!/usr/bin/python3
"""Works vantrel-disp's windows as users of other desktops do: in right-to-left languages, copying
the code out of the code box in every way X11 offers, and from the keyboard alone in the About
window where no browser opens its links.

Usage: dbus-run-session -- ui/autotests/DesktopBus.py PROGRAM

Starts a private Xvfb server and PROGRAM in it, Qt's accessibility bridge on, then checks over the
AT-SPI bus, with xdotool and xclip:
- in Hebrew, Arabic and Persian (where Qt's translations are installed, it loads them) the three
  windows carry their captions and every control stands where it stands in the C locale, and a
  row's arrow keys move through Latin text as they read, as in a QLineEdit;
- the code, with a no-break space in it, leaves the code box as it shows it with Ctrl+C,
  Ctrl+Insert, Copy All, the primary selection and a drag onto a row, and Ctrl+Y redoes in the
  box and in a row (X11's own redo key is Ctrl+Shift+Z alone);
- with an xdg-open that opens nothing, a link opened with the keyboard says so in a message whose
  address the copy keys copy and that Escape closes; with one that opens, the address is handed
  to it as it is, and nothing is said.
Exits non-zero on the first fault.

Needs what AccessibilityBus.py needs.
"""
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

WINDOWS = ("QV DISP", "QV DISP -Code", "QV DISP - About")
# The desktop languages tried, beside the C locale; Qt reads the language from the environment,
# whether or not the C library has the locale.
RIGHT_TO_LEFT = ("he_IL.UTF-8", "ar_EG.UTF-8", "fa_IR.UTF-8")
# What Left and Right do in a row holding Latin text, as in a QLineEdit in any language: the keys,
# then what the row holds once "x" is typed.
ARROWS = (("End Left", "AB CxD"), ("Home Right Right", "ABx CD"), ("End ctrl+Left", "AB xCD"))


def fail(message):
    sys.exit(f"DesktopBus: {message}")


bus.fail = fail  # what the shared helpers find wrong is this test's fault


def clipboard(env, selection="clipboard"):
    return subprocess.run(["xclip", "-o", "-selection", selection], env=env,
                          capture_output=True).stdout.decode()


def expect_clipboard(env, text, what, selection="clipboard"):
    bus.wait_for(lambda: clipboard(env, selection) == text or None, f"{what}: {text!r} on the "
                 f"{selection}", lambda: f"it holds {clipboard(env, selection)!r}")


class Program:
    """PROGRAM running on the display of ENV, found on the bus."""

    def __init__(self, env):
        self.env = env
        self.process = subprocess.Popen([sys.argv[1]], env=env)
        self.app = bus.wait_for(lambda: bus.application(self.process.pid), "the program on the bus")
        self.main = bus.wait_for(lambda: bus.window(self.app, WINDOWS[0]), "the main window")
        self.rows = [n for n in bus.descendants(self.main) if n.getRole() == pyatspi.ROLE_TEXT]
        self.buttons = {n.name: n for n in bus.descendants(self.main)
                        if n.getRole() == pyatspi.ROLE_PUSH_BUTTON}

    def __enter__(self):
        return self

    def __exit__(self, *_):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()

    def key(self, *keys):
        bus.run(self.env, "xdotool", "key", "--delay", "50", *keys)

    def click(self, node):
        x, y = bus.center(node)
        bus.run(self.env, "xdotool", "mousemove", str(x), str(y), "click", "1")

    def open_windows(self):
        """Opens the code window and the About window; returns the three windows."""
        self.buttons["Code it!"].queryAction().doAction(0)
        bus.wait_for(lambda: bus.window(self.app, WINDOWS[1]), "the code window")
        bus.press(self.buttons["About"])
        bus.wait_for(lambda: bus.window(self.app, WINDOWS[2]), "the About window")
        return [bus.window(self.app, caption) for caption in WINDOWS]

    def memo(self):
        code_window = bus.wait_for(lambda: bus.window(self.app, WINDOWS[1]), "the code window")
        return bus.wait_for(lambda: next((n for n in bus.descendants(code_window)
                                          if n.getRole() == pyatspi.ROLE_TEXT), None), "the code box")


def layout(windows):
    """Each window's caption, and each control's name, role and place within its window."""
    shown = []
    for window in windows:
        wx, wy, _, _ = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        controls = []
        for node in bus.descendants(window):
            x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            controls.append((node.getRoleName(), node.name, x - wx, y - wy, width, height))
        shown.append((window.name, controls))
    return shown


def check_languages(display):
    env = bus.program_environment(display)
    with Program(env) as program:
        english = layout(program.open_windows())
    for language in RIGHT_TO_LEFT:
        env = dict(bus.program_environment(display), LC_ALL=language, LANG=language)
        with Program(env) as program:
            shown = layout(program.open_windows())
            if shown != english:
                moved = [(window, there, here) for (window, controls), (_, others) in
                         zip(english, shown) for there, here in zip(controls, others) if there != here]
                fail(f"in {language} the windows are laid out otherwise than in C: "
                     f"{moved or [window for window, _ in shown]}")
            row = program.rows[0]
            for keys, expected in ARROWS:
                bus.set_row(row, "AB CD")
                program.click(row)
                program.key(*keys.split(), "x")
                bus.expect_rows([row], [expected], f"{keys}, x in a row, in {language}")
        print(f"DesktopBus: {language}: the windows as in C, the arrows as the text reads")


def check_code_box(display):
    env = bus.program_environment(display)
    with Program(env) as program:
        rows = program.rows
        bus.set_row(rows[0], "a\u00a0b")
        program.buttons["Code it!"].queryAction().doAction(0)
        memo = program.memo()
        code = bus.wait_for(lambda: (lambda c: c if "\u00a0" in c else None)(
            memo.queryText().getText(0, -1)), "the code with its no-break space")
        for keys in ("ctrl+c", "ctrl+Insert"):
            bus.run(env, "xclip", "-selection", "clipboard", "-i", "/dev/null")
            program.click(memo)
            program.key("ctrl+a", keys)
            expect_clipboard(env, code, f"ctrl+a, {keys} in the code box")
            expect_clipboard(env, code, "a selection made in the code box", "primary")
        program.click(memo)  # nothing selected
        bus.run(env, "xclip", "-selection", "primary", "-i", "/dev/null")
        code_window = bus.window(program.app, WINDOWS[1])
        copy_all = next(n for n in bus.descendants(code_window) if n.name == "Copy All")
        copy_all.queryAction().doAction(0)
        expect_clipboard(env, code, "Copy All")
        expect_clipboard(env, code, "Copy All", "primary")

        # Ctrl+Y redoes in the box.
        program.click(memo)
        program.key("ctrl+End", "E", "N", "D", "ctrl+z")
        bus.wait_for(lambda: memo.queryText().getText(0, -1) == code or None, "ctrl+z in the box")
        program.key("ctrl+y")
        bus.wait_for(lambda: memo.queryText().getText(0, -1) == code + "END" or None,
                     "ctrl+y in the code box", lambda: repr(memo.queryText().getText(0, -1)))
        program.key("ctrl+z")
        bus.wait_for(lambda: memo.queryText().getText(0, -1) == code or None, "ctrl+z again")

        # A drag of the selected code onto a row drops what the box shows; the box gives it up.
        start = code.index("a\u00a0b")
        memo.queryText().setSelection(0, start, start + 3)
        x, y, width, height = memo.queryText().getCharacterExtents(start + 1, pyatspi.DESKTOP_COORDS)
        tx, ty = bus.center(rows[2])
        bus.run(env, "xdotool", "mousemove", str(x + width // 2), str(y + height // 2),
                "mousedown", "1")
        for step in (6, 4, 2, 0):
            bus.run(env, "xdotool", "mousemove", str(tx + step * 3), str(ty))
            time.sleep(0.2)
        bus.run(env, "xdotool", "mouseup", "1")
        bus.expect_rows(rows[2:3], ["a\u00a0b"], "the code dragged onto a row")

        # Ctrl+Y redoes in a row too.
        bus.set_row(rows[3], "")
        program.click(rows[3])
        program.key("q", "ctrl+z")
        bus.expect_rows(rows[3:4], [""], "ctrl+z in a row")
        program.key("ctrl+y")
        bus.expect_rows(rows[3:4], ["q"], "ctrl+y in a row")
    print("DesktopBus: the code leaves the box as it shows it; Ctrl+Y redoes")


def opener(folder, status):
    """An xdg-open in FOLDER that keeps its arguments in FOLDER/asked and exits with STATUS."""
    path = os.path.join(folder, "xdg-open")
    with open(path, "w") as script:
        # Written whole, then moved into place, so that the test never reads it half written.
        script.write(f'#!/bin/sh\nprintf "%s\\n" "$@" >> "{folder}/asked.all"\n'
                     f'cp "{folder}/asked.all" "{folder}/asked.part"\n'
                     f'mv "{folder}/asked.part" "{folder}/asked"\nexit {status}\n')
    os.chmod(path, stat.S_IRWXU)
    return os.path.join(folder, "asked")


def check_about_links(display):
    homepage = None
    for status in (4, 0):  # xdg-open's "the action failed", then success
        with tempfile.TemporaryDirectory() as folder:
            asked = opener(folder, status)
            env = bus.program_environment(display)
            env["PATH"] = folder + os.pathsep + env.get("PATH", "/usr/bin:/bin")
            with Program(env) as program:
                bus.press(program.buttons["About"])
                about = bus.wait_for(lambda: bus.window(program.app, WINDOWS[2]), "the About window")
                link = next(n for n in bus.descendants(about) if n.getRole() == pyatspi.ROLE_LINK)
                bus.wait_for(lambda: about.getState().contains(pyatspi.STATE_ACTIVE) or None,
                             "the About window active")
                program.key("Tab", "Return")  # from Close to the first link, and open it
                bus.wait_for(lambda: os.path.exists(asked) or None, "xdg-open asked")
                with open(asked) as kept:
                    homepage = kept.read().rstrip("\n")
                if status == 0:
                    time.sleep(1)  # where a message would come
                    if message(program.app):
                        fail("a message came though xdg-open opened the address")
                    continue
                said = bus.wait_for(lambda: message(program.app), "the message that it did not open")
                address = next((n for n in bus.descendants(said) if n.name == "Address"), None)
                if address is None or address.queryText().getText(0, -1) != homepage:
                    fail(f"the message holds no address {homepage!r}")
                bus.run(env, "xclip", "-selection", "clipboard", "-i", "/dev/null")
                program.key("ctrl+c")
                expect_clipboard(env, homepage, "Ctrl+C in the message")
                program.key("Escape")
                bus.wait_for(lambda: not message(program.app) or None, "Escape closing it")
    if not homepage.startswith("https://"):
        fail(f"xdg-open was given {homepage!r}")
    print("DesktopBus: an address that does not open is said and copied from the keyboard")


def message(app):
    return next((n for n in app if n is not None and n.getRole() == pyatspi.ROLE_DIALOG), None)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with private_display() as display:
        check_languages(display)
        check_code_box(display)
        check_about_links(display)


if __name__ == "__main__":
    main()
