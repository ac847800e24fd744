#!/usr/bin/python3
"""Holds what a screen reader hears of a row against what it hears of a plain QLineEdit.

Usage: dbus-run-session -- ui/autotests/LineEditBus.py PROGRAM PLAIN_LINE_EDIT

Starts a private Xvfb server with PROGRAM (vantrel-disp) and PLAIN_LINE_EDIT (a QLineEdit alone in
a window) in it, Qt's accessibility bridge on. For each case of a table (a text, the caret or a
selection, a key under its modifiers) it sets both fields up over the bus, presses the key with
xdotool, and compares what the bus tells of each field: the text inserted and deleted with its
offsets, the caret's moves and the selection's changes, in order. Where the row differs on
purpose, DELIBERATE says so. Exits non-zero with every case that differs.

Needs what AccessibilityBus.py needs.
"""
import os
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import AccessibilityBus as bus  # noqa: E402
from private_display import private_display  # noqa: E402

MARK = "#"  # typed after each key; no text or key holds it
TEXTS = ["abc def", "e\u0301t\u00e9 x", "\u05e9\u05dc\u05d5\u05dd \u05e2"]
KEYS = ["Left", "Right", "shift+Left", "shift+Right", "ctrl+Left", "ctrl+Right",
        "ctrl+shift+Left", "Home", "End", "shift+Home", "shift+End", "BackSpace", "Delete",
        "alt+BackSpace", "ctrl+BackSpace", "ctrl+Delete", "x", "ctrl+a"]
# Where the row tells otherwise on purpose, and why, as (text, anchor, caret, key); None stands for
# every text or setup. A word key deletes with a selection the selection, and tells the caret's
# move, where QLineEdit deletes a word by selecting it and tells a selection (manual: Keys).
WORD_DELETES = {(None, None, None, "ctrl+BackSpace"), (None, None, None, "ctrl+Delete")}
DELIBERATE = {
    # Words as Unicode's boundaries find them: an accented letter does not end a word.
    ("e\u0301t\u00e9 x", None, None, "ctrl+Left"), ("e\u0301t\u00e9 x", None, None, "ctrl+Right"),
    ("e\u0301t\u00e9 x", None, None, "ctrl+shift+Left"),
    # Delete takes a letter with its accent whole: the row tells one deletion, QLineEdit one for
    # each of its code points.
    ("e\u0301t\u00e9 x", 0, 0, "Delete"),
    # Left and Right with a selection go to its start and its end, also in right-to-left text.
    ("\u05e9\u05dc\u05d5\u05dd \u05e2", 6, 2, "Left"),
    ("\u05e9\u05dc\u05d5\u05dd \u05e2", 6, 2, "Right"),
}


def deliberate(text, anchor, caret, key):
    return any(all(want is None or want == have for want, have in zip(case, (text, anchor, caret, key)))
               for case in DELIBERATE | WORD_DELETES)


def as_heard(events, caret, selection_changed):
    """EVENTS as a screen reader takes them in: a caret move to where the caret stands (before
    anything else changed, or told twice), and a selection event where the key left the selection
    as it was (which QLineEdit tells after a selecting key that changed nothing), tell nothing."""
    heard = []
    for event in events:
        if event[0] == "caret" and (heard[-1:] or [("caret", caret)])[-1] == event:
            continue
        if event[0] == "selection" and not selection_changed and not any(
                e[0] == "insert" and e[2] == MARK for e in heard):
            continue
        heard.append(event)
    return heard


def fail(message):
    sys.exit(f"LineEditBus: {message}")


def setups(text):
    """The caret at the start, after two characters and at the end, and a selection made from the
    end back to there."""
    return [(0, 0), (2, 2), (len(text), len(text)), (len(text), 2)]


def selection(field):
    text = field.queryText()
    return tuple(text.getSelection(0)) if text.getNSelections() else None


def selected_after(heard, key):
    """What KEY left selected, as the first mark typed over it tells: a selection is deleted just
    before the mark goes in where it was. Only a selecting key leaves a selection."""
    if not (key.startswith("shift+") or "+shift+" in key or key == "ctrl+a"):
        return None
    first = next(i for i, e in enumerate(heard) if e[0] == "insert" and e[2] == MARK)
    deleted = heard[first - 1] if first else None
    if deleted and deleted[0] == "delete" and deleted[1] == heard[first][1]:
        return (deleted[1], deleted[1] + len(deleted[2]))
    return None


def hear(field, env, text, anchor, caret, key):
    """What the bus tells of FIELD while KEY is pressed in it, set up with TEXT selected from
    ANCHOR to CARET: ("insert" or "delete", offset, text), ("caret", offset) and ("selection",);
    whether the selection changed; and the text after. The events end with those of two MARKs
    typed after the key."""
    if not field.getState().contains(pyatspi.STATE_FOCUSED):
        x, y = bus.center(field)
        bus.run(env, "xdotool", "mousemove", str(x), str(y), "click", "1")
        bus.wait_for(lambda: field.getState().contains(pyatspi.STATE_FOCUSED) or None,
                     f"the focus in {field.name}")
    field.queryEditableText().setTextContents(text)
    if anchor == caret:
        field.queryText().setCaretOffset(caret)
    else:
        field.queryText().setSelection(0, anchor, caret)
    # What the set-up told came before the answers to it.
    bus.take_events()
    before = selection(field)
    heard = []
    listen = bus.text_listener(field, heard)
    pyatspi.Registry.registerEventListener(listen, *bus.TEXT_EVENTS)
    try:
        # Two marks typed after the key end what the key told: the keys reach the field in order,
        # and the second mark, typed with nothing selected, is told as its insertion, then the
        # caret's move past it.
        bus.run(env, "xdotool", "key", key, "numbersign", "numbersign")

        def marked():
            marks = [i for i, e in enumerate(heard) if e[0] == "insert" and e[2] == MARK]
            return (len(marks) == 2 and ("caret", heard[marks[1]][1] + 1) in heard[marks[1]:]
                    or None)

        bus.wait_for(marked, f"the mark after {key}", lambda: heard)
        return heard, selected_after(heard, key) != before, field.queryText().getText(0, -1)
    finally:
        pyatspi.Registry.deregisterEventListener(listen, *bus.TEXT_EVENTS)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with private_display() as name:
        env = bus.program_environment(name)
        programs = [subprocess.Popen([program], env=env) for program in sys.argv[1:]]
        try:
            check(programs, env)
        finally:
            for program in programs:
                program.terminate()
                program.wait(timeout=10)


def check(programs, env):
    row_program, plain_program = (bus.wait_for(lambda p=p: bus.application(p.pid),
                                               "the programs on the bus") for p in programs)
    main_window = bus.wait_for(lambda: bus.window(row_program, "QV DISP"), "the main window")
    # The program takes the focus as its window comes up: once it has, a click moves it for good.
    bus.wait_for(lambda: main_window.getState().contains(pyatspi.STATE_ACTIVE) or None,
                 "the main window active")
    row = next(n for n in bus.descendants(main_window) if n.name == "Row 1")
    plain = bus.wait_for(lambda: next((n for n in bus.descendants(plain_program)
                                       if n.getRole() == pyatspi.ROLE_TEXT), None),
                         "the plain line edit")
    cases = [(text, anchor, caret, key) for text in TEXTS for anchor, caret in setups(text)
             for key in KEYS]
    # All the cases in one field, then all in the other: the focus moves between them once.
    told = [hear(plain, env, *case) for case in cases]
    heard = [hear(row, env, *case) for case in cases]
    faults = []
    for (text, anchor, caret, key), (plain_events, plain_changed, plain_text), \
            (events, changed, held) in zip(cases, told, heard):
        where = f"{key} in {text!r} selected {anchor}-{caret}"
        # The row tells nothing that tells nothing.
        if as_heard(events, caret, changed) != events:
            faults.append(f"{where}: the row tells {events}, of which some tells nothing")
        if deliberate(text, anchor, caret, key):
            continue
        if (events, held) != (as_heard(plain_events, caret, plain_changed), plain_text):
            faults.append(f"{where}: the row tells {events} and holds {held!r}, a QLineEdit "
                          f"{plain_events} and {plain_text!r}")
    if faults:
        fail(f"{len(faults)} faults in {len(cases)} keys:\n" + "\n".join(faults))
    print(f"LineEditBus: {len(cases)} keys told as a QLineEdit tells them")


if __name__ == "__main__":
    main()
