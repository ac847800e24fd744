#!/usr/bin/python3
"""Reads vantrel-disp's windows over the AT-SPI accessibility bus, as a screen reader does.

Usage: dbus-run-session -- ui/autotests/AccessibilityBus.py PROGRAM

Starts a private Xvfb server and PROGRAM in it with Qt's accessibility bridge on, then checks
through pyatspi: the main window is a frame named by its caption, its seven rows are named
"Row 1" to "Row 7", pressing "About" through its action shows the About window, whose two links
are links with a press action. Then it works the rows as users do, with xdotool and xclip: text
set through the accessibility bus spreads to the rows below and undoes in all of them with one
Ctrl+Z in any, a
joiner key does not fit a full row, a word typed with a dead key undoes in one step and Ctrl+Y
redoes it, a typed key
and a Backspace are each told as one change and one caret move, an arrow key as a caret move
alone, Ctrl+K and Ctrl+U cut onto the clipboard, a middle-click paste and the
context menu's Paste spread and
undo like Ctrl+V, and a drag from the code box onto a row or a button leaves the program
answering. Last, it drags text from one copy of the program onto the rows of another, which keeps
the source's text unless all of it went in. Exits non-zero on the first fault.

Needs Debian's xvfb, at-spi2-core, python3-pyatspi, dbus-daemon (for dbus-run-session), xdotool,
xclip and x11-xserver-utils (xmodmap).
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "testing"))
from private_display import private_display  # noqa: E402

# Long enough for a machine that other jobs load: every wait ends as soon as its condition holds.
TIMEOUT = 120.0


def fail(message):
    sys.exit(f"AccessibilityBus: {message}")


def take_events():
    """Lets the AT-SPI library take in what the bus told it, as a screen reader's main loop does."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def programs():
    return [(app.name, app.get_process_id()) for app in pyatspi.Registry.getDesktop(0)
            if app is not None]


def wait_for(find, what, details=None):
    deadline = time.monotonic() + TIMEOUT
    while True:
        take_events()
        found = find()
        if found is not None:
            return found
        if time.monotonic() > deadline:
            fail(f"timed out waiting for {what}" + (f" ({details()})" if details else ""))
        time.sleep(0.2)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    # The list of programs is cached and kept up by events, which this script takes in only while it
    # waits: it is read afresh each time.
    desktop.set_cache_mask(Atspi.Cache.NONE)
    desktop.clearCache()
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


def center(node):
    x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return x + width // 2, y + height // 2


def run(env, *command):
    subprocess.run(command, env=env, check=True, stdout=subprocess.DEVNULL)


def texts(rows):
    return [row.queryText().getText(0, -1) for row in rows]


def expect_rows(rows, expected, what):
    deadline = time.monotonic() + TIMEOUT
    while texts(rows)[:len(expected)] != expected:
        if time.monotonic() > deadline:
            fail(f"{what}: the rows hold {texts(rows)[:len(expected)]}, not {expected}")
        time.sleep(0.1)


def set_row(row, text):
    row.queryEditableText().setTextContents(text)


# What a screen reader hears of a text field's editing.
TEXT_EVENTS = ("object:text-changed:insert", "object:text-changed:delete",
               "object:text-caret-moved", "object:text-selection-changed")


def text_listener(field, heard):
    """A listener to TEXT_EVENTS that keeps in HEARD what the bus tells of FIELD, in order:
    ("insert" or "delete", offset, text), ("caret", offset) and ("selection",)."""
    def listen(event):
        if event.source.name != field.name:
            return
        if event.type.startswith("object:text-changed:"):
            heard.append((event.type.split(":")[-1], event.detail1, event.any_data))
        elif event.type == "object:text-caret-moved":
            heard.append(("caret", event.detail1))
        elif event.type == "object:text-selection-changed":
            heard.append(("selection",))
    return listen


def hear_row(row, act, text, last):
    """What a screen reader hears of ROW while ACT is done and the row comes to hold TEXT: its
    text changes and caret moves, as text_listener keeps them, up to the caret move LAST and a
    caret move to the start, which the bus tells after them."""
    heard = []
    hear = text_listener(row, heard)
    take_events()
    pyatspi.Registry.registerEventListener(hear, *TEXT_EVENTS)
    try:
        act()
        expect_rows([row], [text], f"the row after {act}")
        wait_for(lambda: last in heard or None, f"{last} told", lambda: heard)
        # Events come in the order they were made: once the move to the start is heard, every
        # event of the act has come.
        row.queryText().setCaretOffset(0)
        wait_for(lambda: heard[-1:] == [("caret", 0)] or None, "the move to the start told",
                 lambda: heard)
    finally:
        pyatspi.Registry.deregisterEventListener(hear, *TEXT_EVENTS)
    return heard[:-1]


def work_the_rows(app, main_window, env):
    rows = [n for n in descendants(main_window) if n.getRole() == pyatspi.ROLE_TEXT]
    buttons = {n.name: n for n in descendants(main_window) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON}
    xdotool = lambda *args: run(env, "xdotool", *args)

    def click(node, button="1"):
        x, y = center(node)
        xdotool("mousemove", str(x), str(y), "click", button)

    def answers():
        set_row(rows[6], "")
        click(rows[6])
        xdotool("type", "ok")
        expect_rows(rows[6:], ["ok"], "the program stopped answering")
        set_row(rows[6], "")

    # An assistive tool sets a row's text: the rows below take the other lines, and one Ctrl+Z in
    # any of them brings back what every row held.
    set_row(rows[0], "")
    set_row(rows[1], "keep")
    set_row(rows[0], "X\nY")
    expect_rows(rows, ["X", "Y"], "text set over the bus")
    click(rows[1])
    xdotool("key", "ctrl+z")
    expect_rows(rows, ["", "keep"], "Ctrl+Z in the second row")

    # A tool's cut of half a character takes the whole character, and the clipboard holds it.
    set_row(rows[1], "")
    set_row(rows[0], "ae\u0301b")
    rows[0].queryEditableText().cutText(1, 2)
    expect_rows(rows, ["ab"], "a cut of a letter without its accent")
    wait_for(lambda: subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=env,
                                    capture_output=True).stdout.decode() == "e\u0301" or None,
             "the clipboard holding the whole letter cut")

    # A zero-width joiner, a key of Persian and Indic keyboards, does not fit a full row.
    full = "a" * 21 + "k"
    set_row(rows[0], full)
    click(rows[0])
    xdotool("key", "End")
    run(env, "xmodmap", "-e", "keycode 253 = U200D")
    xdotool("key", "253")
    expect_rows(rows, [full], "a joiner typed into a full row")

    # Letters made with a dead key are typed letters: a word typed with them is one undo step.
    run(env, "xmodmap", "-e", "keycode 252 = dead_acute")
    set_row(rows[0], "")
    click(rows[0])
    xdotool("type", "caf")
    xdotool("key", "dead_acute", "e")
    xdotool("type", " ol")
    xdotool("key", "dead_acute", "e")
    expect_rows(rows, ["caf\u00e9 ol\u00e9"], "a word typed with a dead key")
    xdotool("key", "ctrl+z")
    expect_rows(rows, [""], "one Ctrl+Z after a word typed with a dead key")
    # Ctrl+Y redoes in a row, as Ctrl+Shift+Z does, also on X11, whose redo is Ctrl+Shift+Z alone.
    xdotool("key", "ctrl+y")
    expect_rows(rows, ["caf\u00e9 ol\u00e9"], "Ctrl+Y after Ctrl+Z")

    # A key is told to a screen reader as what it did, as a QLineEdit tells it: "x" typed at
    # offset 2 is one insertion and one caret move, and a Backspace one deletion and one move.
    set_row(rows[0], "abcdef")
    click(rows[0])
    # A move of the caret with nothing selected is a caret move alone, as in a QLineEdit: no
    # selection changed, which would make Orca read a word key's move as a character's.
    set_row(rows[0], "abc def")
    for key, at, text, told in (("x", 2, "abxc def", [("insert", 2, "x"), ("caret", 3)]),
                                ("BackSpace", 3, "abc def", [("delete", 2, "x"), ("caret", 2)]),
                                ("Right", 2, "abc def", [("caret", 3)]),
                                ("ctrl+Right", 1, "abc def", [("caret", 4)]),
                                ("ctrl+Left", 6, "abc def", [("caret", 4)])):
        rows[0].queryText().setCaretOffset(at)
        heard = hear_row(rows[0], lambda: xdotool("key", key), text, told[-1])
        if heard != told:
            fail(f"the key {key} was told as {heard}, not {told}")

    # Ctrl+K cuts from the cursor to the end and Ctrl+U the whole row, whatever is selected, onto
    # the clipboard, as in a QLineEdit on X11.
    for key, left, cut in (("ctrl+k", "ab", "cdef"), ("ctrl+u", "", "abcdef")):
        set_row(rows[0], "abcdef")
        rows[0].queryText().setSelection(0, 3, 2)  # selected from 3 back to 2: the cursor at 2
        xdotool("key", key)
        expect_rows(rows[:1], [left], f"the row after {key}")
        wait_for(lambda: subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=env,
                                        capture_output=True).stdout.decode() == cut or None,
                 f"the clipboard holding {cut!r} after {key}")

    def paste_spreads(selection, lines, paste, what):
        """Pastes LINES, served as the X selection SELECTION, into the first row with PASTE: they
        spread to the second row, and Ctrl+Z there brings back what both held."""
        set_row(rows[0], "")
        set_row(rows[1], "keep")
        # xclip serves the selection until another program takes it: Qt may ask more than once.
        server = subprocess.Popen(["xclip", "-selection", selection], env=env,
                                  stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
        server.communicate("\n".join(lines).encode())
        # Once the selection reads back, xclip owns it and serves it.
        wait_for(lambda: subprocess.run(["xclip", "-o", "-selection", selection], env=env,
                                        capture_output=True).stdout.decode() == "\n".join(lines)
                 or None, f"xclip serving the {selection} selection")
        paste()
        expect_rows(rows, lines, what)
        run(env, "xclip", "-selection", selection, "-i", "/dev/null")  # ends the first xclip
        click(rows[1])
        xdotool("key", "ctrl+z")
        expect_rows(rows, ["", "keep"], f"Ctrl+Z after {what}")

    def shown_windows():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                str(app.get_process_id())], env=env, capture_output=True, text=True)
        return len(found.stdout.split())

    def menu_paste():
        # The menu is a window of its own on the X server, which the bus does not list.
        before = shown_windows()
        click(rows[0], "3")
        wait_for(lambda: shown_windows() > before or None, "the row's context menu")
        xdotool("key", "p")  # the menu's &Paste

    paste_spreads("primary", ["A", "B"], lambda: click(rows[0], "2"), "a middle-click paste")
    paste_spreads("clipboard", ["M", "N"], menu_paste, "Paste from the context menu")

    # Drags from the code box onto a row and onto a button.
    set_row(rows[0], "SCORE")
    set_row(rows[1], "")
    buttons["Code it!"].queryAction().doAction(0)
    code_window = wait_for(lambda: window(app, "QV DISP -Code"), "the code window")
    if code_window.getRole() != pyatspi.ROLE_FRAME:
        fail(f"the code window's role is {code_window.getRoleName()}")
    memo = wait_for(lambda: next((n for n in descendants(code_window)
                                  if n.getRole() == pyatspi.ROLE_TEXT), None), "the code box")
    for target in (rows[2], buttons["Clear"]):
        # The button's press action clicks it a moment later.
        code = wait_for(lambda: (lambda c: c if "SCORE" in c else None)(
            memo.queryText().getText(0, -1)), "the code with SCORE")
        start = code.find("SCORE")
        memo.queryText().setSelection(0, start, start + 5)
        x, y, width, height = memo.queryText().getCharacterExtents(start + 2, pyatspi.DESKTOP_COORDS)
        tx, ty = center(target)
        xdotool("mousemove", str(x + width // 2), str(y + height // 2), "mousedown", "1")
        # The first move leaves the box at once, as a quick hand does.
        for step in (3, 2, 1, 0):
            xdotool("mousemove", str(tx + step * 3), str(ty))
            time.sleep(0.2)
        xdotool("mouseup", "1")
        time.sleep(0.5)
        answers()
        buttons["Code it!"].queryAction().doAction(0)


def drag_between_copies(env):
    """Drags text from one copy's code box onto the rows of another copy, as a user with two
    copies open does, and checks what each side holds afterwards: the source loses the text only
    when all of it went in."""
    source = subprocess.Popen([sys.argv[1]], env=env)
    target = None
    try:
        source_app = wait_for(lambda: application(source.pid), "the first copy on the bus",
                              lambda: f"it {'runs' if source.poll() is None else 'ended'}; the bus"
                                      f" lists {programs()}")
        source_main = wait_for(lambda: window(source_app, "QV DISP"), "the first copy's window")
        code_it = next(n for n in descendants(source_main)
                       if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "Code it!")
        code_it.queryAction().doAction(0)
        code_window = wait_for(lambda: window(source_app, "QV DISP -Code"), "the code window")
        memo = wait_for(lambda: next((n for n in descendants(code_window)
                                      if n.getRole() == pyatspi.ROLE_TEXT), None), "the code box")
        # The second copy starts later, so its main window lies over the first one's.
        target = subprocess.Popen([sys.argv[1]], env=env)
        target_app = wait_for(lambda: application(target.pid), "the second copy on the bus")
        target_main = wait_for(lambda: window(target_app, "QV DISP"), "the second copy's window")
        rows = [n for n in descendants(target_main) if n.getRole() == pyatspi.ROLE_TEXT]
        # Brings the first copy's code window to the front, in the handler that puts the code in.
        memo.queryEditableText().setTextContents("")
        code_it.queryAction().doAction(0)
        wait_for(lambda: memo.queryText().getText(0, -1) or None, "the code in the first copy")
        xdotool = lambda *args: run(env, "xdotool", *args)

        def drag(text, row):
            memo.queryEditableText().setTextContents(text)
            memo.queryText().setSelection(0, 0, len(text))
            x, y, width, height = memo.queryText().getCharacterExtents(0, pyatspi.DESKTOP_COORDS)
            tx, ty = center(row)
            xdotool("mousemove", str(x + width // 2), str(y + height // 2), "mousedown", "1")
            for step in (6, 4, 2, 0):
                xdotool("mousemove", str(tx + step * 3), str(ty))
                time.sleep(0.2)
            xdotool("mouseup", "1")

        def source_text(kept, text):
            """What the source holds once the drop is over: a move takes the text away after the
            target has it; a copy, or a refusal, leaves it."""
            if not kept:
                wait_for(lambda: memo.queryText().getText(0, -1) != text or None,
                         f"the source to give up {text!r}")
            time.sleep(0.5)  # where a late move would take the text away
            return memo.queryText().getText(0, -1)

        full = "f" * 22
        cases = [  # text, row, what the row holds first, what it holds after, source keeps
            ("ONE", 0, "", "ONE", False),
            ("TWO\nLINES", 6, "", "TWO", True),
            ("FULL", 2, full, full, True),
            ("MORE\nROWS", 3, full, full, True),
        ]
        for text, index, first, expected, kept in cases:
            for row in rows:
                set_row(row, "")
            set_row(rows[index], first)
            drag(text, rows[index])
            expect_rows(rows[index:index + 1], [expected], f"a drag of {text!r} from another copy")
            left = source_text(kept, text)
            if (left == text) != kept:
                fail(f"a drag of {text!r} onto row {index + 1} left {left!r} at the source")
    finally:
        for copy in (source, target):
            if copy is not None and copy.poll() is None:
                copy.terminate()
                copy.wait(timeout=10)
    print("AccessibilityBus: drags between two copies move only what went in whole")


def program_environment(display):
    """The environment the programs run in on DISPLAY: X11, Qt's accessibility bridge on, none of
    the caller's Qt settings, and a UTF-8 locale, whose compose table dead keys compose by."""
    env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "WAYLAND"))}
    env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               LC_ALL="C.UTF-8")
    return env


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with private_display() as name:
        env = program_environment(name)
        program = subprocess.Popen([sys.argv[1]], env=env)
        try:
            check(program, env)
        finally:
            if program.poll() is None:
                program.terminate()
                try:
                    program.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    program.kill()
        drag_between_copies(env)


def check(program, env):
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
    work_the_rows(app, main_window, env)
    print("AccessibilityBus: rows keep their text and undo; drags leave the program answering")


if __name__ == "__main__":
    main()
