#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tintora developers
# SPDX-License-Identifier: MIT
"""The headless `make run` (scripts/run.sh without a display), tried by another user of the same machine.

As root it starts scripts/run.sh on a copy of the program in a read-only folder (a tmpfs mounted read-only),
with no display, and checks that the session comes up all the same and is private: its folder and files are
the owner's alone; the owner's X clients connect; a second user (nobody, through setpriv) is refused by the
X server and by VNC, whose only security type is the password. Then it ends the session like Ctrl+C and
checks that nothing of it is left. Last it runs the session from make in a terminal, as `make run` does, and
presses Ctrl+C there: Tintora quits first, make ends with success. Needs root (mount, setpriv); exits 77 (skipped) otherwise.

    headless_run_e2e.py --run-script scripts/run.sh --binary build/app/tintora
"""

import argparse
import os
import pty
import re
import select
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

SKIP = 77
SECOND_USER = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]

# A VNC client's first steps (RFC 6143): the version, the security types the server offers, and, for the
# password type, a wrong answer to its challenge. Prints "types=1,2 result=0" and the like.
RFB_PROBE = r"""
import socket, struct, sys
s = socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=5)
def read(n):
    data = b""
    while len(data) < n:
        chunk = s.recv(n - len(data))
        if not chunk:
            break
        data += chunk
    return data
version = read(12)
s.sendall(b"RFB 003.008\n")
count = read(1)[0]
types = list(read(count))
result = "none"
if 2 in types:
    s.sendall(bytes([2]))
    read(16)
    s.sendall(bytes(16))
    result = str(struct.unpack(">I", read(4))[0])
print("version=%s types=%s result=%s" % (version.decode().strip(), ",".join(map(str, types)), result))
"""


class Failure(Exception):
    pass


def expect(condition, what):
    if not condition:
        raise Failure(what)


def as_second_user(args, env):
    return subprocess.run(SECOND_USER + args, env=env, capture_output=True, timeout=20)


def mode(path):
    return stat.S_IMODE(os.stat(path).st_mode)


def read_session_banner(process, timeout=40):
    """The lines run.sh prints once the session is up, up to the one that says how it ends."""
    lines = []
    deadline = time.monotonic() + timeout
    os.set_blocking(process.stdout.fileno(), False)
    buffer = b""
    while time.monotonic() < deadline:
        if process.poll() is not None and not buffer:
            lines += (process.stdout.read() or b"").decode(errors="replace").splitlines()
            raise Failure(f"run.sh ended with {process.returncode} before the session was up; it said: {lines}")
        chunk = process.stdout.read() or b""
        buffer += chunk
        while b"\n" in buffer:
            line, buffer = buffer.split(b"\n", 1)
            lines.append(line.decode(errors="replace"))
            if line.startswith(b"Tintora ends with"):
                return lines
        time.sleep(0.1)
    raise Failure(f"the session did not come up within {timeout} s; printed so far: {lines}")


def check_session(banner, env):
    text = "\n".join(banner)
    display = re.search(r"virtual display (:\d+)", text)
    port = re.search(r"127\.0\.0\.1:(\d+)", text)
    folder = re.search(r"files are in (\S+) ", text)
    password = re.search(r"VNC password: (\S+)", text)
    expect(display and port and folder and password, f"run.sh did not name display, port, folder and password:\n{text}")
    display, port, folder, password = display.group(1), port.group(1), folder.group(1), password.group(1)
    expect(len(password) == 8, f"the VNC password is not 8 characters: {password!r}")

    # The session's files: a folder only its owner can enter, secrets only its owner can read.
    expect(os.stat(folder).st_uid == os.getuid() and mode(folder) == 0o700, f"{folder}: mode {oct(mode(folder))}")
    for name in ("Xauthority", "vncpasswd"):
        path = os.path.join(folder, name)
        expect(os.path.exists(path) and mode(path) & 0o077 == 0, f"{path}: missing or open to others")
    expect("A screenshot of it" in text, f"no screenshot was made:\n{text}")

    # X: the owner with the session's cookie connects; another user, or anyone without it, is refused.
    owner = dict(env, DISPLAY=display, XAUTHORITY=os.path.join(folder, "Xauthority"))
    result = subprocess.run(["xdpyinfo"], env=owner, capture_output=True, timeout=20)
    expect(result.returncode == 0, f"the owner's X client was refused: {result.stderr.decode()}")
    stranger = {k: v for k, v in env.items() if k != "XAUTHORITY"}
    stranger.update(DISPLAY=display, HOME="/nonexistent")
    for who, run in (("another user", lambda: as_second_user(["xdpyinfo"], stranger)),
                     ("a client without the cookie", lambda: subprocess.run(["xdpyinfo"], env=stranger,
                                                                            capture_output=True, timeout=20))):
        result = run()
        expect(result.returncode != 0, f"{who} connected to the X display {display}")
        result = subprocess.run(["xdotool", "getmouselocation"], env=stranger, capture_output=True, timeout=20)
        expect(result.returncode != 0, f"xdotool drove the X display {display} without the cookie")

    # VNC: another user reaches the loopback port, but only the password type is offered and a wrong
    # answer is refused.
    result = as_second_user([sys.executable, "-c", RFB_PROBE, port], env)
    answer = result.stdout.decode().strip()
    expect(result.returncode == 0, f"the VNC probe failed: {result.stderr.decode()}")
    types = re.search(r"types=([\d,]*)", answer).group(1).split(",")
    expect("1" not in types, f"VNC lets anyone in without authentication: {answer}")
    expect(types == ["2"], f"VNC offers other security types than the password: {answer}")
    expect(re.search(r"result=(\d+)", answer) and not answer.endswith("result=0"), f"a wrong VNC password was taken: {answer}")
    return display, folder


def read_terminal(fd, until, timeout):
    """What the terminal shows until `until` (bytes) appears in it or the program behind it ends."""
    shown = b""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and (until is None or until not in shown):
        ready, _, _ = select.select([fd], [], [], 0.2)
        if ready:
            try:
                chunk = os.read(fd, 4096)
            except OSError:  # the terminal's other end has closed: everything on it has ended
                break
            if not chunk:
                break
            shown += chunk
    return shown


def ctrl_c_in_a_terminal(run_script, binary, env):
    """`make run` in a terminal, then Ctrl+C typed there: one German line, Tintora quits before its display
    ends (no X11 error), make reports success, and the session leaves nothing behind."""
    folder = tempfile.mkdtemp(prefix="tintora-make-")
    try:
        with open(os.path.join(folder, "Makefile"), "w") as makefile:
            makefile.write(f"run:\n\t@{run_script} {binary}\n")
        pid, fd = pty.fork()
        if pid == 0:
            os.execvpe("make", ["make", "--no-print-directory", "-C", folder, "run"], env)
        shown = read_terminal(fd, b"Tintora ends with", 40)
        expect(b"Tintora ends with" in shown, f"the session did not come up in the terminal: {shown.decode(errors='replace')}")
        text = shown.decode(errors="replace")
        session = re.search(r"files are in (\S+) ", text).group(1)
        display = re.search(r"virtual display :(\d+)", text).group(1)
        os.write(fd, b"\x03")
        shown += read_terminal(fd, None, 30)
        _, status = os.waitpid(pid, 0)
        os.close(fd)
        text = shown.decode(errors="replace")
        expect("Tintora wird beendet, danach seine virtuelle Anzeige." in text, f"Ctrl+C said nothing: {text}")
        for fault in ("X11 connection broke", "make: ***", "Interrupt"):
            expect(fault not in text, f"Ctrl+C ended with \"{fault}\": {text}")
        expect(os.waitstatus_to_exitcode(status) == 0, f"make ended with {os.waitstatus_to_exitcode(status)} after Ctrl+C")
        expect(not os.path.exists(session), f"the session folder {session} was left behind")
        expect(not os.path.exists(f"/tmp/.X11-unix/X{display}"), f"the X display :{display} still runs")
    finally:
        shutil.rmtree(folder)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--run-script", required=True)
    parser.add_argument("--binary", required=True)
    options = parser.parse_args()
    if os.geteuid() != 0:
        print("SKIP: needs root, to mount a read-only folder and to act as a second user through setpriv")
        return SKIP
    for tool in ("setpriv", "xdpyinfo", "xdotool", "Xvfb", "xauth", "openbox", "x11vnc"):
        if not shutil.which(tool):
            print(f"missing tool: {tool} (scripts/install-deps.sh installs it)", file=sys.stderr)
            return 2

    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM")}
    env["LANG"] = "C.UTF-8"
    readonly = tempfile.mkdtemp(prefix="tintora-ro-")
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64m", "tmpfs", readonly]).returncode == 0
    if not mounted:
        os.rmdir(readonly)
        print("SKIP: this machine does not let root mount a tmpfs")
        return SKIP
    process = None
    try:
        binary = os.path.join(readonly, "tintora")
        shutil.copy2(options.binary, binary)
        subprocess.run(["mount", "-o", "remount,ro", readonly], check=True)
        expect(not os.access(readonly, os.W_OK) or subprocess.run(["touch", os.path.join(readonly, "x")]).returncode != 0,
               "the folder of the program is not read-only")

        process = subprocess.Popen([options.run_script, binary], env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        banner = read_session_banner(process)
        display, folder = check_session(banner, env)
        expect(process.poll() is None, "run.sh ended while the session was checked")

        # Ctrl+C ends the whole session and removes its folder.
        process.send_signal(signal.SIGINT)
        process.wait(20)
        expect(not os.path.exists(folder), f"the session folder {folder} was left behind")
        expect(not os.path.exists(f"/tmp/.X11-unix/X{display[1:]}"), f"the X display {display} still runs")
        print("PASS: the headless session is private and survives a read-only program folder")
        ctrl_c_in_a_terminal(os.path.abspath(options.run_script), binary, env)
        print("PASS: Ctrl+C in the terminal of `make run` ends Tintora, then its display, and make succeeds")
        return 0
    except Failure as failure:
        print(f"FAIL: {failure}")
        return 1
    finally:
        if process is not None and process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(20)
            except subprocess.TimeoutExpired:
                process.kill()
        subprocess.run(["umount", readonly])
        os.rmdir(readonly)


if __name__ == "__main__":
    sys.exit(main())
