#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintora developers
# SPDX-License-Identifier: MIT
# Starts Tintora:  scripts/run.sh <tintora binary>
# On a desktop it just runs the program. On a machine without a display (over SSH, in a container) it gives
# Tintora a display of its own: Xvfb with openbox as window manager, served by VNC on this machine's loopback
# address only. The session is private to the user who started it: the display takes only clients with its
# cookie and VNC only viewers with the password printed here, both kept in a folder only that user can
# enter. It writes a screenshot there, says how to connect, and ends everything it started when Tintora ends
# or on Ctrl+C.
set -euo pipefail

binary=${1:?usage: scripts/run.sh <tintora binary>}
binary=$(realpath "$binary")

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$binary"
fi

# Ctrl+C reaches every process of the terminal's foreground group, make's too, and make then dies of it however
# cleanly Tintora ends. So the session runs as a job of its own in the terminal's foreground, as a shell's job
# control runs it: only the session hears Ctrl+C, ends Tintora and then its servers, and its caller sees success.
if [ -t 0 ] && [ -z "${TINTORA_SESSION_JOB:-}" ]; then
    set -m
    TINTORA_SESSION_JOB=1 "${BASH_SOURCE[0]}" "$binary" &
    status=0
    fg %1 >/dev/null || status=$?
    exit "$status"
fi

for tool in Xvfb xauth openbox x11vnc xdotool /usr/bin/import; do
    command -v "$tool" >/dev/null || { echo "missing: $tool (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

# shellcheck source=scripts/x-session.sh
source "$(dirname "$0")/x-session.sh"
start_display
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$workdir}

# -localhost listens on 127.0.0.1 only, -noipv6 keeps it off ::1 and every other address too. Any user of
# this machine reaches 127.0.0.1, so a viewer must give the password (VNC uses its first 8 characters).
password=$(head -c 6 /dev/urandom | base64 | tr '+/' 'xy')
x11vnc -storepasswd "$password" "$workdir/vncpasswd" >"$workdir/storepasswd.log" 2>&1 ||
    { echo "x11vnc could not store the VNC password:" >&2; cat "$workdir/storepasswd.log" >&2; exit 1; }
chmod 600 "$workdir/vncpasswd"
setsid x11vnc -display "$DISPLAY" -auth "$XAUTHORITY" -rfbauth "$workdir/vncpasswd" -localhost -noipv6 \
    -autoport 5900 -forever -shared -quiet >"$workdir/x11vnc.out" 2>"$workdir/x11vnc.log" &
pids+=($!)
wait_for "x11vnc listening" grep -q '^PORT=' "$workdir/x11vnc.out"
port=$(sed -n 's/^PORT=//p' "$workdir/x11vnc.out")

setsid "$binary" &
tintora=$!
pids+=("$tintora")

# Closes Tintora's main window as its close box does (openbox closes the active window on Alt+F4), so that it
# quits in its own way while its display is still there. A message box in front takes a close of its own; after
# a few tries the program is ended.
end_tintora() {
    local main
    for _ in 1 2 3; do
        main=$(xdotool search --onlyvisible --pid "$tintora" --name '^Tintora - ' 2>/dev/null | head -n 1) || true
        [ -n "$main" ] || break
        timeout 2 xdotool windowactivate --sync "$main" key --clearmodifiers alt+F4 2>/dev/null || true
        for _ in $(seq 20); do
            tintora_runs || break 2
            sleep 0.1
        done
    done
    ! tintora_runs || kill "$tintora"
    wait "$tintora" 2>/dev/null || true
}

# Whether Tintora still runs: an ended child stays a zombie, which kill -0 still finds, until it is waited for.
tintora_runs() {
    local state
    state=$(cut -d ' ' -f 3 "/proc/$tintora/stat" 2>/dev/null) && [ "$state" != Z ]
}

# Ctrl+C: Tintora quits first, then the servers end.
end_on_interrupt() {
    trap '' INT
    echo "Tintora wird beendet, danach seine virtuelle Anzeige."
    end_tintora
    exit 0
}
trap end_on_interrupt INT TERM
wait_for "Tintora's window appearing" sh -c "xdotool search --onlyvisible --pid $tintora >/dev/null 2>&1"
# The screenshot goes to the private folder; without it the session is just as good.
screenshot=$workdir/tintora-run.png
sleep 0.5 # the first paint
if /usr/bin/import -silent -window root "$screenshot" 2>>"$workdir/import.log"; then
    screenshot_line="A screenshot of it (removed when the session ends): $screenshot"
else
    screenshot_line="No screenshot (see $workdir/import.log); the session runs all the same."
fi

cat <<EOF
Tintora runs on the virtual display $DISPLAY, served by VNC on 127.0.0.1:$port (this machine only).
The session is yours alone: its files are in $workdir (only you can open it).
$screenshot_line
To see and use it from your own computer, forward the port over SSH and open a VNC viewer on it:
    ssh -L $port:127.0.0.1:$port ${USER:-$(id -un)}@$(hostname -f 2>/dev/null || hostname)
    vncviewer localhost:$port        (or any VNC viewer, address localhost, port $port)
VNC password: $password
Tintora ends with its "Beenden" button or Ctrl+C here; the display and the VNC server end with it.
EOF

status=0
wait "$tintora" || status=$?
exit "$status"
