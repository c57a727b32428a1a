#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintora developers
# SPDX-License-Identifier: MIT
# Installs the Debian 12 packages that Tintora needs, and only those missing, by group:
#   scripts/install-deps.sh run          building and running the program (`make run`)
#   scripts/install-deps.sh run test     ... and everything the tests build and use (`make test`)
#   scripts/install-deps.sh bench|fuzz   the benchmarks' and the fuzzers' extras
#   scripts/install-deps.sh lint         the static analysers of `make lint`
#   scripts/install-deps.sh deb          the Debian packaging tools and the build dependencies debian/control
#                                        names (`make deb`)
# No group means all of them. Quiet and quick when everything is there.
set -euo pipefail

run=(
    cmake g++ make
    qt6-base-dev qt6-base-dev-tools libgl-dev
    # the screen picker reads the X server's pixels through xcb; the clipboard and the X selection are read
    # without waiting on their owner
    libxcb1-dev pkg-config
    # printing: the printer hands its spooled documents to CUPS itself
    libcups2-dev
    # the layouts' fonts map onto Liberation Sans; Qt's own texts in German
    fonts-liberation2 qt6-translations-l10n
    # `make run` without a display: a virtual one with a window manager, served by VNC, and its screenshot
    xvfb xauth openbox x11-utils xdotool imagemagick x11vnc
)
test=(
    clang-format
    # the Designer plugin and the form builder of its tests (Qt6Designer needs Qt6OpenGLWidgets)
    qt6-tools-dev qt6-tools-dev-tools libqt6opengl6-dev
    # sanitizer build
    clang libclang-rt-14-dev
    # end-to-end tests; xrandr splits the virtual screen into two monitors for the picker's
    xclip python3 x11-xserver-utils
    # printing tests
    cups cups-bsd poppler-utils libpoppler-cpp-dev
    # installation checks and the form designer
    desktop-file-utils appstream designer-qt6
    # the plugin in Qt Creator's form editor
    qtcreator
    # every file's licence (reuse lint)
    reuse
    # a program of someone else's built against the installed widget library
    pkg-config
    # number conversion tests under a German locale
    locales
    # the program under memcheck (tests/valgrind)
    valgrind
    # the desktop portal's colour picking, tested on a private session bus; the accessibility tests: a private
    # D-Bus session with the accessibility bus and its Python client, and qt6ct to impose a dark desktop palette
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi qt6ct
    # what a blind user hears: the screen reader itself, and the speech service it talks to
    orca speech-dispatcher
)
bench=(
    # the helper that times a window's first map talks to the X server through xcb
    libxcb1-dev libx11-dev
)
fuzz=(
    # libFuzzer comes with clang
    clang libclang-rt-14-dev
)
lint=(
    clazy clang-tidy
)
deb=(
    # dpkg-buildpackage, dh and lintian; the build dependencies come from debian/control below
    dpkg-dev devscripts debhelper lintian
)

groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(run test bench fuzz lint deb)
packages=()
for group in "${groups[@]}"; do
    case $group in
    run | test | bench | fuzz | lint | deb)
        declare -n list=$group
        packages+=("${list[@]}")
        unset -n list
        ;;
    *) echo "unknown package group: $group (run, test, bench, fuzz, lint, deb)" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing Debian packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# debian/control is the one list of what the packages build with: apt reads it from the source tree.
if [[ " ${groups[*]} " == *' deb '* ]] && ! dpkg-checkbuilddeps "$(dirname "$0")/../debian/control" 2>/dev/null; then
    echo "Installing the build dependencies of debian/control"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get build-dep -y -qq --no-install-recommends "$(cd "$(dirname "$0")/.." && pwd)" >/dev/null
fi

if [[ " ${groups[*]} " == *' test '* ]] && ! locale -a 2>/dev/null | grep -qx 'de_DE.utf8'; then
    echo "Generating the de_DE.UTF-8 locale"
    if grep -q '^# *de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        "${sudo[@]}" sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    elif ! grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        echo 'de_DE.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    fi
    "${sudo[@]}" locale-gen >/dev/null
fi
