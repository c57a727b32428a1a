#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tintora developers
# SPDX-License-Identifier: MIT
"""Tintora for everyone, end to end: the real program on Xvfb + openbox, as a screen reader sees it through
AT-SPI (a private D-Bus session with the accessibility bus), as a keyboard-only user drives it, and on a dark
desktop (qt6ct imposing a dark palette), where each text's contrast is measured on the screen.

    everyone_e2e.py --binary build/app/tintora --showcase build/showcase/tintora-widgets [--artifacts DIR] [CHECK ...]

Runs itself under dbus-run-session when no private session is set up yet. Needs the system Python with
pyatspi (python3-pyatspi) for the accessibility check.
"""

import argparse
import os
import re
import signal
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

sys.dont_write_bytecode = True  # no __pycache__ in the source tree for the import below
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tintora_e2e as e2e  # noqa: E402
from tintora_e2e import BLACK, MAIN_CAPTION, MESSAGE_CAPTION, RED, RESULT_CAPTION, Failure, expect_equal, poll  # noqa: E402

FORM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "app", "Unit1.ui")
HIGHLIGHT = (48, 140, 198)  # the light palette's highlight: the slider's focus frame
DARK_SCHEME = "/usr/share/qt6ct/colors/darker.conf"
LIGHT_FACE = (239, 239, 239)

# What a screen reader finds in the main window: name -> AT-SPI role.
MAIN_CONTROLS = {
    "Rot": "slider",
    "Grün": "slider",
    "Blau": "slider",
    "Rotwert": "text",
    "Grünwert": "text",
    "Blauwert": "text",
    "Farbcode": "text",
    "Farbmischergebnis": "frame",
    "Farbcode kopieren": "push button",
    "Dezimal": "push button",
    "Hexadezimal": "push button",
    "Auf '0' setzen": "push button",
    "Losgelöst": "push button",
    "Aktualisieren": "push button",
    "Beenden": "push button",
    "Dezimalanzeige": "check box",
    "Hexadezimalanzeige": "check box",
    "tintora.de": "link",
}
PRESSABLE = ("Farbcode kopieren", "Dezimal", "Hexadezimal", "Auf '0' setzen", "Losgelöst", "Aktualisieren",
             "Beenden", "tintora.de")


# Accessibility through AT-SPI.


def tintora_on_the_bus(pyatspi):
    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        names = []
        for application in desktop:
            if application is None:
                continue
            names.append(application.name)
            if application.name == "Tintora":
                return True, application
        return False, names

    return poll("Tintora is on the accessibility bus", probe, timeout=15)


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(root, name, role=None):
    for accessible in descendants(root):
        if accessible.name == name and (role is None or accessible.getRoleName() == role):
            return accessible
    raise Failure(f"no accessible {name!r} ({role}) below {root.name!r}")


def fresh(accessible, what):
    """A property read again from the program, not from the client's cache."""
    clear = getattr(accessible, "clear_cache", None)
    if clear:
        clear()
    return getattr(accessible, what)


def press(accessible):
    actions = accessible.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if "Press" not in names:
        raise Failure(f"{accessible.name!r} offers no press action, only {names}")
    actions.doAction(names.index("Press"))


def check_accessibility(app, x):
    import pyatspi

    tintora = tintora_on_the_bus(pyatspi)
    main = poll("the main window is on the bus", lambda: find_child_maybe(tintora, "Tintora"))
    expect_equal("main window role", main.getRoleName(), "frame")
    for name, role in MAIN_CONTROLS.items():
        control = find(main, name, role)
        if not control.description:
            raise Failure(f"{name!r} has no description")
    for name in PRESSABLE:
        actions = find(main, name, MAIN_CONTROLS[name]).queryAction()
        if "Press" not in [actions.getName(i) for i in range(actions.nActions)]:
            raise Failure(f"{name!r} cannot be pressed")
    for name in ("Rotwert", "Grünwert", "Blauwert"):
        if not find(main, name, "text").getState().contains(pyatspi.STATE_READ_ONLY):
            raise Failure(f"the display {name!r} is not read-only")
    dez, hex_lamp = find(main, "Dezimalanzeige", "check box"), find(main, "Hexadezimalanzeige", "check box")
    if not dez.getState().contains(pyatspi.STATE_CHECKED) or hex_lamp.getState().contains(pyatspi.STATE_CHECKED):
        raise Failure("the lamps do not tell decimal mode")

    # The press action is the click: the lamps switch on the screen.
    press(find(main, "Hexadezimal", "push button"))
    app.expect_lamps(dez_on=False)
    poll("the Hex lamp tells it is on", lambda: (fresh(hex_lamp, "getState")().contains(pyatspi.STATE_CHECKED), None))

    # The preview tells the colour after a slider move.
    app.keys(*["Right"] * 10)
    app.expect_mix((10, 0, 0))
    preview = find(main, "Farbmischergebnis", "frame")
    expected = "Farbe #0A0000: Rot 10, Grün 0, Blau 0"
    poll("the preview describes the colour", lambda: ((seen := fresh(preview, "description")) == expected, seen))

    # "Losgelöst" through its action: the result window is mapped in the colour, and says so.
    press(find(main, "Losgelöst", "push button"))
    result = poll("the result window appears", lambda: app.window_with_caption(RESULT_CAPTION))
    rect = x.client_rect(result)
    app.wait_for_colour("the result window shows", rect, (10, 0, 0))
    window = poll("the result window is on the bus", lambda: find_child_maybe(tintora, "Mischergebnis"))
    expect_equal("result window role", window.getRoleName(), "frame")
    description = fresh(window, "description")
    if not description.startswith("Farbe #0A0000: Rot 10, Grün 0, Blau 0"):
        raise Failure(f"the result window describes itself as {description!r}")


def find_child(parent, name):
    found, child = find_child_maybe(parent, name)
    if not found:
        raise Failure(f"{parent.name!r} has no child {name!r}: {[c.name for c in parent if c is not None]}")
    return child


def find_child_maybe(parent, name):
    for child in parent:
        if child is not None and child.name == name:
            return True, child
    return False, None


# The keyboard alone.


def check_keyboard(app, x):
    # The red slider has the focus at start, and shows it.
    x0, y0, w, h = app.rect("Slider1")
    corners = [(x0, y0), (x0 + w - 1, y0), (x0, y0 + h - 1), (x0 + w - 1, y0 + h - 1)]
    frame = [e2e.colour_is((cx, cy, 1, 1), HIGHLIGHT, f"focus frame corner {cx, cy}") for cx, cy in corners]
    x2, y2, _, _ = app.rect("Slider2")
    green = lambda shot: "the green slider shows a focus it does not have" if shot.pixel(x2, y2) == HIGHLIGHT else None
    app.wait_for_state("the focus frame is on the red slider alone", frame + [green])

    app.keys("End")
    app.expect_mix((255, 0, 0))
    app.keys("alt+h")
    app.expect_lamps(dez_on=False)
    app.keys("alt+d")
    app.expect_lamps(dez_on=True)

    # Ctrl+Shift+C: the round button's handler, message box included.
    x.own_selection("clipboard", "untouched")
    app.keys("ctrl+shift+c")
    box = poll(f'the message box "{MESSAGE_CAPTION}" appears', lambda: app.window_with_caption(MESSAGE_CAPTION))
    poll("the message box is active", lambda: ((seen := x.active_window()) == box, seen))
    expect_equal("clipboard after Ctrl+Shift+C", x.selection("clipboard"), "#FF0000")
    x.xdotool("key", "Return")
    poll("the message box closes", lambda: (not x.viewable(box), app.captions()))

    # Alt+L opens the result window; F5 refreshes it, from either window.
    app.keys("alt+l")
    result = poll("the result window appears", lambda: app.window_with_caption(RESULT_CAPTION))
    rect = x.client_rect(result)
    app.wait_for_colour("the result window shows", rect, (255, 0, 0))
    poll("the result window is active", lambda: ((seen := x.active_window()) == result, seen))
    switch_window(app, x, app.main)
    app.keys("Home")
    app.expect_mix(BLACK, also=[e2e.colour_is(rect, (255, 0, 0), "result window before F5")])
    app.keys("F5")
    app.wait_for_colour("F5 in the main window refreshes the result window", rect, BLACK)
    app.keys("Right")
    app.expect_mix((1, 0, 0))
    switch_window(app, x, result)
    app.keys("F5")
    app.wait_for_colour("F5 in the result window refreshes it", rect, (1, 0, 0))
    switch_window(app, x, app.main)

    # Ctrl+0 resets, Ctrl+Q ends the program.
    app.keys("Right", "alt+h")
    app.expect_lamps(dez_on=False)
    app.keys("ctrl+0")
    app.expect_lamps(dez_on=True)
    app.expect_mix(BLACK, detach_moved=False)
    app.keys("ctrl+q")
    expect_equal("exit status after Ctrl+Q", app.wait_for_exit(), 0)
    e2e.expect_quiet(app)


def switch_window(app, x, window):
    """Alt+Tab, as a keyboard user switches windows, until `window` is active. The next press waits until the
    window manager has answered the last one by making another window active."""

    def probe():
        before = x.active_window()
        if before != window:
            app.keys("alt+Tab")
            poll("the window manager answers Alt+Tab", lambda: ((seen := x.active_window()) != before, seen), timeout=5)
        return (seen := x.active_window()) == window, seen

    poll("Alt+Tab reaches the window", probe, timeout=10, interval=0.1)


# A dark desktop.


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = map(linear, rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def texts_of_the_form():
    """(what, rect in the client area, its colour) of each caption of the main window, from its layout."""
    texts = []

    def colour(widget, role):
        for entry in widget.findall(f"property[@name='palette']/palette/active/colorrole[@role='{role}']"):
            c = entry.find("brush/color")
            return tuple(int(c.find(k).text) for k in ("red", "green", "blue"))
        return BLACK

    def walk(widget, ox, oy):
        rect = widget.find("property[@name='geometry']/rect")
        x, y, w, h = (int(rect.find(k).text) for k in ("x", "y", "width", "height")) if rect is not None else (0, 0, 0, 0)
        kind = widget.get("class")
        text = widget.find("property[@name='text']/string")
        if kind in ("QLabel", "TSnxWebLabel", "TEncartaButton") and text is not None and text.text:
            name = widget.get("name")
            if name != "EncartaButton5":  # hidden until the result window is shown
                role = "ButtonText" if kind == "TEncartaButton" else "WindowText"
                fixed = (0, 0, 255) if kind == "TSnxWebLabel" else colour(widget, role)
                texts.append((f"{name} {text.text!r}", (ox + x, oy + y, w, h), fixed))
        for child in widget.findall("widget"):
            walk(child, ox + x if kind != "TForm" else 0, oy + y if kind != "TForm" else 0)

    walk(ElementTree.parse(FORM).getroot().find("widget"), 0, 0)
    return texts


def measured_contrast(shot, rect):
    """The contrast between a rect's background (its commonest colour) and the stroke that differs most."""
    x0, y0, w, h = rect
    counts = {}
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            pixel = shot.pixel(x, y)
            counts[pixel] = counts.get(pixel, 0) + 1
    background = max(counts, key=counts.get)
    stroke = max(counts, key=lambda c: e2e.distance(c, background))
    return contrast(stroke, background), stroke, background


def readable(what, rect, fixed_colour):
    """A judge: the text in rect stands out from its background."""
    # At least 4.5:1; a caption whose fixed colour gives less even on the light face it was chosen for (red
    # on grey) must keep what it has there.
    wanted = min(4.5, contrast(fixed_colour, LIGHT_FACE)) * 0.9

    def judge(shot):
        ratio, stroke, background = measured_contrast(shot, rect)
        if ratio < wanted:
            return f"{what}: contrast {ratio:.2f}:1 ({stroke} on {background}), wanted {wanted:.2f}:1"
        return None

    return judge


def dark_desktop(workdir):
    """The environment of a desktop that imposes a dark palette through the qt6ct platform theme."""
    config = os.path.join(workdir, "dark-desktop")
    os.makedirs(os.path.join(config, "qt6ct"), exist_ok=True)
    with open(os.path.join(config, "qt6ct", "qt6ct.conf"), "w") as settings:
        settings.write(f"[Appearance]\ncolor_scheme_path={DARK_SCHEME}\ncustom_palette=true\nstyle=Fusion\n")
    return {"QT_QPA_PLATFORMTHEME": "qt6ct", "XDG_CONFIG_HOME": config}


def check_dark_desktop(app, x, showcase=None):
    # The desktop is dark indeed: a program that keeps no palette of its own (our widgets' showcase) is.
    if showcase:
        other = e2e.spawn([showcase], x.env, os.path.join(x.workdir, "showcase.log"))
        try:
            window = poll("the showcase window appears", lambda: (bool(w := showcase_windows(x, other)), w))[0]
            wx, wy, ww, wh = x.client_rect(window)
            corner = (wx, wy, min(ww, 40), min(wh, 40))

            def dark(shot):
                face = measured_contrast(shot, corner)[2]
                return f"a plain window's face is {face}" if luminance(face) > 0.2 else None

            app.wait_for_state("the dark desktop is dark", [dark])
        finally:
            e2e.end_process(other)

    judges = [e2e.colour_is(app.lamp(1), RED, "the Dez lamp")]
    for what, (cx, cy, w, h), fixed in texts_of_the_form():
        judges.append(readable(what, (app.origin[0] + cx, app.origin[1] + cy, w, h), fixed))
    for channel in range(3):
        judges.append(readable(f"display {channel + 1}", app.display_text(channel), e2e.WHITE))
    ex, ey, ew, eh = app.rect("Edit1")
    judges.append(readable("the code field", (ex + 3, ey + 3, ew - 6, eh - 6), BLACK))
    # And so the face is the one the fixed colours were chosen for.
    judges.append(e2e.colour_is((*app.at(*e2e.BARE_SURFACE), 1, 1), LIGHT_FACE, "the window's face"))
    app.wait_for_state("every text of the main window is readable", judges)

    # The result window and the message box too.
    app.keys("alt+l")
    result = poll("the result window appears", lambda: app.window_with_caption(RESULT_CAPTION))
    app.wait_for_colour("the result window shows", x.client_rect(result), BLACK)
    switch_window(app, x, app.main)
    app.keys("ctrl+shift+c")
    box = poll(f'the message box "{MESSAGE_CAPTION}" appears', lambda: app.window_with_caption(MESSAGE_CAPTION))
    bx, by, bw, bh = x.client_rect(box)
    # The message's text, left of the OK button row.
    app.wait_for_state("the message box is readable", [readable("the message box", (bx, by, bw, bh - 50), BLACK)])
    x.xdotool("key", "Return")
    poll("the message box closes", lambda: (not x.viewable(box), app.captions()))


def showcase_windows(x, process):
    out = x.x("xdotool", "search", "--onlyvisible", "--pid", str(process.pid), check=False)
    return [int(w) for w in out.split()]


CHECKS = {
    "accessibility": check_accessibility,
    "keyboard": check_keyboard,
    "dark_desktop": check_dark_desktop,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--showcase", help="a program without a palette of its own, to show the desktop is dark")
    parser.add_argument("--artifacts", default="e2e-artifacts")
    parser.add_argument("checks", nargs="*", help=f"of {', '.join(CHECKS)} (default: all)")
    options = parser.parse_args()
    unknown = sorted(set(options.checks) - set(CHECKS))
    if unknown:
        parser.error(f"unknown checks: {', '.join(unknown)}")
    e2e.run_on_private_session_bus()
    if e2e.lacks_tools(("Xvfb", "openbox", "xdotool", "xclip", e2e.ACCESSIBILITY_BUS)):
        return 2
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))

    binary = os.path.abspath(options.binary)
    selected = options.checks or list(CHECKS)
    failed = []
    with tempfile.TemporaryDirectory(prefix="tintora-everyone-") as workdir:
        server = e2e.XServer(workdir)
        server.workdir = workdir
        bus = None
        try:
            server.start()
            bus = e2e.start_accessibility_bus(server, workdir)
            plain = dict(server.env)
            for name in selected:
                function = CHECKS[name]
                if name == "dark_desktop":
                    server.env.update(dark_desktop(workdir))
                    showcase = os.path.abspath(options.showcase) if options.showcase else None
                    check = lambda app, x, f=function: f(app, x, showcase)  # noqa: E731
                    check.__name__ = name
                else:
                    check = function
                    check.__name__ = name
                if not e2e.run_check(check, server, binary, workdir, options.artifacts):
                    failed.append(name)
                server.env = dict(plain)
        finally:
            e2e.end_process(bus)
            server.stop()
    print(f"{len(selected) - len(failed)} of {len(selected)} checks passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
