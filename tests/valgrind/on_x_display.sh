#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintora developers
# SPDX-License-Identifier: MIT
# Runs a command with the X display of a session of its own (Xvfb with openbox, as scripts/x-session.sh
# starts it for `make run`), so that the program under test goes through Qt's X platform (xcb) the way its
# users run it. The command's exit status is this script's.
# Usage: on_x_display.sh COMMAND [ARGUMENT...]
set -euo pipefail

for tool in Xvfb xauth openbox xprop; do
    command -v "$tool" >/dev/null || { echo "missing: $tool (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

# shellcheck source=scripts/x-session.sh
source "$(dirname "$0")/../../scripts/x-session.sh"
start_display
unset WAYLAND_DISPLAY SESSION_MANAGER
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$workdir/runtime
# A session without a message bus, as a bare X session is: without this address libdbus would start a bus of
# its own by forking the program, and that fork would be checked as if it were the program.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$workdir/no-session-bus
mkdir -m 700 "$XDG_RUNTIME_DIR"

status=0
"$@" || status=$?
exit "$status"
