#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintora developers
# SPDX-License-Identifier: MIT
# Installs the build into a temporary prefix (or takes an installation that is there, such as the Debian
# packages' under /usr), then builds the consumer program in this folder against it as an outsider would, once
# with CMake's find_package and once with a plain compiler call and pkg-config, and runs both offscreen.
#   run.sh <cmake> <build folder>
#   run.sh <cmake> --installed <prefix>
set -euo pipefail
cmake=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "$2" = --installed ]; then
    prefix=$3
else
    prefix=$work/prefix
    "$cmake" --install "$2" --prefix "$prefix" >/dev/null
fi
export QT_QPA_PLATFORM=offscreen

echo "== find_package(TintoraWidgets)"
"$cmake" -S "$here" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
# Another installation of the widgets elsewhere (under /usr/local, say) must not stand in for this one.
found=$(sed -n 's/^TintoraWidgets_DIR:PATH=//p' "$work/cmake/CMakeCache.txt")
[[ $found == "$prefix"/lib*/cmake/TintoraWidgets ]] || { echo "find_package found TintoraWidgets in $found"; exit 1; }
"$cmake" --build "$work/cmake" >/dev/null
"$work/cmake/consumer"

echo "== pkg-config TintoraWidgets"
pc=$(find "$prefix" -maxdepth 4 -path "$prefix/lib*/pkgconfig/TintoraWidgets.pc")
export PKG_CONFIG_PATH=$(dirname "$pc")
uic=$(pkg-config --variable=libexecdir Qt6Widgets)/uic
mkdir "$work/pc"
"$uic" "$here/Form.ui" -o "$work/pc/ui_Form.h"
# Qt's libraries want position-independent code from their users.
# shellcheck disable=SC2046
c++ -std=c++17 -fPIC -I"$work/pc" "$here/main.cpp" -o "$work/pc/consumer" $(pkg-config --cflags --libs TintoraWidgets)
LD_LIBRARY_PATH=$(pkg-config --variable=libdir TintoraWidgets) "$work/pc/consumer"
