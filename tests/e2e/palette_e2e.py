#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tintora developers
# SPDX-License-Identifier: MIT
"""End-to-end check of the palette window "Farbpalette" on Xvfb + openbox: a colour dropped from another
program goes to the history, is saved in a palette, found again after a restart, exported as a GIMP palette
and imported again. Uses the machinery of tintora_e2e.py and the probe program of colours_e2e.py.

    palette_e2e.py --binary build/app/tintora --probe build/tests/e2e/colourprobe [--artifacts DIR] [CHECK ...]
"""

import os
import sys
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import colours_e2e as colours  # noqa: E402
import tintora_e2e as e2e  # noqa: E402
from tintora_e2e import MAIN_CAPTION, expect_equal, poll, read  # noqa: E402

PALETTE_CAPTION = "Farbpalette"
CHECKS = []


def check(function):
    CHECKS.append(function)
    return function


def data_folder(x):
    return os.path.join(x.env["XDG_DATA_HOME"], "io.github.tintora.Tintora")


def palettes(x):
    folder = os.path.join(data_folder(x), "palettes")
    names = os.listdir(folder) if os.path.isdir(folder) else []
    return sorted(urllib.parse.unquote(name[:-4]) for name in names if name.endswith(".gpl"))


def open_palette_window(app):
    app.keys("ctrl+shift+f")
    return poll("the palette window is on the screen", lambda: app.window_with_caption(PALETTE_CAPTION))


def pixels_of(shot, rect, rgb):
    """How many pixels in rect show exactly this colour (counted row by row)."""
    x0, y0, w, h = rect
    pattern = bytes(rgb)
    return sum(bytes(shot.data[3 * (y * shot.width + x0) : 3 * (y * shot.width + x0 + w)]).count(pattern)
               for y in range(y0, y0 + h))


def wait_for_swatches(app, x, window, rgb, count):
    """Waits until the window shows at least `count` swatches of this colour (each 30 x 30 pixels inside)."""
    rect = x.client_rect(window)
    app.wait_for_screen(f"{count} swatch(es) of {e2e.code_of(rgb)} in the palette window",
                        lambda shot: pixels_of(shot, rect, rgb) >= count * 30 * 30)


def file_dialog(app, x, keys, path):
    """Opens a file dialog of the palette window by its key, types the path and confirms it."""
    app.keys(keys)
    poll("the file dialog opens", lambda: (len(app.captions()) == 3, app.captions()))
    app.keys("ctrl+a")
    app.type(path)
    app.keys("Return")
    poll("the file dialog closes", lambda: (len(app.captions()) == 2, app.captions()))


@check
def dropped_colour_is_kept_saved_found_again_exported_and_imported(app, x):
    colour = (60, 90, 120)
    source = colours.Probe(x, "drag", argument="#3C5A78")
    colours.xdnd_drag(x, source.centre(), colours.towards(source.centre(), app.centre("Panel1")))
    source.wait_for_line("dropped")
    source.stop()
    app.expect_mix(colour)
    poll("the drop is in the history file", lambda: (" 60  90 120" in read(os.path.join(data_folder(x), "history.gpl")),
                                                     read(os.path.join(data_folder(x), "history.gpl"))))

    window = open_palette_window(app)
    # The history shows it, and so does the swatch of the mixed colour.
    wait_for_swatches(app, x, window, colour, 2)
    e2e.activate(app, x, window, lambda: x.xdotool("windowactivate", window))
    app.keys("alt+f")  # "Farbe hinzufügen": a first palette "Meine Farben" with the mixed colour
    poll("the colour is saved in a palette", lambda: (palettes(x) == ["Meine Farben"], palettes(x)))
    wait_for_swatches(app, x, window, colour, 3)
    expect_equal("windows", app.captions(), sorted([MAIN_CAPTION, PALETTE_CAPTION]))

    # Restart: the palette window shows the kept colour again, in the history and in the palette (the sliders
    # start at black).
    app.stop()
    binary = app.process.args[0]
    again = e2e.Tintora(x, binary, x.workdir)
    try:
        window = open_palette_window(again)
        wait_for_swatches(again, x, window, colour, 2)
        e2e.activate(again, x, window, lambda: x.xdotool("windowactivate", window))

        exported = os.path.join(x.workdir, "exportiert.gpl")
        file_dialog(again, x, "alt+e", exported)
        poll("the palette is exported", lambda: (" 60  90 120" in read(exported), read(exported)))
        expect_equal("the exported file's header", read(exported).splitlines()[:2], ["GIMP Palette", "Name: Meine Farben"])

        file_dialog(again, x, "alt+i", exported)
        poll("the export is imported as a second palette",
             lambda: (palettes(x) == ["Meine Farben", "Meine Farben (2)"], palettes(x)))
        # The history and the imported palette, now shown.
        wait_for_swatches(again, x, window, colour, 2)
    finally:
        again.stop()


def main():
    def take_probe(options):
        colours.PROBE_BINARY = os.path.abspath(options.probe)

    return e2e.run_suite(__doc__, CHECKS, extra_argument=("--probe", "the colourprobe program"), before=take_probe,
                         after_check=colours.Probe.stop_all, prefix="tintora-palette-e2e-")


if __name__ == "__main__":
    sys.exit(main())
