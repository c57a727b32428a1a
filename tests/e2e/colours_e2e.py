#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tintora developers
# SPDX-License-Identifier: MIT
"""End-to-end checks of colours moving between the real tintora program and another program (Xvfb + openbox).

Beside Tintora runs `colourprobe` (ColourProbe.cpp): a receiver that reports what is dropped on it, a drag
source, a surface in a known colour, or a cover laid over a window for a moment (which makes the window below
repaint its surface); and `silentowner` (SilentOwner.cpp, beside it), which owns the selection or drags a colour
and never hands over its data. xdotool drags between the programs over XDND: a press, several moves with short pauses,
a release. Everything else is as in tintora_e2e.py, whose machinery this file uses.

    colours_e2e.py --binary build/app/tintora --probe build/tests/e2e/colourprobe [--artifacts DIR] [CHECK ...]
"""

import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree for the import below
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tintora_e2e as e2e  # noqa: E402
from tintora_e2e import BLACK, MAIN_CAPTION, Failure, expect_equal, poll  # noqa: E402

# Where the other program's window goes: clear of the main window (centred) and of the result window.
PROBE_PLACE = (1000, 750)
LOUPE_SIZE = (90, 112)
LOUPE_SWATCH = (3, 94, 18, 16)  # the strip that shows the colour under the pointer, inside the loupe

# A target answers a drag's moves and its drop at once; Qt's own reading of the data of a source that never
# answers takes 5 s.
ANSWER_MS = 2000

CHECKS = []
PROBE_BINARY = None
SILENT_OWNER = None


def check(function):
    CHECKS.append(function)
    return function


class Probe:
    """One run of colourprobe in a role; ended by its PID when the check ends."""

    running = []

    def __init__(self, server, role, at=PROBE_PLACE, argument=None):
        self.server = server
        self.log_path = os.path.join(server.workdir, f"probe-{role}-{time.monotonic_ns()}.log")
        args = [PROBE_BINARY, role, str(at[0]), str(at[1])] + ([argument] if argument else [])
        self.process = e2e.spawn(args, server.env, self.log_path)
        Probe.running.append(self)
        poll(f"the {role} probe is ready", lambda: ("ready" in self.lines(), self.lines()))
        self.window = poll(f"the {role} probe's window is mapped", self._window)
        self.rect = server.client_rect(self.window)

    def _window(self):
        out = self.server.x("xdotool", "search", "--pid", str(self.process.pid), check=False)
        for window in map(int, out.split()):
            if self.server.viewable(window):
                return True, window
        return False, None

    def lines(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            return log.read().splitlines()

    def centre(self):
        x, y, w, h = self.rect
        return (x + w // 2, y + h // 2)

    def wait_for_line(self, line, timeout=e2e.DEFAULT_TIMEOUT):
        poll(f"the probe reports {line!r}", lambda: (line in self.lines(), self.lines()), timeout)

    def stop(self):
        e2e.end_process(self.process)
        if self in Probe.running:
            Probe.running.remove(self)

    @classmethod
    def stop_all(cls):
        for probe in list(cls.running):
            probe.stop()


def xdnd_drag(x, start, path, settle=0.4):
    """A drag a person makes: press, move through the points with short pauses, rest, release."""
    args = ["mousemove", start[0], start[1], "mousedown", 1]
    for px, py in path:
        args += ["sleep", "0.12", "mousemove", px, py]
    x.xdotool(*args, "sleep", settle, "mouseup", 1)


def towards(start, end, steps=6):
    return [(start[0] + (end[0] - start[0]) * i // steps, start[1] + (end[1] - start[1]) * i // steps)
            for i in range(1, steps + 1)]


def set_colour_by_keys(app, rgb):
    """Red, green and blue from 0 to rgb with the keyboard, from the red slider, which has the focus at start,
    along the tab order."""
    for channel, value in enumerate(rgb):
        if channel:
            app.keys("Tab")
        app.keys("End", *["Left"] * (255 - value))
        app.expect_mix(tuple(v if c <= channel else 0 for c, v in enumerate(rgb)))


def cover_main(app, x):
    """Lays another program's window over the preview for a moment: the uncovered main window repaints."""
    px, py, _, _ = app.rect("Panel1")
    Probe(x, "cover", at=(px, py), argument="#808080").stop()


def loupes(app, x):
    """The program's windows of the loupe's size on the screen. A window that goes while it is looked at (the
    loupe when a pick ends) is none of them."""
    found = []
    for window in app.windows():
        try:
            if x.viewable(window) and tuple(x.client_rect(window)[2:]) == LOUPE_SIZE:
                found.append(window)
        except Failure:
            pass
    return found


def loupe(app, x):
    """The loupe's window id, once it is on the screen."""
    return poll("the loupe appears", lambda: (bool(seen := loupes(app, x)), seen))[0]


def loupe_gone(app, x):
    poll("the loupe goes", lambda: (not (seen := loupes(app, x)), seen))


def expect_unchanged(app, rgb):
    app.park_pointer()
    app.expect_mix(rgb)
    app.expect_texts([str(v) for v in rgb], e2e.code_of(rgb))


@check
def drag_out_of_preview(app, x):
    set_colour_by_keys(app, (255, 150, 0))
    receiver = Probe(x, "receive")
    start = app.centre("Panel1")
    xdnd_drag(x, start, towards(start, receiver.centre()))
    receiver.wait_for_line("colour #FF9600")
    receiver.wait_for_line("text #FF9600")
    expect_unchanged(app, (255, 150, 0))


@check
def drop_code_from_other_program(app, x):
    source = Probe(x, "drag", argument="#3C5A78")
    xdnd_drag(x, source.centre(), towards(source.centre(), app.centre("Panel1")))
    source.wait_for_line("dropped")
    expect_unchanged(app, (60, 90, 120))


@check
def drop_of_no_colour_is_refused(app, x):
    app.keys("Right")
    app.expect_mix((1, 0, 0))
    for text in ("Hallo Welt", "#80FF0000", "rgb(300, 0, 0)", "x" * 5000):
        source = Probe(x, "drag", argument=text)
        xdnd_drag(x, source.centre(), towards(source.centre(), app.centre("Panel1")))
        source.wait_for_line("refused")
        source.stop()
    expect_unchanged(app, (1, 0, 0))


@check
def middle_click_on_preview_takes_the_selection(app, x):
    x.own_selection("primary", "rgb(10, 20, 30)")
    app.click(app.centre("Panel1"), button=2)
    app.expect_mix((10, 20, 30))
    x.own_selection("primary", "kein Farbname")
    app.click(app.centre("Panel1"), button=2)
    expect_unchanged(app, (10, 20, 30))


@check
def menu_copies_other_notations(app, x):
    set_colour_by_keys(app, (255, 150, 0))
    px, py = app.centre("Panel1")
    # A new spot each time: two presses at one spot in quick succession would make a double click.
    for spot, downs, copied in ((-40, 3, "#ff9600"), (0, 4, "rgb(255, 150, 0)"), (40, 7, "255, 150, 0")):
        app.click((px + spot, py - 30), button=3)
        poll("the preview's menu opens", lambda: (len(app.captions()) > 1, app.captions()))
        app.keys(*["Down"] * downs, "Return")
        poll("the notation is on the clipboard", lambda: ((seen := x.selection("clipboard")) == copied, seen))
    expect_equal("windows after copying", app.captions(), [MAIN_CAPTION])
    expect_unchanged(app, (255, 150, 0))


def pick_over(app, x, surface):
    """Starts the picker with its shortcut and brings the pointer onto the surface; returns the loupe."""
    app.click_control("Label1")
    app.keys("ctrl+shift+p")
    window = loupe(app, x)
    target = surface.centre()
    x.xdotool("mousemove", target[0] - 3, target[1], "sleep", "0.1", "mousemove", target[0], target[1])
    return window


@check
def pick_a_colour_from_the_screen(app, x):
    surface = Probe(x, "paint", argument="#0C2238")
    window = pick_over(app, x, surface)
    sx, sy, sw, sh = LOUPE_SWATCH

    def swatch(shot):
        # The loupe follows the pointer: where it is now.
        lx, ly, _, _ = x.client_rect(window)
        return e2e.colour_is((lx + sx, ly + sy, sw, sh), (12, 34, 56), "the loupe's colour under the pointer")(shot)

    app.expect_mix(BLACK, detach_moved=False, also=[swatch])
    x.xdotool("mousedown", 1, "mouseup", 1)
    loupe_gone(app, x)
    expect_unchanged(app, (12, 34, 56))


@check
def picking_cancelled_changes_nothing(app, x):
    app.keys("Right")
    app.expect_mix((1, 0, 0))
    surface = Probe(x, "paint", argument="#0C2238")
    pick_over(app, x, surface)
    app.keys("Escape")
    loupe_gone(app, x)
    pick_over(app, x, surface)
    x.xdotool("mousedown", 3, "mouseup", 3)
    loupe_gone(app, x)
    # Started from the preview's menu, cancelled while the left button is still held.
    app.click(app.centre("Panel1"), button=3)
    poll("the preview's menu opens", lambda: (len(app.captions()) > 1, app.captions()))
    app.keys("Down", "Return")
    loupe(app, x)
    target = surface.centre()
    x.xdotool("mousemove", *target, "mousedown", 1, "key", "Escape", "mouseup", 1)
    loupe_gone(app, x)
    expect_unchanged(app, (1, 0, 0))


@check
def result_window_protocol_with_clicks_and_drags(app, x):
    app.keys("End")
    app.expect_mix((255, 0, 0))
    result, rect = e2e.show_result_window(app, x, (255, 0, 0))
    centre = (rect[0] + rect[2] // 2, rect[1] + rect[3] // 2)
    shown = lambda: app.wait_for_refresh_button(True, (255, 0, 0))
    hidden = lambda: app.wait_for_refresh_button(False, (255, 0, 0))

    # A click: the press shows the refresh button, and so does the release.
    cover_main(app, x)
    hidden()
    expect_equal("active window after the cover", x.active_window(), result)
    x.xdotool("mousemove", *centre, "mousedown", 1)
    shown()
    cover_main(app, x)
    hidden()
    x.xdotool("mouseup", 1)
    shown()

    # A drag: the press shows it, the moves do nothing, the release where the colour is dropped shows it.
    receiver = Probe(x, "receive")
    activate = lambda: x.xdotool("windowactivate", result)
    e2e.activate(app, x, result, activate)
    cover_main(app, x)
    hidden()
    x.xdotool("mousemove", *centre, "mousedown", 1)
    shown()
    cover_main(app, x)
    hidden()
    # Right first, then down: the way passes beside the main window, which must not repaint.
    corner = (receiver.centre()[0], centre[1])
    path = towards(centre, corner, 4) + towards(corner, receiver.centre(), 4)
    args = []
    for px, py in path:
        args += ["sleep", "0.12", "mousemove", px, py]
    x.xdotool(*args, "sleep", "0.4")
    app.expect_refresh_button(x.screenshot(), False, (255, 0, 0))
    x.xdotool("mouseup", 1)
    receiver.wait_for_line("colour #FF0000")
    shown()
    expect_equal("windows after the drag", sorted(app.captions()), sorted([MAIN_CAPTION, e2e.RESULT_CAPTION]))
    e2e.expect_quiet(app)


@check
def owners_that_never_answer_hold_nothing_up(app, x):
    # The selection's owner never answers: a middle click and Ctrl+Shift+V give up, and the window goes on at
    # once; once the owner is gone, the next selection is taken again.
    app.keys("Right")
    app.expect_mix((1, 0, 0))
    log = os.path.join(x.workdir, "silent-selection.log")
    silent = e2e.spawn([SILENT_OWNER, "selection"], x.env, log)
    try:
        poll("the silent owner holds the selection", lambda: (silent_report(log, "ready") is not None, None))
        app.click(app.centre("Panel1"), button=2)
        app.keys("ctrl+shift+v", "Right")
        app.expect_mix((2, 0, 0))
    finally:
        e2e.end_process(silent)
    x.own_selection("primary", "rgb(10, 20, 30)")
    px, py = app.centre("Panel1")
    app.click((px + 20, py), button=2)  # not where the last click was: that would make a double click
    app.expect_mix((10, 20, 30))

    # A drag source that never hands over its data: the window answers its moves at once and goes on while it
    # lies over it; the drop is refused at once, and nothing changes.
    log = os.path.join(x.workdir, "silent-drag.log")
    drag = e2e.spawn([SILENT_OWNER, "drag", str(app.main), str(px), str(py)], x.env, log, stdin=subprocess.PIPE)
    try:
        status = poll("the drag's status", lambda: ((seen := silent_report(log, "status")) is not None, seen))
        expect_quick_answer("the drag's position", status)
        app.keys("Right")
        app.expect_mix((11, 20, 30))
        drag.stdin.write(b"drop\n")
        drag.stdin.flush()
        finished = poll("the drop ends", lambda: ((seen := silent_report(log, "finished")) is not None, seen))
        expect_quick_answer("the drop", finished)
        if not finished.startswith("refused"):
            raise Failure(f"a drop without data was taken: {finished}")
    finally:
        e2e.end_process(drag)
    app.keys("Right")
    expect_unchanged(app, (12, 20, 30))


def expect_quick_answer(what, report):
    """`report` is silentowner's "accepted|refused MS"."""
    took = int(report.split()[1])
    if took > ANSWER_MS:
        raise Failure(f"{what} was answered after {took} ms")


def silent_report(log, kind):
    """What silentowner said after the word `kind` ("ready", "status", "finished"); None before it said it."""
    with open(log, encoding="utf-8", errors="replace") as lines:
        return next((line[len(kind) :].strip() for line in lines if line.split(" ")[0].strip() == kind), None)


def main():
    def take_probe(options):
        global PROBE_BINARY, SILENT_OWNER
        PROBE_BINARY = os.path.abspath(options.probe)
        SILENT_OWNER = os.path.join(os.path.dirname(PROBE_BINARY), "silentowner")

    return e2e.run_suite(__doc__, CHECKS, extra_argument=("--probe", "the colourprobe program"), before=take_probe,
                         after_check=Probe.stop_all, prefix="tintora-colours-e2e-")


if __name__ == "__main__":
    sys.exit(main())
