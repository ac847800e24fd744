#!/usr/bin/python3
"""Types Korean into vantrel-disp's rows through a real input method, as Korean users do.

Usage: dbus-run-session -- ui/autotests/InputMethodBus.py PROGRAM

Starts a private Xvfb server, ibus with its Hangul engine and PROGRAM with Qt's ibus input context,
then checks over the AT-SPI bus: a run of syllables typed with the input method is one undo step,
a middle-click paste and an assistive tool's text while a syllable is composed go in after it, and "Code it!", pressed through its accessible action while a syllable is still being composed in
a row (the focus stays there, as with a screen reader or voice control), codes the composed
syllable too, which the row then holds once. Then, with ibus's own keyboard engine, undo and
redo leave a dead key pending. Last, where ibus-anthy is installed, "Code it!" and then "Clear",
pressed through their actions while Japanese is being converted, leave the rows empty. Exits
non-zero on the first fault.

Needs Debian's ibus, ibus-hangul and what AccessibilityBus.py needs; ibus-anthy for Japanese.
"""
import os
import subprocess
import sys
import tempfile
import threading
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import AccessibilityBus as bus  # noqa: E402
from private_display import private_display  # noqa: E402


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with private_display() as name, tempfile.TemporaryDirectory() as home:
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "WAYLAND"))}
        # A home of its own for ibus's and the engine's settings, kept in a file there rather
        # than by a settings service that may run with another home.
        env.update(DISPLAY=name, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"), GSETTINGS_BACKEND="keyfile",
                   LC_ALL="C.UTF-8",
                   # The engines written in Python run the system's, which has their bindings.
                   PATH="/usr/bin:/bin:" + os.environ.get("PATH", ""),
                   QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_IM_MODULE="ibus")
        # Hangul from the first key, without the switch key.
        bus.run(env, "gsettings", "set", "org.freedesktop.ibus.engine.hangul",
                "disable-latin-mode", "true")
        if JAPANESE:  # kana from the first key
            bus.run(env, "gsettings", "set", "org.freedesktop.ibus.engine.anthy.common",
                    "input-mode", "0")
        daemon = subprocess.Popen(["ibus-daemon", "--replace", "--panel=disable",
                                   "--emoji-extension=disable"], env=env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        program = None
        try:
            bus.wait_for(lambda: subprocess.run(["ibus", "engine", "hangul"], env=env,
                                                capture_output=True).returncode == 0 or None,
                         "ibus with its Hangul engine")
            program = subprocess.Popen([sys.argv[1]], env=env)
            check(program, env)
        finally:
            for process in (program, daemon):
                if process is not None and process.poll() is None:
                    process.terminate()
                    process.wait(timeout=10)


def check(program, env):
    app = bus.wait_for(lambda: bus.application(program.pid), "the program on the bus")
    main_window = bus.wait_for(lambda: bus.window(app, "QV DISP"), "the main window")
    rows = [n for n in bus.descendants(main_window) if n.getRole() == pyatspi.ROLE_TEXT]
    code_it = next(n for n in bus.descendants(main_window)
                   if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "Code it!")
    xdotool = lambda *args: bus.run(env, "xdotool", *args)

    def type_into(row, keys):
        x, y = bus.center(row)
        xdotool("mousemove", str(x), str(y), "click", "1")
        # The engine takes the focus from ibus: type only once it has it.
        time.sleep(0.5)
        xdotool("type", "--delay", "60", keys)

    # 하나 안녕, typed on the two-set keyboard, is one step of the row's history.
    type_into(rows[0], "gksk dkssud ")
    bus.expect_rows(rows, ["\ud558\ub098 \uc548\ub155 "], "Korean typed with ibus")
    xdotool("key", "ctrl+z")
    bus.expect_rows(rows, [""], "one Ctrl+Z after Korean typed with ibus")

    # A middle-click paste while 나 is composed after 하 goes in after both.
    bus.set_row(rows[3], "AB")
    server = subprocess.Popen(["xclip", "-selection", "primary"], env=env,
                              stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
    server.communicate(b"MM")
    type_into(rows[3], "gksk")
    bus.expect_rows(rows[3:4], ["AB\ud558"], "a syllable committed after AB, the next composed")
    x, y = bus.center(rows[3])
    xdotool("mousemove", str(x), str(y), "click", "2")
    bus.expect_rows(rows[3:4], ["AB\ud558\ub098MM"], "a middle-click paste during a composition")
    bus.run(env, "xclip", "-selection", "primary", "-i", "/dev/null")  # ends xclip
    bus.set_row(rows[3], "")

    # So does an assistive tool's text, and the syllable goes in once.
    type_into(rows[3], "gksk")
    bus.expect_rows(rows[3:4], ["\ud558"], "a syllable committed, the next composed")
    rows[3].queryEditableText().insertText(1, "MM", 2)
    bus.expect_rows(rows[3:4], ["\ud558\ub098MM"], "an assistive tool's text during a composition")
    time.sleep(1)  # where a second commit of the syllable would come
    bus.expect_rows(rows[3:4], ["\ud558\ub098MM"], "the row a moment after the tool's text")
    bus.set_row(rows[3], "")

    # 하 committed, 나 still composed: "Code it!" pressed through its action codes both.
    type_into(rows[1], "gksk")
    bus.expect_rows(rows[1:2], ["\ud558"], "a syllable committed, the next composed")
    code_it.queryAction().doAction(0)
    code_window = bus.wait_for(lambda: bus.window(app, "QV DISP -Code"), "the code window")
    memo = bus.wait_for(lambda: next((n for n in bus.descendants(code_window)
                                      if n.getRole() == pyatspi.ROLE_TEXT), None), "the code box")
    expected = 'ERASE: DISP 2;"\ud558\ub098": FREEZE: '
    bus.wait_for(lambda: memo.queryText().getText(0, -1) == expected or None,
                 f"the code {expected!r}, not {memo.queryText().getText(0, -1)!r}")
    time.sleep(1)  # where a second commit of the syllable would come
    bus.expect_rows(rows[1:2], ["\ud558\ub098"], "the row after the press")
    if memo.queryText().getText(0, -1) != expected:
        fail(f"the code box holds {memo.queryText().getText(0, -1)!r}")
    # Undo and redo leave a dead key pending, as ibus composes it: the next letter takes the accent.
    bus.run(env, "ibus", "engine", "xkb:us::eng")
    bus.run(env, "xmodmap", "-e", "keycode 252 = dead_acute")
    type_into(rows[4], "ab")
    xdotool("key", "dead_acute")
    xdotool("key", "ctrl+z")
    bus.expect_rows(rows[4:5], [""], "Ctrl+Z with a dead key pending")
    xdotool("key", "ctrl+shift+z")
    bus.expect_rows(rows[4:5], ["ab"], "Ctrl+Shift+Z with a dead key pending")
    xdotool("key", "e")
    bus.expect_rows(rows[4:5], ["ab\u00e9"], "the letter after the dead key")
    if JAPANESE:
        check_japanese(env, main_window, rows, type_into)
    print("InputMethodBus: Korean is one undo step, a paste goes in after a composed syllable, "
          "a composed syllable is coded once, and a dead key stays pending through undo"
          + (", and Clear pressed during a Japanese conversion stays" if JAPANESE else
             "; Japanese left out: ibus-anthy is not installed"))


def check_japanese(env, main_window, rows, type_into):
    """"Code it!", then "Clear" pressed while the first still waits for the input method to end
    a conversion: whatever the wait does after, the rows stay empty."""
    def anthy():
        subprocess.run(["ibus", "engine", "anthy"], env=env, capture_output=True)
        engine = subprocess.run(["ibus", "engine"], env=env, capture_output=True, text=True)
        return engine.stdout.strip() == "anthy" or None
    # The engine starts slowly: the first switch to it can fail.
    bus.wait_for(anthy, "ibus's Anthy engine")
    button = lambda name: next(n for n in bus.descendants(main_window)
                               if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == name)
    code_it, clear = button("Code it!"), button("Clear")
    for row in rows:
        bus.set_row(row, "")
    type_into(rows[0], "nihongo")
    bus.run(env, "xdotool", "key", "space")  # にほんご converted to 日本語, not committed
    time.sleep(1)
    bus.expect_rows(rows[:1], [""], "Japanese being converted")
    # The two presses 150 ms apart, as a screen reader's user or voice control may make them.
    press = threading.Thread(target=lambda: code_it.queryAction().doAction(0))
    press.start()
    time.sleep(0.15)
    clear.queryAction().doAction(0)
    press.join()
    time.sleep(1.5)  # past the wait for the input method
    bus.expect_rows(rows, [""] * len(rows), "Clear pressed after Code it! during a conversion")


JAPANESE = os.path.exists("/usr/share/ibus/component/anthy.xml")


def fail(message):
    sys.exit(f"InputMethodBus: {message}")


if __name__ == "__main__":
    main()
