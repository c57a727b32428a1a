#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tintora developers
# SPDX-License-Identifier: MIT
"""End-to-end checks of our widgets outside our own code, on an X server of its own (Xvfb + openbox).

designer: Qt Designer starts with our plugin on its plugin path. A probe plugin of this folder reports what
    Designer made of it: the Widget Box holds our four widgets on their pages; its property editor shows one
    length limit on an edit and the lamp's colours as colours; a form that Designer loads, edits in the property
    editor and saves again keeps the changed properties under their names, stores none of the defaults, a
    typed separator untranslatable and colours as the integers older forms hold; uic makes code of it that
    translates no separator.
showcase: tintora-widgets starts, shows its window and ends with status 0 when the window manager closes it.

    designer_e2e.py --designer DESIGNER --plugin-path DIR[:DIR...] --showcase BINARY --uic UIC

Every wait is bounded and every process started here is ended by its PID. Without Xvfb, openbox or xdotool
the checks are skipped (exit status 77).
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

sys.dont_write_bytecode = True  # no __pycache__ in the source tree for the import below
from tintora_e2e import Failure, XServer, end_process, poll, read, spawn, tail

SKIPPED = 77
SHOWCASE_CAPTION = "Tintora-Bausteine ausprobieren"
PAGES = {"TNumericEdit": "User", "THexEdit": "User", "TAnzeige": "Beispiele", "TPrintableMemo": "Samples"}
HEADERS = {"TNumericEdit": "Numericedit.h", "THexEdit": "Hexedit.h", "TAnzeige": "Anzeige.h",
           "TPrintableMemo": "Printablememo.h"}
OWN_PROPERTIES = {
    "TNumericEdit": {"Vorkommastellen", "Nachkommastellen", "Seperator", "ShowErrorMessage"},
    "THexEdit": set(),
    "TAnzeige": {"Color_on", "Color_off", "Status"},
    "TPrintableMemo": {"LinesPerPage"},
}

# Each widget once at its defaults, two with a changed property of their own, and three that Designer's property
# editor or the lamp's context menu change, or that an older form stored: a separator typed in (stored
# untranslatable), a lamp colour picked as a colour (stored as the colour integer, red in the low byte), a system
# colour chosen by name, and colours stored as integers, the button face a system colour, which stay as they are
# (also when a new colour is undone). No <customwidgets>: what Designer knows of the classes
# must come from the plugin.
FORM = """<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
  <class>Form</class>
  <widget class="QWidget" name="Form">
    <widget class="TNumericEdit" name="NumericEdit1"/>
    <widget class="THexEdit" name="HexEdit1"/>
    <widget class="TAnzeige" name="Anzeige1"/>
    <widget class="TPrintableMemo" name="PrintableMemo1"/>
    <widget class="TNumericEdit" name="NumericEdit2">
      <property name="Vorkommastellen" stdset="0"><number>5</number></property>
    </widget>
    <widget class="TAnzeige" name="Anzeige2">
      <property name="Status" stdset="0"><bool>true</bool></property>
    </widget>
    <widget class="TNumericEdit" name="NumericEdit3"/>
    <widget class="TAnzeige" name="Anzeige3"/>
    <widget class="TAnzeige" name="Anzeige5"/>
    <widget class="TAnzeige" name="Anzeige4">
      <property name="Color_on" stdset="0"><number>16711680</number></property>
      <property name="Color_off" stdset="0"><UInt>2147483663</UInt></property>
    </widget>
  </widget>
</ui>
"""
EDITS = ("NumericEdit3.Seperator=:;Anzeige3.Einschaltfarbe (Color_on)=#ff0000;"
         "Anzeige5.menu=Einschaltfarbe (Color_on): Systemfarbe/Fenstertext (clWindowText);"
         "Anzeige4.Ausschaltfarbe (Color_off)=#00ff00;Anzeige4.undo=")
# What Designer stores of each widget's own properties: name -> (property, element, text, element attributes).
CHANGED = {
    "NumericEdit2": [("Vorkommastellen", "number", "5", {})],
    "Anzeige2": [("Status", "bool", "true", {})],
    "NumericEdit3": [("Seperator", "string", ":", {"notr": "true"})],
    "Anzeige3": [("Color_on", "UInt", "255", {})],
    "Anzeige5": [("Color_on", "UInt", "2147483656", {})],
    "Anzeige4": [("Color_on", "UInt", "16711680", {}), ("Color_off", "UInt", "2147483663", {})],
}
# What uic makes of the saved form: the separator is no text to translate, the colours stay integers.
UIC_LINES = [
    'NumericEdit3->setProperty("Seperator", QVariant(QString::fromUtf8(":")));',
    'Anzeige3->setProperty("Color_on", QVariant(255u));',
    'Anzeige4->setProperty("Color_off", QVariant(2147483663u));',
]
# The rows of Designer's property editor: one length limit on an edit, the lamp's colours as colours.
SHOWN = {
    "TNumericEdit": ({"MaxLength": "int"}, {"maxLength"}),
    "THexEdit": ({"MaxLength": "int"}, {"maxLength"}),
    "TAnzeige": ({"Einschaltfarbe (Color_on)": "QColor", "Ausschaltfarbe (Color_off)": "QColor"},
                 {"Color_on", "Color_off"}),
}


def designer(server, options, workdir):
    form = os.path.join(workdir, "form.ui")
    with open(form, "w", encoding="utf-8") as file:
        file.write(FORM)
    report = os.path.join(workdir, "probe.txt")
    log = os.path.join(workdir, "designer.log")
    env = dict(server.env, QT_PLUGIN_PATH=options.plugin_path, QT_DEBUG_PLUGINS="1",
               TINTORA_PROBE_OUTPUT=report, TINTORA_PROBE_FORM=form, TINTORA_PROBE_EDITS=EDITS)
    lines = probe_report([options.designer], env, "Designer", report, log, timeout=60)

    if "libtintorawidgets.so\" loaded library" not in read(log):
        raise Failure(f"Designer's plugin log does not show our plugin loaded: {tail(log)}")
    box = {tuple(line.split("\t")[1:]) for line in lines if line.startswith("widget\t")}
    missing = sorted(f"{name} on {page}" for name, page in PAGES.items() if (page, name) not in box)
    if missing:
        raise Failure(f"not in Designer's Widget Box: {', '.join(missing)}")
    saved = next((line[len("saved\t"):] for line in lines if line.startswith("saved\t")), "")
    root = expect_saved_form(saved)
    expect_shown_properties({w.get("name"): w.get("class") for w in root.iter("widget")},
                            [line.split("\t")[1:] for line in lines if line.startswith("sheet\t")])
    # The packages' check (deb_e2e.py) looks at the installed plugin in Designer alone, without uic.
    if getattr(options, "uic", None):
        expect_uic_output(options.uic, saved, workdir)


def probe_report(command, env, program, report, log, timeout):
    """Runs `program` until the probe has written its whole report, then ends it; the report's lines."""
    process = spawn(command, env, log)
    try:
        def reported():
            if process.poll() is not None:
                raise Failure(f"{program} ended with status {process.returncode}: {tail(log)}")
            text = read(report)
            return (True, text) if text.endswith("end\n") else (False, text[-200:])

        return poll(f"the probe reports what {program} loaded", reported, timeout=timeout).splitlines()
    finally:
        end_process(process)


def expect_saved_form(saved):
    try:
        root = ElementTree.fromstring(saved)
    except ElementTree.ParseError as error:
        raise Failure(f"Designer saved no readable form ({error}): {saved[:300]!r}")
    headers = {w.findtext("class"): w.findtext("header") for w in root.iter("customwidget")}
    for name, header in HEADERS.items():
        if headers.get(name) != header:
            raise Failure(f"Designer names {headers.get(name)!r} as the header of {name}, not {header!r}")
    widgets = {w.get("name"): w for w in root.iter("widget")}
    for name in ("NumericEdit1", "HexEdit1", "Anzeige1", "PrintableMemo1", *CHANGED):
        widget = widgets.get(name)
        if widget is None:
            raise Failure(f"{name} is missing from the form Designer saved")
        stored = {p.get("name"): p for p in widget.findall("property")}
        own = OWN_PROPERTIES[widget.get("class")] & stored.keys()
        expected = CHANGED.get(name, [])
        if own != {prop for prop, *_ in expected}:
            raise Failure(f"Designer stored {sorted(own)} of {name}'s own properties, "
                          f"expected {sorted(prop for prop, *_ in expected)}")
        for prop, kind, value, attributes in expected:
            element = stored[prop].find(kind)
            if (stored[prop].get("stdset") != "0" or element is None or element.text != value
                    or any(element.get(key) != wanted for key, wanted in attributes.items())):
                raise Failure(f"{name}.{prop} saved as {ElementTree.tostring(stored[prop], encoding='unicode')}")
    return root


def expect_shown_properties(classes, rows):
    """classes: object name -> class; rows: the probe's (object, property, type) rows of the property editor."""
    shown = {}
    for name, prop, kind in rows:
        shown.setdefault(name, {})[prop] = kind
    for name, cls in classes.items():
        wanted, hidden = SHOWN.get(cls, ({}, set()))
        rows_of = shown.get(name, {})
        wrong = {prop: rows_of.get(prop) for prop, kind in wanted.items() if rows_of.get(prop) != kind}
        if wrong or hidden & rows_of.keys():
            raise Failure(f"the property editor shows {name} with {wrong or ''} "
                          f"{sorted(hidden & rows_of.keys()) or ''}; expected {wanted}, none of {sorted(hidden)}")


def expect_uic_output(uic, saved, workdir):
    form = os.path.join(workdir, "saved.ui")
    with open(form, "w", encoding="utf-8") as file:
        file.write(saved)
    result = subprocess.run([uic, form], capture_output=True, text=True, timeout=30, check=False)
    if result.returncode != 0:
        raise Failure(f"uic failed on the form Designer saved: {result.stderr.strip()}")
    code = [line.strip() for line in result.stdout.splitlines()]
    missing = [line for line in UIC_LINES if line not in code]
    translated = [line for line in code if "translate(" in line and "NumericEdit3" in line]
    if missing or translated:
        raise Failure(f"uic wrote {translated or ''} and not {missing or ''}")


def showcase(server, options, workdir):
    log = os.path.join(workdir, "showcase.log")
    process = spawn([options.showcase], server.env, log)
    try:
        def window():
            if process.poll() is not None:
                raise Failure(f"tintora-widgets ended with status {process.returncode}: {tail(log)}")
            out = server.x("xdotool", "search", "--onlyvisible", "--pid", str(process.pid), check=False)
            found = [w for w in out.split() if server.caption(w) == SHOWCASE_CAPTION and server.viewable(w)]
            return bool(found), found[0] if found else out

        shown = poll("the showcase window is on the screen", window, timeout=15)
        # openbox may take the window's focus a moment after it reports it active, and a key sent before that
        # goes nowhere: the close key is given again while the window is still there, for at most 5 s.
        status = None
        for _ in range(5):
            # The window may already be gone, its program still ending: then these fail, harmlessly.
            server.x("xdotool", "windowactivate", "--sync", shown, check=False)
            server.x("xdotool", "key", "--clearmodifiers", "alt+F4", check=False)
            try:
                status = process.wait(1)
                break
            except subprocess.TimeoutExpired:
                pass
        if status is None:
            raise Failure("tintora-widgets still runs 5 s after its window was closed")
        if status != 0:
            raise Failure(f"tintora-widgets ended with status {status}: {tail(log)}")
    finally:
        end_process(process)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--designer", required=True, help="the Qt Designer program")
    parser.add_argument("--plugin-path", required=True, help="QT_PLUGIN_PATH for Designer: our plugin, the probe")
    parser.add_argument("--showcase", required=True, help="the tintora-widgets program")
    parser.add_argument("--uic", required=True, help="Qt's uic, for the form Designer saved")
    options = parser.parse_args()

    missing = [tool for tool in ("Xvfb", "openbox", "xdotool", "xprop", "xwininfo") if not shutil.which(tool)]
    if not os.access(options.designer, os.X_OK):
        missing.append(options.designer)
    if missing:
        print(f"SKIP: missing {', '.join(missing)} (scripts/install-deps.sh installs them)")
        return SKIPPED
    # Ended from outside (a CTest timeout, Ctrl+C), the driver still ends what it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))

    failed = 0
    with tempfile.TemporaryDirectory(prefix="tintora-designer-e2e-") as workdir:
        server = XServer(workdir)
        try:
            server.start()
            for check in (designer, showcase):
                began = time.monotonic()
                try:
                    check(server, options, workdir)
                    print(f"PASS {check.__name__} ({time.monotonic() - began:.1f} s)", flush=True)
                except Failure as failure:
                    failed += 1
                    print(f"FAIL {check.__name__}: {failure}", flush=True)
        finally:
            server.stop()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
