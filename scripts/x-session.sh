# SPDX-FileCopyrightText: 2026 The Tintora developers
# SPDX-License-Identifier: MIT
# A private X display with a window manager, and the ending of every process started on it; sourced by
# scripts/run.sh and bench/run.sh after `set -euo pipefail`. Sets `workdir` (a temporary folder only its
# owner can enter, removed at the end) and `pids` (append each process started; they are ended last-started
# first). The servers run in sessions of their own: Ctrl+C in the terminal reaches the script, which ends the
# program on the display before the display itself.
# shellcheck shell=bash

umask 077
workdir=$(mktemp -d -t tintora-session.XXXXXX)
chmod 700 "$workdir"
pids=()

# shellcheck disable=SC2317 # run by the trap
finish() {
    trap - EXIT INT TERM
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$workdir"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Calls "$@" every 0.1 s until it succeeds, for at most 10 s.
wait_for() { # what command...
    local what=$1
    shift
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    echo "$what did not happen within 10 s. The logs:" >&2
    tail -n 20 "$workdir"/*.log >&2 || true
    exit 1
}

# A fresh secret of 32 hexadecimal digits.
new_cookie() {
    if command -v mcookie >/dev/null; then
        mcookie
    else
        od -An -N16 -tx1 /dev/urandom | tr -d ' \n'
    fi
}

# Xvfb on a free display number (it writes the number to file descriptor 3), then openbox; exports DISPLAY
# and XAUTHORITY. Only a client that shows the display's cookie, kept in the private folder, may connect:
# other users of this machine can neither watch nor drive the display.
start_display() {
    local cookie
    cookie=$(new_cookie)
    export XAUTHORITY=$workdir/Xauthority
    : >"$workdir/server-auth"
    : >"$XAUTHORITY"
    # The server takes every cookie of its file, whatever display the entry names.
    xauth -q -f "$workdir/server-auth" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
    # -noreset: an X server resets when its last client leaves, and a client arriving meanwhile is refused; the
    # check below is such a last client, openbox the next.
    setsid Xvfb -displayfd 3 -auth "$workdir/server-auth" -noreset -screen 0 1280x1024x24 -nolisten tcp \
        3>"$workdir/display" >"$workdir/xvfb.log" 2>&1 &
    pids+=($!)
    wait_for "Xvfb naming its display" grep -qx '[0-9][0-9]*' "$workdir/display"
    DISPLAY=:$(tr -d '\n' <"$workdir/display")
    export DISPLAY
    xauth -q -f "$XAUTHORITY" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie"
    wait_for "the display taking its owner's clients" sh -c 'xprop -root >/dev/null 2>&1'
    XDG_CONFIG_HOME=$workdir/config setsid openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
    pids+=($!)
    wait_for "openbox starting" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
}
