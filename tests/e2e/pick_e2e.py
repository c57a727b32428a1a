#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tintora developers
# SPDX-License-Identifier: MIT
"""End-to-end checks of `tintora --pick`, the pick-only mode a desktop shortcut runs, on X servers of its own.

Under the pointer lies `colourprobe pattern` (ColourProbe.cpp): a surface over the whole screen where every pixel
differs, a one-pixel checkerboard in the lowest bit of blue. Each colour Tintora takes must be the very pixel under
the pointer as `import` reads it back from the screen, whatever scale Qt draws at (QT_SCALE_FACTOR,
QT_SCREEN_SCALE_FACTORS) and on two monitors that `xrandr --setmonitor` makes of one screen. Each check runs on a
fresh Xvfb with openbox.

    pick_e2e.py --binary build/app/tintora --probe build/tests/e2e/colourprobe [--artifacts DIR] [CHECK ...]
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tintora_e2e as e2e  # noqa: E402
from tintora_e2e import Failure, expect_equal, poll  # noqa: E402

WIDE = (1440, 600)
# The left monitor is 800 x 600, the right one 640 x 480 beside it: the screen's bottom right is on neither.
MONITORS = [("left", "800/203x600/152+0+0", "screen"), ("right", "640/162x480/122+800+0", "none")]
LOUPE_WIDTH = 90  # in logical pixels
LOUPE_SWATCH_POINT = (12, 100)  # inside the loupe's swatch of the colour under the pointer, in logical pixels
CHECKS = []
BINARY = PROBE = ARTIFACTS = None


def check(function):
    CHECKS.append(function)
    return function


def pattern_pixel(x, y):
    """What colourprobe paints at the screen's pixel x, y."""
    return (x & 255, y & 255, ((x >> 8) & 7) << 5 | ((y >> 8) & 7) << 2 | ((x ^ y) & 1))


def code(rgb):
    return "#%02x%02x%02x" % rgb


class Desk:
    """One X server, with the pattern over its whole screen unless told otherwise; `monitors` splits the screen
    as MONITORS says."""

    check = None  # the name of the check that runs, for the screenshot of its failure

    def __init__(self, workdir, size=e2e.SCREEN, monitors=False, pattern=True):
        self.workdir = tempfile.mkdtemp(dir=workdir)
        self.size = size
        self.x = e2e.XServer(self.workdir, ["-screen", "0", "%dx%dx24" % size])
        self.processes = []
        self.x.start()
        if monitors:
            for name, geometry, output in MONITORS:
                self.x.x("xrandr", "--setmonitor", name, geometry, output)
            poll("the screen is split", lambda: ("Monitors: 2" in (seen := self.x.x("xrandr", "--listmonitors")), seen))
        if not pattern:
            return
        self.pattern = self.spawn([PROBE, "pattern", "0", "0", "%dx%d" % size], "pattern")
        self.wait_for_line("pattern", "ready")
        self.shot = self.x.screenshot()
        poll("the pattern covers the screen", self._pattern_shown)

    def _pattern_shown(self):
        self.shot = self.x.screenshot()
        corners = [(0, 0), (self.size[0] - 1, self.size[1] - 1), (self.size[0] // 2 + 1, 3)]
        seen = [self.shot.pixel(*p) for p in corners]
        return seen == [pattern_pixel(*p) for p in corners], seen

    def spawn(self, args, name, env=None, **options):
        log = os.path.join(self.workdir, name + ".log")
        process = e2e.spawn(args, env or self.x.env, log, **options)
        self.processes.append(process)
        return process

    def lines(self, name):
        with open(os.path.join(self.workdir, name + ".log"), encoding="utf-8", errors="replace") as log:
            return log.read().splitlines()

    def wait_for_line(self, name, line):
        poll(f"{name} says {line!r}", lambda: (line in self.lines(name), self.lines(name)))

    def __enter__(self):
        return self

    def __exit__(self, failure, *_):
        """Keeps the screen of a failed check, then ends everything it started."""
        if failure is not None:
            e2e.keep_screenshot(self.x, ARTIFACTS, Desk.check)
        self.x.release_selections()
        for process in reversed(self.processes):
            e2e.end_process(process)
        self.x.stop()


class Pick:
    """One run of `tintora --pick ARGS` with the pointer at `at`, on the desk, in the environment `env`."""

    def __init__(self, desk, at, args=(), env=None):
        self.desk = desk
        desk.x.xdotool("mousemove", *at)
        poll("the pointer is there", lambda: ((seen := self.desk.x.pointer()) == at, seen))
        self.env = dict(desk.x.env, **(env or {}))
        self.process = subprocess.Popen([BINARY, "--pick", *args], env=self.env, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
                                        preexec_fn=e2e._end_with_driver)
        desk.processes.append(self.process)

    def loupe(self):
        """The loupe's window, once it is on the screen and shows the colour under the pointer; from then on it
        holds the keyboard (it asks for it before it first paints). Found by the program's window class: with
        --copy the window belongs to the process that stays in the background."""

        def shown():
            if self.process.poll() is not None:
                raise Failure(f"tintora --pick ended early ({self.process.returncode}): {self.process.stderr.read()}")
            out = self.desk.x.x("xdotool", "search", "--onlyvisible", "--class", "Tintora", check=False)
            for window in map(int, out.split()):
                lx, ly, width, _ = self.desk.x.client_rect(window)
                scale = width / LOUPE_WIDTH  # Qt's scale on the monitor the loupe is on
                spot = (lx + round(LOUPE_SWATCH_POINT[0] * scale), ly + round(LOUPE_SWATCH_POINT[1] * scale))
                seen = self.desk.x.screenshot().pixel(*spot)
                if seen == self.desk.shot.pixel(*self.desk.x.pointer()):
                    return True, window
                return False, seen
            return False, "no window"

        return poll("the loupe shows the colour under the pointer", shown)

    def keys(self, *names):
        self.desk.x.xdotool("key", "--delay", "30", *names)

    def finish(self, timeout=e2e.DEFAULT_TIMEOUT):
        try:
            out, err = self.process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"tintora --pick still runs {timeout} s later")
        return self.process.returncode, out.decode(), err.decode()


def pick_at(desk, at, keys=(), env=None, args=()):
    """Picks with the pointer at `at` after `keys`; returns what Tintora printed, as (r, g, b)."""
    pick = Pick(desk, at, args, env)
    pick.loupe()
    pick.keys(*keys, "Return")
    status, out, err = pick.finish()
    expect_equal(f"exit status of the pick at {at} after {keys} (stderr {err!r})", status, 0)
    if not out.endswith("\n") or out.count("\n") != 1:
        raise Failure(f"not one line on standard output: {out!r}")
    return out.strip()


def expect_exact(desk, cases, env=None):
    """Each case (start, keys, end): the colour taken is the real pixel at `end` and nothing else."""
    for start, keys, end in cases:
        taken = pick_at(desk, start, keys, env)
        expect_equal(f"the pixel taken from {start} after {list(keys)}", taken, code(desk.shot.pixel(*end)))
        expect_equal(f"the pattern at {end}", taken, code(pattern_pixel(*end)))


def one_screen_cases(width, height):
    right, bottom = width - 1, height - 1
    return [
        ((101, 203), (), (101, 203)),
        ((102, 204), (), (102, 204)),  # its neighbours on the checkerboard differ in the lowest bit of blue
        ((640, 511), ("Right", "Down"), (641, 512)),  # one device pixel each, whatever the scale
        ((641, 513), ("Left", "Up", "Left"), (639, 512)),
        ((0, 0), ("Left", "Up"), (0, 0)),  # against the edges: the pointer stays, the pixel is taken
        ((right, 0), ("Right",), (right, 0)),
        ((0, bottom), ("Down",), (0, bottom)),
        ((right, bottom), ("Right", "Down"), (right, bottom)),
        ((right - 1, bottom - 1), ("Right", "Down"), (right, bottom)),
    ]


def scaled_check(name, env, resources=None):
    def run(workdir):
        with Desk(workdir) as desk:
            if resources:
                e2e.run(["xrdb", "-merge"], env=desk.x.env, data=resources)
            expect_exact(desk, one_screen_cases(*e2e.SCREEN), env)

    run.__name__ = name
    return check(run)


scaled_check("exact_pixel_at_scale_1", {})
scaled_check("exact_pixel_at_scale_1_5", {"QT_SCALE_FACTOR": "1.5"})
scaled_check("exact_pixel_at_scale_2", {"QT_SCALE_FACTOR": "2"})
scaled_check("exact_pixel_at_screen_scale_1_25", {"QT_SCREEN_SCALE_FACTORS": "1.25"})
# The desktop's own setting, as Xfce or i3 users make it: Qt scales by 1.5.
scaled_check("exact_pixel_at_xft_dpi_144", {}, b"Xft.dpi: 144\n")


@check
def exact_pixel_on_two_monitors_with_different_scales(workdir):
    with Desk(workdir, WIDE, monitors=True) as desk:
        # Qt scales the right monitor twice as much, and so leaves a gap between them in its own coordinates.
        env = {"QT_SCREEN_SCALE_FACTORS": "1;2"}
        expect_exact(desk, [
            ((799, 203), ("Right",), (800, 203)),
            ((800, 203), ("Left",), (799, 203)),
            ((801, 0), ("Left", "Left", "Up"), (799, 0)),
            ((1439, 479), ("Right", "Down"), (1439, 479)),  # the right monitor's corner: below it is no monitor
            ((799, 599), ("Right", "Down"), (799, 599)),  # the left monitor's corner: right of it is no monitor
            ((1001, 301), (), (1001, 301)),
        ], env)


@check
def notations_and_templates(workdir):
    with Desk(workdir) as desk:
        at = (171, 150)
        r, g, b = pattern_pixel(*at)
        for args, expected in (
            (("--format", "rgb"), f"rgb({r}, {g}, {b})"),
            (("--format", "plain"), f"{r}, {g}, {b}"),
            (("--template", "0x{RR}{GG}{BB}/{r}"), "0x%02X%02X%02X/%d" % (r, g, b, r)),
        ):
            expect_equal(f"the colour written for {args}", pick_at(desk, at, args=args), expected)


@check
def cancelled_pick_prints_nothing(workdir):
    with Desk(workdir) as desk:
        for how in (["Escape"], ["button3"]):
            pick = Pick(desk, (300, 300))
            pick.loupe()
            if how == ["Escape"]:
                pick.keys("Escape")
            else:
                desk.x.xdotool("click", 3)
            expect_equal(f"status, output and message after {how}", pick.finish(), (1, "", ""))


@check
def left_click_takes_the_colour(workdir):
    with Desk(workdir) as desk:
        pick = Pick(desk, (333, 444), env={"QT_SCALE_FACTOR": "1.5"})
        pick.loupe()
        desk.x.xdotool("mousemove", 334, 444, "click", 1)
        expect_equal("what the click took", pick.finish(), (0, code(pattern_pixel(334, 444)) + "\n", ""))


def background_owners():
    """Our own `tintora --pick --copy` processes still running, by PID."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                args = cmdline.read().split(b"\0")
        except OSError:
            continue
        if args[0] == BINARY.encode() and b"--copy" in args:
            found.append(int(pid))
    return found


@check
def copy_leaves_the_colour_on_the_clipboard(workdir):
    with Desk(workdir) as desk:
        at = (515, 260)
        pick = Pick(desk, at, ("--copy", "--format", "rgb"))
        pick.loupe()
        pick.keys("Return")
        # The caller gets its status at once; the window goes, the colour stays, held in the background.
        status, out, err = pick.finish()
        expect_equal("status and output of the copying pick", (status, out, err), (0, "", ""))
        poll("the loupe is gone", lambda: ((seen := desk.x.x("xdotool", "search", "--onlyvisible", "--class",
                                                               "Tintora", check=False).split()) == [], seen))
        r, g, b = pattern_pixel(*at)
        expect_equal("the clipboard", desk.x.selection("clipboard"), f"rgb({r}, {g}, {b})")
        owners = background_owners()
        expect_equal("background owners of the clipboard", len(owners), 1)
        # Another program takes the clipboard: the background owner has nothing more to do and ends.
        desk.x.own_selection("clipboard", "anderer Text")
        poll("the background owner ends", lambda: ((seen := background_owners()) == [], seen))


@check
def grab_held_elsewhere_takes_nothing_and_says_so(workdir):
    with Desk(workdir) as desk:
        for device, said in (("pointer", "den Mauszeiger"), ("keyboard", "die Tastatur")):
            holder = desk.spawn([PROBE, "grab", "900", "700", device], "grab-" + device)
            desk.wait_for_line("grab-" + device, "ready")
            pick = Pick(desk, (300, 300))
            status, out, err = pick.finish(timeout=10)
            expect_equal(f"status and output while another program holds the {device}", (status, out), (1, ""))
            if err.count("\n") != 1 or said not in err:
                raise Failure(f"not one line that names {said}: {err!r}")
            e2e.end_process(holder)


@check
def wayland_without_portal_names_what_to_install(workdir):
    """In a Wayland session only the desktop portal reaches the screen; on a session bus without one, the pick
    says what to install."""
    with Desk(workdir, pattern=False) as desk:
        socket = os.path.join(desk.workdir, "bus")
        desk.spawn(["dbus-daemon", "--session", "--nofork", "--address=unix:path=" + socket], "bus")
        poll("the session bus listens", lambda: (os.path.exists(socket), socket))
        session = {"WAYLAND_DISPLAY": "wayland-tintora-test", "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + socket}
        pick = Pick(desk, (10, 10), env=session)
        status, out, err = pick.finish()
        expect_equal("status and output without a portal", (status, out), (1, ""))
        if err.count("\n") != 1 or "xdg-desktop-portal" not in err:
            raise Failure(f"not one line that names the portal to install: {err!r}")


@check
def start_with_a_colour(workdir):
    with Desk(workdir, pattern=False) as desk:
        app = e2e.Tintora(desk.x, BINARY, desk.workdir, arguments=["rgb(12, 34, 56)"])
        desk.processes.append(app.process)
        app.expect_mix((12, 34, 56))
        app.expect_texts(["12", "34", "56"], "#0C2238")


def main():
    global BINARY, PROBE, ARTIFACTS
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True, help="the tintora program to check")
    parser.add_argument("--probe", required=True, help="the colourprobe program")
    parser.add_argument("--artifacts", default="e2e-artifacts", help="where the screenshots of failures go")
    parser.add_argument("checks", nargs="*", help="names of the checks to run (default: all)")
    options = parser.parse_args()
    unknown = sorted(set(options.checks) - {c.__name__ for c in CHECKS})
    if unknown:
        parser.error(f"unknown checks: {', '.join(unknown)}")
    if e2e.lacks_tools(("Xvfb", "openbox", "xdotool", "xclip", "xrandr", "xrdb", "xwininfo", "dbus-daemon", e2e.IMPORT)):
        return 2
    BINARY, PROBE, ARTIFACTS = os.path.abspath(options.binary), os.path.abspath(options.probe), options.artifacts
    selected = [c for c in CHECKS if not options.checks or c.__name__ in options.checks]
    failed = []
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="tintora-pick-e2e-") as workdir:
        for function in selected:
            began = time.monotonic()
            Desk.check = function.__name__
            try:
                function(workdir)
                print(f"PASS {function.__name__} ({time.monotonic() - began:.1f} s)", flush=True)
            except Exception as error:
                failed.append(function.__name__)
                detail = str(error) if isinstance(error, Failure) else traceback.format_exc()
                print(f"FAIL {function.__name__}: {detail}", flush=True)
    print(f"{len(selected) - len(failed)} of {len(selected)} checks passed in {time.monotonic() - started:.0f} s")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
