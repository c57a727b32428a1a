#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tintora developers
# SPDX-License-Identifier: MIT
"""End-to-end check of our widgets in Qt Creator's form editor, on an X server of its own (Xvfb + openbox).

Qt Creator starts as a new user meets it (a private home and settings folder) with our Designer plugin on
QT_PLUGIN_PATH and opens a form holding our four widgets. Its plugin log (QT_DEBUG_PLUGINS=1) must show our plugin
loaded; the probe plugin of designer_e2e.py, which Qt Creator's form editor loads as Designer does, reports the
form as Qt Creator opened it: each widget made of its own class, and the property editor's rows with one length
limit on an edit and the lamp's colours as colours.

    qtcreator_e2e.py --qtcreator QTCREATOR --plugin-path DIR[:DIR...]

Every wait is bounded and every process started here is ended by its PID. Without Qt Creator, Xvfb or openbox
the check is skipped (exit status 77).
"""

import argparse
import os
import shutil
import signal
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree for the imports below
from designer_e2e import expect_shown_properties, probe_report, read, tail
from tintora_e2e import Failure, XServer

SKIPPED = 77
# Qt Creator starts its form editor, and Designer's plugins with it, when the first form opens; on a loaded
# machine that takes a while.
STARTUP_SECONDS = 120
WIDGETS = {"NumericEdit1": "TNumericEdit", "HexEdit1": "THexEdit", "Anzeige1": "TAnzeige",
           "PrintableMemo1": "TPrintableMemo"}
FORM = """<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
  <class>Form</class>
  <widget class="QWidget" name="Form">
    <property name="geometry"><rect><x>0</x><y>0</y><width>320</width><height>240</height></rect></property>
    <widget class="TNumericEdit" name="NumericEdit1">
      <property name="geometry"><rect><x>10</x><y>10</y><width>120</width><height>24</height></rect></property>
      <property name="Seperator" stdset="0"><string notr="true">,</string></property>
    </widget>
    <widget class="THexEdit" name="HexEdit1">
      <property name="geometry"><rect><x>10</x><y>40</y><width>120</width><height>24</height></rect></property>
    </widget>
    <widget class="TAnzeige" name="Anzeige1">
      <property name="geometry"><rect><x>150</x><y>10</y><width>25</width><height>25</height></rect></property>
      <property name="Color_off" stdset="0"><UInt>2147483663</UInt></property>
      <property name="Status" stdset="0"><bool>true</bool></property>
    </widget>
    <widget class="TPrintableMemo" name="PrintableMemo1">
      <property name="geometry"><rect><x>10</x><y>70</y><width>200</width><height>100</height></rect></property>
    </widget>
  </widget>
</ui>
"""


def form_opens(server, options, workdir):
    home = os.path.join(workdir, "home")
    os.mkdir(home)
    form = os.path.join(workdir, "form.ui")
    with open(form, "w", encoding="utf-8") as file:
        file.write(FORM)
    report = os.path.join(workdir, "probe.txt")
    log = os.path.join(workdir, "qtcreator.log")
    env = dict(server.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               QT_PLUGIN_PATH=options.plugin_path, QT_DEBUG_PLUGINS="1", TINTORA_PROBE_OUTPUT=report)
    env.pop("TINTORA_PROBE_FORM", None)
    command = [options.qtcreator, "-settingspath", os.path.join(workdir, "settings"), form]
    lines = probe_report(command, env, "Qt Creator", report, log, timeout=STARTUP_SECONDS)

    if "libtintorawidgets.so\" loaded library" not in read(log):
        raise Failure(f"Qt Creator's plugin log does not show our plugin loaded: {tail(log)}")
    opened = {fields[2]: fields[1] for fields in (line.split("\t")[1:] for line in lines if line.startswith("form\t"))}
    if opened != WIDGETS:
        raise Failure(f"Qt Creator opened the form with {opened}, expected {WIDGETS}")
    expect_shown_properties(WIDGETS, [line.split("\t")[1:] for line in lines if line.startswith("sheet\t")])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--qtcreator", required=True, help="the Qt Creator program")
    parser.add_argument("--plugin-path", required=True, help="QT_PLUGIN_PATH for Qt Creator: our plugin, the probe")
    options = parser.parse_args()

    missing = [tool for tool in ("Xvfb", "openbox", "xdotool", "xprop", "xwininfo") if not shutil.which(tool)]
    if not (options.qtcreator and os.access(options.qtcreator, os.X_OK)):
        missing.append(options.qtcreator or "qtcreator")
    if missing:
        print(f"SKIP: missing {', '.join(missing)} (scripts/install-deps.sh installs them)")
        return SKIPPED
    # Ended from outside (a CTest timeout, Ctrl+C), the driver still ends what it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))

    with tempfile.TemporaryDirectory(prefix="tintora-qtcreator-e2e-") as workdir:
        server = XServer(workdir)
        try:
            server.start()
            began = time.monotonic()
            try:
                form_opens(server, options, workdir)
            except Failure as failure:
                print(f"FAIL form_opens: {failure}", flush=True)
                return 1
            print(f"PASS form_opens ({time.monotonic() - began:.1f} s)", flush=True)
        finally:
            server.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
