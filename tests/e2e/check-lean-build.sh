#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintora developers
# SPDX-License-Identifier: MIT
# Configures and builds the program alone in a temporary folder, as `make run` does, and checks that nothing
# of the tests' tools was looked for and nothing but the program and the widget library was built.
#   check-lean-build.sh <cmake> <source folder> <build folder to make and remove> [compiler launcher, e.g. ccache]
# The build folder has the same path on every run, so that a compiler cache finds the objects of the last one.
set -euo pipefail
cmake=$1 source=$2 build=$3 launcher=${4:-}
rm -rf "$build"
trap 'rm -rf "$build"' EXIT

"$cmake" --log-level=WARNING -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=OFF -DTINTORA_DESIGNER=OFF ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER="$launcher"}
"$cmake" --build "$build" -j "$(nproc)" >/dev/null

test -x "$build/app/tintora" || { echo "no program at $build/app/tintora"; exit 1; }
status=0
# What only the tests, the Designer plugin, the benchmarks or the fuzzers need, and CMake would remember
# having looked for.
for looked_for in Qt6Test_DIR Qt6Designer_DIR Qt6UiPlugin_DIR __pkg_config_checked_PopplerCpp \
    __pkg_config_checked_Xcb _Python3_EXECUTABLE VALGRIND TINTORA_REUSE TINTORA_QT_DESIGNER; do
    if grep -q "^$looked_for:" "$build/CMakeCache.txt"; then
        echo "the program's build looked for $looked_for"
        status=1
    fi
done
built=$(find "$build" -type f -perm -u+x -name 'tst_*' -o -type f -name 'libtintorawidgets.so' -o -type f \
    -name 'tintora-widgets' -o -type f -name 'fuzz_*' -o -type f -name 'bench_*')
if [ -n "$built" ]; then
    echo "the program's build made more than the program: $built"
    status=1
fi
[ $status -ne 0 ] || echo "the program and the widget library built alone"
exit $status
