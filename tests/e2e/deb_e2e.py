#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tintora developers
# SPDX-License-Identifier: MIT
"""The Debian packages of `make deb` on this machine, installed, used and removed as their users would.

Installs every package of the folder with `apt-get install ./…deb`, then:
program: the installed tintora starts under Xvfb + openbox and shows its main window; its desktop entry starts
    the program on PATH and `man tintora` finds the manual page.
consumer: tests/consumer builds against the installed -dev package (CMake and pkg-config) and runs.
designer: Qt Designer loads the installed plugin from Qt's own plugin folder, with nothing of ours on
    QT_PLUGIN_PATH but the probe (designer_e2e.py's check).
removal: the packages are purged, and so is whatever apt pulled in for them; then none of their files is left,
    dpkg remembers none of them, and no new file lies under /usr or /etc that no package owns.

    deb_e2e.py --packages DIR --probe-path DIR [--designer DESIGNER]

The system is restored even when a check fails or the run is ended (SIGTERM, Ctrl+C). It changes the system,
so it runs as root (or through sudo), and refuses to start while one of the packages is already installed.
"""

import argparse
import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree for the imports below
from designer_e2e import designer
from tintora_e2e import Failure, Tintora, XServer

HERE = os.path.dirname(os.path.abspath(__file__))
CONSUMER = os.path.join(HERE, "..", "consumer", "run.sh")
DPKG_INFO = "/var/lib/dpkg/info"
WATCHED = ("/usr", "/etc")
APT_TIMEOUT = 600  # apt waits for the package database while another installation holds it
APP_ID = "io.github.tintora.Tintora"


def root_command():
    return [] if os.geteuid() == 0 else ["sudo"]


def command(args, timeout=APT_TIMEOUT, env=None):
    try:
        result = subprocess.run(args, capture_output=True, text=True, timeout=timeout, env=env)
    except subprocess.TimeoutExpired:
        raise Failure(f"{' '.join(args)} did not finish within {timeout} s")
    if result.returncode != 0:
        raise Failure(f"{' '.join(args)} failed ({result.returncode}):\n{result.stdout[-2000:]}{result.stderr}")
    return result.stdout


def apt_get(*args):
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    return command([*root_command(), "apt-get", "-y", "-o", f"DPkg::Lock::Timeout={APT_TIMEOUT}", *args], env=env)


def status(package):
    """dpkg's word on a package: installed, config-files, ... or not-installed."""
    result = subprocess.run(["dpkg-query", "-W", "-f=${db:Status-Status}", package], capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 and result.stdout.strip() else "not-installed"


def installed_packages():
    out = command(["dpkg-query", "-W", "-f=${Package}\t${db:Status-Status}\n"])
    return {line.split("\t")[0] for line in out.splitlines() if line.endswith("\tinstalled")}


def snapshot(packages):
    """Every path under the watched folders, and dpkg's own files of the packages."""
    paths = set()
    for top in WATCHED:
        for folder, dirs, files in os.walk(top):
            paths.update(os.path.join(folder, name) for name in dirs + files)
    return paths | set(dpkg_records(packages))


def dpkg_records(packages):
    return [path for name in packages for path in glob.glob(f"{DPKG_INFO}/{name}[.:]*")]


def owned_paths():
    """Every path some installed package names in dpkg's database."""
    owned = set()
    for listing in glob.glob(f"{DPKG_INFO}/*.list"):
        with open(listing, encoding="utf-8", errors="replace") as file:
            owned.update(line.rstrip("\n") for line in file)
    return owned


def package_files(packages):
    files = set()
    for name in packages:
        files.update(p for p in command(["dpkg-query", "-L", name]).splitlines() if not os.path.isdir(p))
    return files


def program(server, workdir, files):
    binary = "/usr/bin/tintora"
    entry = f"/usr/share/applications/{APP_ID}.desktop"
    for path in (binary, entry):
        if path not in files:
            raise Failure(f"{path} is not in the tintora package")
    with open(entry, encoding="utf-8") as file:
        executable = next(line.split("=", 1)[1].split()[0] for line in file if line.startswith("Exec="))
    if shutil.which(executable) != binary:
        raise Failure(f"the desktop entry starts {executable}, which is {shutil.which(executable)}, not {binary}")
    page = command(["man", "-w", "tintora"]).strip()
    if page not in files:
        raise Failure(f"man tintora finds {page}, not the package's manual page")
    Tintora(server, binary, workdir).stop()


def consumer(_server, _workdir, _files):
    command([CONSUMER, shutil.which("cmake"), "--installed", "/usr"], timeout=300)


def designer_plugin(options):
    def check(server, workdir, files):
        plugins = sorted(p for p in files if "/qt6/plugins/designer/" in p)
        if not plugins:
            raise Failure("no package holds a plugin in Qt's designer folder")
        designer(server, argparse.Namespace(designer=options.designer, plugin_path=options.probe_path), workdir)
        with open(os.path.join(workdir, "designer.log"), encoding="utf-8", errors="replace") as file:
            log = file.read()
        if f'"{plugins[0]}" loaded library' not in log:
            raise Failure(f"Designer did not load {plugins[0]}")

    check.__name__ = "designer"
    return check


def leftovers(before, ours, packages):
    """What the removed packages left: their files, dpkg's records, new files that no package owns."""
    after = snapshot(packages)
    left = {path for path in ours if os.path.lexists(path) and path not in before}
    owned = owned_paths()
    # Python writes its byte code beside any module it imports as root; no package of ours holds Python.
    left.update(p for p in after - before if p not in owned and "/__pycache__" not in p)
    left.update(dpkg_records(packages))
    remembered = [f"{name} ({status(name)})" for name in packages if status(name) != "not-installed"]
    return sorted(left), remembered


def restore(packages, before_packages):
    """Purges our packages, and the packages apt installed for them only."""
    known = [name for name in packages if status(name) != "not-installed"]
    pulled = set()
    if known:
        automatic = set(command(["apt-mark", "showauto"]).split())
        pulled = (installed_packages() - before_packages - set(packages)) & automatic
        apt_get("purge", *known)
    if pulled:
        apt_get("purge", *sorted(pulled))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--packages", required=True, help="the folder with the .deb files of `make deb`")
    parser.add_argument("--probe-path", required=True, help="QT_PLUGIN_PATH entry with the Designer probe")
    parser.add_argument("--designer", default="/usr/lib/qt6/bin/designer", help="the Qt Designer program")
    options = parser.parse_args()

    # The debug symbols packages beside them are for debuggers, not for users.
    found = glob.glob(os.path.join(os.path.abspath(options.packages), "*.deb"))
    debs = sorted(deb for deb in found if "-dbgsym_" not in deb)
    if not debs:
        print(f"FAIL: no .deb in {options.packages} (make deb builds them)")
        return 1
    tools = ("Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "cmake", "man")
    missing = [tool for tool in tools if not shutil.which(tool)]
    missing += [path for path in (options.designer,) if not os.access(path, os.X_OK)]
    missing += [path for path in (os.path.join(options.probe_path, "designer"),) if not os.path.isdir(path)]
    if missing:
        print(f"FAIL: missing {', '.join(missing)} (make deb-check installs and builds them)")
        return 1
    packages = [command(["dpkg-deb", "-f", deb, "Package"]).strip() for deb in debs]
    there = [name for name in packages if status(name) != "not-installed"]
    if there:
        print(f"FAIL: already on this machine, purge them first: {', '.join(there)}")
        return 1
    # Ended from outside (a timeout, Ctrl+C), the run still restores the system on its way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))

    checks = [program, consumer, designer_plugin(options)]
    results = []

    def judge(name, step):
        began = time.monotonic()
        try:
            said = step()
            print(f"PASS {name} ({time.monotonic() - began:.1f} s){': ' + said if said else ''}", flush=True)
            results.append(True)
            return True
        except (Failure, OSError) as failure:
            print(f"FAIL {name}: {failure}", flush=True)
            results.append(False)
            return False

    with tempfile.TemporaryDirectory(prefix="tintora-deb-e2e-") as workdir:
        # apt reads local packages as its own unprivileged user.
        os.chmod(workdir, 0o755)
        local = []
        for deb in debs:
            local.append(shutil.copy(deb, workdir))
            os.chmod(local[-1], 0o644)
        before_packages = installed_packages()
        before = snapshot(packages)
        ours = set()

        def install():
            apt_get("install", *local)
            ours.update(package_files(packages))
            return ", ".join(packages)

        try:
            if judge("install", install):
                server = XServer(workdir)
                try:
                    if judge("display", server.start):
                        for check in checks:
                            judge(check.__name__, lambda: check(server, workdir, ours))
                finally:
                    server.stop()
        finally:
            judge("purge", lambda: restore(packages, before_packages))

        def removal():
            left, remembered = leftovers(before, ours, packages)
            if left or remembered:
                raise Failure(f"left behind {left}; dpkg still knows {remembered}")
            return f"{len(ours)} files gone"

        judge("removal", removal)
    print(f"{results.count(True)} passed, {results.count(False)} failed")
    return 0 if all(results) else 1

if __name__ == "__main__":
    sys.exit(main())
