#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tintora developers
# SPDX-License-Identifier: MIT
"""What a blind user hears, end to end: the real program on Xvfb + openbox, driven by keys alone, with the
screen reader Orca listening on a private D-Bus session and accessibility bus. Orca runs with a home of its
own and writes every utterance to its debug file as a `SPEECH OUTPUT: '...'` line; the checks judge those
lines. Speech goes to a speech-dispatcher of this run's own, which needs no sound card.

    orca_e2e.py --binary build/app/tintora [--artifacts DIR] [--repeat N] [--transcript] [CHECK ...]

--transcript prints everything Orca said during each check. Runs itself under dbus-run-session when no
private session is set up yet; needs the system Python (Orca and pyatspi belong to it).
"""

import argparse
import os
import re
import shutil
import signal
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tintora_e2e as e2e  # noqa: E402
from tintora_e2e import MAIN_CAPTION, RESULT_CAPTION, Failure, expect_equal, poll  # noqa: E402

# The utterance, then the voice it is spoken in ("{'established': False}", perhaps in a list or after
# " voice=uppercase") at the end of the line. A line break in the utterance continues it on an indented line.
SPEECH_LINE = re.compile(r"SPEECH OUTPUT: '((?:[^\n]|\n(?=\s))*?)'(?: voice=\w+)? ?(?:\[?\{[^\n]*\}\]?|None)$", re.M)
# How long Orca may take to speak after a key: it is a Python program that asks the program back over D-Bus
# for every object it presents, on a machine shared with compilers.
HEARING_TIMEOUT = 15.0

# Orca's own settings for this run: its debug file written line by line (it is read while Orca runs) and
# holding the utterances, not every event; no tutorial messages and no echo of the keys pressed, so what the
# program says stands alone.
CUSTOMIZATIONS = """\
import orca.debug
import orca.settings

if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
orca.debug.debugLevel = orca.debug.{level}
orca.settings.enableTutorialMessages = False
orca.settings.enableKeyEcho = False
"""

# A speech-dispatcher that needs no sound card: a synthesizer that says nothing, on ALSA's null device.
SPEECHD_CONF = """\
AddModule "silent" "sd_generic" "silent.conf"
DefaultModule silent
DefaultLanguage "de"
AudioOutputMethod "alsa"
AudioALSADevice "null"
"""
SILENT_MODULE = """\
GenericExecuteSynth "true"
AddVoice "de" "MALE1" "de"
"""


class Orca:
    """The screen reader, with a home, a speech-dispatcher and a debug file of its own."""

    def __init__(self, env, workdir, verbose=False):
        self.workdir = os.path.join(workdir, "orca")
        home = os.path.join(self.workdir, "home")
        self.prefs = os.path.join(home, ".local", "share", "orca")
        os.makedirs(self.prefs, exist_ok=True)
        with open(os.path.join(self.prefs, "orca-customizations.py"), "w") as custom:
            custom.write(CUSTOMIZATIONS.format(level="LEVEL_ALL" if verbose else "LEVEL_INFO"))
        self.log_path = os.path.join(self.workdir, "orca-debug.out")
        self.speechd_socket = os.path.join(self.workdir, "speechd.sock")
        self.env = dict(env)
        self.env.update(
            HOME=home,
            XDG_DATA_HOME=os.path.join(home, ".local", "share"),
            XDG_CONFIG_HOME=os.path.join(home, ".config"),
            XDG_CACHE_HOME=os.path.join(home, ".cache"),
            # A German user: Orca's own words and the role words come from the German translations.
            LANG="de_DE.UTF-8",
            LANGUAGE="de",
            GSETTINGS_BACKEND="memory",
            SPEECHD_ADDRESS="unix_socket:" + self.speechd_socket,
        )
        self.processes = []
        self.read = 0
        # Where the utterances of the check under way begin.
        self.start_mark = 0

    def start(self):
        config = os.path.join(self.workdir, "speechd")
        os.makedirs(os.path.join(config, "modules"), exist_ok=True)
        with open(os.path.join(config, "speechd.conf"), "w") as conf:
            conf.write(SPEECHD_CONF)
        with open(os.path.join(config, "modules", "silent.conf"), "w") as conf:
            conf.write(SILENT_MODULE)
        speechd = e2e.spawn(
            ["speech-dispatcher", "--run-single", "--timeout", "0", "--communication-method", "unix_socket",
             "--socket-path", self.speechd_socket, "--log-dir", self.workdir, "--config-dir", config],
            self.env, os.path.join(self.workdir, "speechd.log"))
        self.processes.append(speechd)
        poll("speech-dispatcher listens", lambda: (os.path.exists(self.speechd_socket), speechd.poll()), timeout=10)
        orca = e2e.spawn(["orca", "--user-prefs", self.prefs, "--debug-file", self.log_path], self.env,
                         os.path.join(self.workdir, "orca.log"))
        self.processes.append(orca)
        # Orca says so once it listens.
        self.hear("Orca is on", lambda said: any("Bildschirmleser an" in u for u in said), since=0, timeout=30)

    def stop(self):
        for process in reversed(self.processes):
            e2e.end_process(process)

    def utterances(self):
        if self.processes and self.processes[-1].poll() is not None:
            raise Failure(f"Orca ended with status {self.processes[-1].returncode} (see {self.log_path})")
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                text = log.read()
        except FileNotFoundError:
            return []
        # Only whole lines: Orca may be writing the last one.
        whole = text[: text.rfind("\n") + 1]
        return [re.sub(r"\n\s+", " ", m.group(1)) for m in SPEECH_LINE.finditer(whole)]

    def mark(self):
        """From here on: what Orca says after this moment."""
        self.read = len(self.utterances())
        return self.read

    def since(self, mark=None):
        return self.utterances()[self.read if mark is None else mark :]

    def hear(self, what, judge, since=None, timeout=HEARING_TIMEOUT):
        """Waits until judge(utterances since the mark) holds; returns those utterances."""

        def probe():
            said = self.since(since)
            return judge(said), said

        return poll(what, probe, timeout=timeout, interval=0.1)


# The checks. Each starts a fresh Tintora; Orca has announced its window and the red slider's focus first.
# An expected utterance is a regular expression that must match one utterance whole: a value cut short does
# not match.


def hear_in_order(orca, what, patterns, since=None):
    """Waits until the utterances since the mark hold one matching each pattern, in this order."""
    compiled = [re.compile(p) for p in patterns]

    def judge(said):
        position = 0
        for utterance in said:
            if position < len(compiled) and compiled[position].fullmatch(utterance):
                position += 1
        return position == len(compiled)

    return orca.hear(what, judge, since)


def say(app, orca, keys, what, *patterns):
    """Presses keys and waits until Orca has said the patterns, in this order."""
    mark = orca.mark()
    app.keys(*keys)
    return hear_in_order(orca, what, patterns, since=mark)


def wait_for_start(app, orca):
    hear_in_order(orca, "Orca announces the window and the focused red slider",
                  [r"Tintora Rahmen\.", r"Rot Schieber 0\."], since=orca.start_mark)


def switch_window(app, orca, caption, announced):
    """Alt+Tab, as a keyboard user switches windows, until Orca announces the window."""
    window = poll(f"the window {caption!r} is on the screen", lambda: app.window_with_caption(caption))

    def probe():
        if app.server.active_window() != window:
            app.keys("alt+Tab")
        said = orca.since(mark)
        return any(re.fullmatch(announced, u) for u in said) and app.server.active_window() == window, said

    mark = orca.mark()
    poll(f"Alt+Tab reaches {caption!r}", probe, timeout=HEARING_TIMEOUT, interval=0.5)


def check_values_whole(app, orca):
    wait_for_start(app, orca)
    say(app, orca, ["End"], "the red slider's new value", r"255")
    say(app, orca, ["Tab"], "the green slider", r"Grün Schieber 0\.")
    say(app, orca, ["Right"] * 3, "the green slider's new value", r"3")
    say(app, orca, ["Tab"], "the blue slider", r"Blau Schieber 0\.")
    # The displays and the code field: every value whole, also one of a single character.
    say(app, orca, ["Tab"], "the red display", r"Rotwert nur lesbar Text\.", r"255 ausgewählt\.")
    say(app, orca, ["Tab"], "the green display", r"Grünwert nur lesbar Text\.", r"3 ausgewählt\.")
    say(app, orca, ["Tab"], "the blue display", r"Blauwert nur lesbar Text\.", r"0 ausgewählt\.")
    # The code field tells the mixed colour, which the preview (no stop of the Tab order) shows.
    say(app, orca, ["Tab"], "the code field", r"Farbcode Text\.", r"#FF0300 ausgewählt\.",
        r"Hexadezimalwert der Mischfarbe\. Farbe #FF0300: Rot 255, Grün 3, Blau 0\.")
    say(app, orca, ["alt+h"], "the new display mode",
        r"Benachrichtigung Hexadezimalanzeige an: Rot FFh, Grün 03h, Blau 00h\.")
    say(app, orca, ["shift+Tab"], "the blue display in hexadecimal", r"Blauwert nur lesbar Text\.",
        r"00h ausgewählt\.")
    say(app, orca, ["shift+Tab"], "the green display in hexadecimal", r"Grünwert nur lesbar Text\.",
        r"03h ausgewählt\.")
    say(app, orca, ["shift+Tab"], "the red display in hexadecimal", r"Rotwert nur lesbar Text\.", r"FFh ausgewählt\.")


def check_sliders(app, orca):
    wait_for_start(app, orca)
    # The review of the screen (the keypad's 8: the line the focus is on) names the slider, and the lamps on that
    # line in their own words.
    say(app, orca, ["KP_Up"], "the review of the red slider's line",
        r"Rot Schieberegler 0 Dezimalanzeige an ausgewählt Hexadezimalanzeige aus nicht ausgewählt")
    say(app, orca, ["Right"], "the red slider's new value", r"1")
    say(app, orca, ["KP_Enter"], "where am I on the red slider", r"Rot Schieber 1 0 Prozent\..*")
    say(app, orca, ["Tab"], "the green slider", r"Grün Schieber 0\.", r"Grünanteil von 0 bis 255: .*")
    # (Orca keeps the last value it spoke across sliders and says nothing of the same value again.)
    say(app, orca, ["End"], "the green slider's new value", r"255")


def check_menu(app, orca):
    wait_for_start(app, orca)
    say(app, orca, ["shift+F10"], "the preview's menu opens", r"Benachrichtigung Farbmenü der Vorschau\.",
        r"Farbe vom Bildschirm aufnehmen\.")
    say(app, orca, ["Down"], "the menu's second entry", r"Farbe aus der Zwischenablage übernehmen\.")
    say(app, orca, ["Escape"], "the focus back on the red slider", r"Rot Schieber 0\.")
    # The menu key on a slider opens it too.
    say(app, orca, ["Menu"], "the preview's menu by the menu key", r"Benachrichtigung Farbmenü der Vorschau\.",
        r"Farbe vom Bildschirm aufnehmen\.")
    say(app, orca, ["Escape"], "the focus back on the red slider", r"Rot Schieber 0\.")


def check_changes_announced(app, orca):
    wait_for_start(app, orca)
    say(app, orca, ["End"], "the red slider's new value", r"255")
    say(app, orca, ["alt+h"], "the hexadecimal mode",
        r"Benachrichtigung Hexadezimalanzeige an: Rot FFh, Grün 00h, Blau 00h\.")
    say(app, orca, ["alt+d"], "the decimal mode", r"Benachrichtigung Dezimalanzeige an: Rot 255, Grün 0, Blau 0\.")
    say(app, orca, ["alt+h"], "the hexadecimal mode again", r"Benachrichtigung Hexadezimalanzeige an: .*")
    say(app, orca, ["ctrl+0"], "the reset", r"0",
        r"Benachrichtigung Auf 0 gesetzt, Dezimalanzeige an: Rot 0, Grün 0, Blau 0\.")
    say(app, orca, ["ctrl+shift+c"], "the copy's message", r"Alarm Mitteilung \.\.\.",
        r"Hexadizimalwert wurde in die Zwischenablage kopiert\.", r"OK Druckknopf\.")
    say(app, orca, ["Return"], "the focus back on the red slider", r"Rot Schieber 0\.")


def check_result_window(app, orca):
    wait_for_start(app, orca)
    say(app, orca, ["End"], "the red slider's new value", r"255")
    keys = r"Tasten: F5 Aktualisieren, Strg\+Umschalt\+C Farbcode kopieren, Alt\+L Losgelöst\."
    say(app, orca, ["alt+l"], "the result window", r"Mischergebnis Rahmen\.",
        r"Farbe #FF0000: Rot 255, Grün 0, Blau 0\. " + keys)
    switch_window(app, orca, MAIN_CAPTION, r"Tintora Rahmen\.")
    say(app, orca, ["Home"], "the red slider's new value", r"0")
    say(app, orca, ["F5"], "the refresh from the main window",
        r"Benachrichtigung Ergebnisfenster aktualisiert, Farbe #000000: Rot 0, Grün 0, Blau 0\.")
    say(app, orca, ["End"], "the red slider's new value", r"255")
    switch_window(app, orca, RESULT_CAPTION, r"Mischergebnis Rahmen\.")
    say(app, orca, ["F5"], "the refresh in the result window",
        r"Benachrichtigung Ergebnisfenster aktualisiert, Farbe #FF0000: Rot 255, Grün 0, Blau 0\.")
    say(app, orca, ["ctrl+shift+c"], "the copy from the result window", r"Alarm Mitteilung \.\.\.",
        r"Hexadizimalwert wurde in die Zwischenablage kopiert\.")
    expect_equal("the clipboard", app.server.selection("clipboard"), "#FF0000")
    say(app, orca, ["Return"], "the result window again", r"Mischergebnis Rahmen\..*")


CHECKS = {
    "values_whole": check_values_whole,
    "sliders": check_sliders,
    "menu": check_menu,
    "changes_announced": check_changes_announced,
    "result_window": check_result_window,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--artifacts", default="e2e-artifacts")
    parser.add_argument("--repeat", type=int, default=1, help="run the checks this many times (to find flakes)")
    parser.add_argument("--transcript", action="store_true", help="print what Orca said in each check")
    parser.add_argument("--verbose", action="store_true", help="Orca's whole debug output, kept in the artifacts")
    parser.add_argument("checks", nargs="*", help=f"of {', '.join(CHECKS)} (default: all)")
    options = parser.parse_args()
    unknown = sorted(set(options.checks) - set(CHECKS))
    if unknown:
        parser.error(f"unknown checks: {', '.join(unknown)}")
    e2e.run_on_private_session_bus()
    if e2e.lacks_tools(("Xvfb", "openbox", "xdotool", "orca", "speech-dispatcher", e2e.ACCESSIBILITY_BUS)):
        return 2
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))

    binary = os.path.abspath(options.binary)
    selected = (options.checks or list(CHECKS)) * options.repeat
    failed = []
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="tintora-orca-") as workdir:
        server = e2e.XServer(workdir)
        bus = orca = None
        try:
            server.start()
            bus = e2e.start_accessibility_bus(server, workdir)
            orca = Orca(server.env, workdir, options.verbose)
            orca.start()
            for name in selected:
                def check(app, x, function=CHECKS[name]):
                    try:
                        function(app, orca)
                    finally:
                        if options.transcript:
                            print("\n".join(f"  | {u}" for u in orca.since(orca.start_mark)), flush=True)

                check.__name__ = name
                orca.start_mark = orca.mark()
                if not e2e.run_check(check, server, binary, workdir, options.artifacts):
                    failed.append(name)
        finally:
            if orca:
                orca.stop()
                if options.verbose:
                    os.makedirs(options.artifacts, exist_ok=True)
                    shutil.copy(orca.log_path, os.path.join(options.artifacts, "orca-debug.out"))
            e2e.end_process(bus)
            server.stop()
    print(f"{len(selected) - len(failed)} of {len(selected)} checks passed in {time.monotonic() - started:.0f} s")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
